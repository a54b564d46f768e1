/*
 * Keeps three pieces of process-wide state in function-local statics: the installed service, the
 * program title and the start-folder callback. hostUi hands out the installed service, or a
 * headless one that prints each message box to standard error. chooseFile first fills in the start
 * folder and drops a pattern offered as the name. It then asks the current service until it gets a
 * name that is not a pattern, and maps that name by the rules of file_names.h. ScopedHostUi swaps
 * the service for one scope and puts the previous one back when it ends.
 */
#include "platform/ui/host_ui.h"

#include <cstdio>

#include "platform/base/paths.h"
#include "platform/ui/file_names.h"
#include "platform/ui/recording_ui.h"

namespace kav::ui {
namespace {

// As a RecordingUi with nothing queued, it cancels every dialog and answers each box with its
// default button (defaultAnswer).
class HeadlessUi : public RecordingUi {
 public:
  HeadlessUi() {
    onMessage([](const MessageRequest& m) {
      std::fprintf(stderr, "[%s] %s\n", titleOf(m).c_str(), m.text.c_str());
    });
  }
};

// A function-local static is initialised on first use, so the slot is ready whatever order static
// objects start in.
HostUi*& slot() {
  static HostUi* ui = nullptr;
  return ui;
}

}  // namespace

void HostUi::message(const std::string& text, const std::string& title, Icon icon) {
  MessageRequest r;
  r.text = text;
  r.title = title;
  r.icon = icon;
  messageBox(r);
}

namespace {
std::string& titleSlot() {
  static std::string title;
  return title;
}
}  // namespace

void setProgramTitle(const std::string& title) { titleSlot() = title; }
const std::string& programTitle() { return titleSlot(); }
std::string titleOf(const MessageRequest& request) { return request.title.empty() ? programTitle() : request.title; }

HostUi& hostUi() {
  static HeadlessUi headless;
  // A null slot falls back to the headless service, which is why setHostUi(nullptr) restores it.
  return slot() ? *slot() : headless;
}

void setHostUi(HostUi* ui) { slot() = ui; }

ScopedHostUi::ScopedHostUi(HostUi& ui) : previous_(slot()) { slot() = &ui; }
ScopedHostUi::~ScopedHostUi() { slot() = previous_; }

namespace {
std::function<std::string()>& startFolderSlot() {
  static std::function<std::string()> folder;
  return folder;
}
}  // namespace

void setFileDialogStartFolder(std::function<std::string()> folder) { startFolderSlot() = std::move(folder); }

std::optional<std::string> chooseFile(FileDialogRequest request) {
  // The callback runs on each call, and only when the request names no folder, so a caller's
  // folder always wins.
  if (request.initialFolder.empty() && startFolderSlot()) request.initialFolder = startFolderSlot()();
  if (isNamePattern(request.fileName)) request.fileName.clear();
  while (true) {
    std::optional<std::string> chosen = hostUi().fileDialog(request);
    // A cancel (nullopt) or an empty name is passed back unchanged.
    if (!chosen || chosen->empty()) return chosen;
    // A pattern left in the name field names no file: the dialog asks again.
    if (isNamePattern(*chosen)) continue;
    // A folder chosen is no file's name: the save refuses it as it is. An
    // open finds the file a save of the name wrote.
    if (!request.save) return openedFileName(request, *chosen);
    // An existing folder comes back as it is; any other name gets the extension, e.g.
    // "Ausschreibung" with filter "*.rtf" becomes "Ausschreibung.rtf".
    return !directoryExists(*chosen) ? withFormatExtension(request, *chosen) : *chosen;
  }
}

const char* answerName(Answer answer) {
  switch (answer) {
    case Answer::Ok: return "OK";
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Retry: return "Retry";
    case Answer::Abort: return "Abort";
    case Answer::Ignore: return "Ignore";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

}  // namespace kav::ui
