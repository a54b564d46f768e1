#pragma once
// The host's user-interface services: what a server or a window asks of the
// desktop (message boxes, file, printer and pick-one dialogs, opening a
// document, the clipboard, a beep). One process-wide current service: the
// program installs its Qt implementation, tests a RecordingUi, and the script
// runner one that prints. Servers never talk to a widget toolkit directly.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav::ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
  std::string text;
  std::string title;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  int defaultButton = 0;  // 0 = the first button
  std::string owner;      // handle text of the owning window, "" for none
  // Whether Escape and the close box answer the box: Cancel where it has
  // one, No on a box of Yes and No, OK on a box of OK alone. Off for a
  // question whose every answer acts (a changed project left unsaved on
  // "No"): only a button answers it.
  bool escapeAnswers = true;
};

struct FileDialogRequest {
  bool save = false;
  std::string title;
  // Filter pairs as "Description|pattern|Description|pattern" ("*.d81;*.D81").
  std::string filter;
  int filterIndex = 1;  // 1-based
  std::string defaultExtension;  // without "."
  std::string initialFolder;
  std::string fileName;
  bool pathMustExist = false;
  bool fileMustExist = false;
  bool overwritePrompt = false;
  std::string owner;
};

// Work the user waits for: a window with the text, a bar of `steps` steps
// and "Abbrechen".
struct ProgressRequest {
  std::string text;
  int steps = 0;
  std::string owner;
};

struct PrinterRequest {
  int copies = 1;
  int fromPage = 0;  // 0 = not set
  int toPage = 0;
  int minPage = 1;
  int maxPage = 9999;
  bool allowPageRange = true;
  bool landscape = false;
  int flags = 0;  // the caller's dialog flags, passed through
  std::string owner;
};

struct PrinterChoice {
  int copies = 1;
  bool pageRange = false;  // false = all pages
  int fromPage = 0;
  int toPage = 0;
  bool landscape = false;
  std::string printerName;  // "" = default printer
  std::string outputFile;   // set when the chosen printer writes a PDF file
};

struct PickRequest {
  std::string title;
  std::string prompt;
  std::vector<std::string> items;
  std::string owner;
};

// What to open: a document or help file, an address, or a helper program.
struct ShellRequest {
  std::string target;
  std::string workingFolder;
  // The manufacturer folder: documents and programs are opened only from
  // below it ("" = addresses only).
  std::string trustedFolder;
};

struct ShellResult {
  bool ok = false;
  std::string message;  // why it failed, for the user
};

class HostUi {
 public:
  virtual ~HostUi() = default;
  virtual Answer messageBox(const MessageRequest& request) = 0;
  // The chosen path, or nullopt when the user cancelled.
  virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<PrinterChoice> printerDialog(const PrinterRequest& request) = 0;
  // The 0-based index of the chosen item, or nullopt when cancelled.
  virtual std::optional<int> pickFromList(const PickRequest& request) = 0;
  virtual ShellResult shellOpen(const ShellRequest& request) = 0;
  virtual void setClipboard(const std::string& text, const std::string& rtf) = 0;
  virtual std::string clipboardText() = 0;
  virtual void beep() = 0;
  // Shows the progress of a work until endProgress; stepProgress answers
  // false once the user cancelled it. Without a window (the headless service,
  // tests) nothing is shown and nothing is cancelled.
  virtual void beginProgress(const ProgressRequest& request) { (void)request; }
  virtual bool stepProgress(int done) { (void)done; return true; }
  virtual void endProgress() {}

  // Shorthand: an OK box.
  void message(const std::string& text, const std::string& title, Icon icon = Icon::None);
};

// The program's title: the title of every message box that names none of
// its own (the host's own boxes among them). "" until the program sets it;
// such a box is then titled with the application's name.
void setProgramTitle(const std::string& title);
const std::string& programTitle();
// The title a box is shown with: its own, else the program's.
std::string titleOf(const MessageRequest& request);

// The process-wide service. Until one is installed, a headless service
// answers every dialog with "cancel"/the default button and writes message
// boxes to standard error.
HostUi& hostUi();
void setHostUi(HostUi* ui);  // nullptr restores the headless service

// Installs a service for the lifetime of a scope, restoring the previous one.
class ScopedHostUi {
 public:
  explicit ScopedHostUi(HostUi& ui);
  ~ScopedHostUi();
  ScopedHostUi(const ScopedHostUi&) = delete;
  ScopedHostUi& operator=(const ScopedHostUi&) = delete;

 private:
  HostUi* previous_;
};

// Asks the current service for a file. A request that names no folder
// starts in the folder the program gives as its start folder: the folder of
// the current project, else the user's documents folder (never the program
// folder, which an installation keeps read-only). A pattern is neither
// offered as the name nor taken as one: the dialog asks again. A save's name
// ends in its format's extension (file_names.h).
std::optional<std::string> chooseFile(FileDialogRequest request);
// The program's start folder for file dialogs; without one (servers run by
// scripts) the service's own default.
void setFileDialogStartFolder(std::function<std::string()> folder);

const char* answerName(Answer answer);

}  // namespace kav::ui
KAV_EXPORTS_END
