#pragma once
// A HostUi for tests and scripts: records every request in order and answers
// from queues the caller fills beforehand. An empty queue gives the default
// answer (the default button, or "cancel" for dialogs).

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/exports.h"
#include "platform/ui/host_ui.h"

KAV_EXPORTS_BEGIN
namespace kav::ui {

struct UiEvent {
  enum class Kind { Message, FileDialog, PrinterDialog, Pick, Shell, Clipboard, Beep } kind;
  std::string text;   // message text, dialog title, shell target, clipboard text
  std::string title;  // message title
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  MessageRequest message;
  FileDialogRequest file;
  PrinterRequest printer;
  PickRequest pick;
  ShellRequest shell;
  std::string rtf;
};

class RecordingUi : public HostUi {
 public:
  Answer messageBox(const MessageRequest& request) override;
  std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
  std::optional<PrinterChoice> printerDialog(const PrinterRequest& request) override;
  std::optional<int> pickFromList(const PickRequest& request) override;
  ShellResult shellOpen(const ShellRequest& request) override;
  void setClipboard(const std::string& text, const std::string& rtf) override;
  std::string clipboardText() override;
  void beep() override;
  void beginProgress(const ProgressRequest& request) override { progress_ = request; progressSteps_.clear(); }
  bool stepProgress(int done) override {
    progressSteps_.push_back(done);
    return cancelAt_ <= 0 || done < cancelAt_;
  }
  void endProgress() override { progressEnded_ = true; }

  // The user cancels the next progress when it reaches step `done` (0: never).
  void cancelProgressAt(int done) { cancelAt_ = done; }
  const ProgressRequest& progress() const { return progress_; }
  const std::vector<int>& progressSteps() const { return progressSteps_; }
  bool progressEnded() const { return progressEnded_; }

  void queueAnswer(Answer answer) { answers_.push_back(answer); }
  void queueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
  // Drops the files queued and not asked for (a refused export asks none).
  void dropQueuedFiles() { files_.clear(); }
  void queuePrinter(std::optional<PrinterChoice> choice) { printers_.push_back(std::move(choice)); }
  // The printer chosen next writes the PDF file `file`, all pages.
  void queuePdfPrinter(const std::string& file, bool landscape = false) {
    PrinterChoice choice;
    choice.landscape = landscape;
    choice.outputFile = file;
    queuePrinter(choice);
  }
  void queuePick(std::optional<int> index) { picks_.push_back(index); }
  void queueShell(ShellResult result) { shells_.push_back(std::move(result)); }
  // Called for every message box after it is recorded (e.g. to print it).
  void onMessage(std::function<void(const MessageRequest&)> f) { onMessage_ = std::move(f); }

  const std::vector<UiEvent>& events() const { return events_; }
  std::vector<std::string> messageTexts() const;
  std::vector<UiEvent::Kind> eventKinds() const;
  void clear() { events_.clear(); }

 private:
  std::vector<UiEvent> events_;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> files_;
  std::deque<std::optional<PrinterChoice>> printers_;
  std::deque<std::optional<int>> picks_;
  std::deque<ShellResult> shells_;
  std::string clipboardText_;
  std::function<void(const MessageRequest&)> onMessage_;
  ProgressRequest progress_;
  std::vector<int> progressSteps_;
  int cancelAt_ = 0;
  bool progressEnded_ = false;
};

// The answer a box gives when the user just presses Enter.
Answer defaultAnswer(const MessageRequest& request);

}  // namespace kav::ui
KAV_EXPORTS_END
