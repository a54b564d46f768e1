/*
 * Test service: each call appends a UiEvent to events_ and then answers from that kind's queue,
 * front first. When the queue is empty, a box takes its default button, the file, printer and pick
 * dialogs cancel, and a shell open succeeds. The message callback runs after the event is recorded
 * and before the answer is chosen. eventKinds and messageTexts read the log back in call order.
 */
#include "platform/ui/recording_ui.h"

namespace kav::ui {

// The buttons are in the same order QtHostUi adds them. A defaultButton out of range falls back to
// 0: YesNoCancel with 2 gives Cancel, and with 5 gives Yes.
Answer defaultAnswer(const MessageRequest& request) {
  static const std::vector<Answer> kOk{Answer::Ok}, kOkCancel{Answer::Ok, Answer::Cancel},
      kYesNo{Answer::Yes, Answer::No}, kYesNoCancel{Answer::Yes, Answer::No, Answer::Cancel},
      kRetryCancel{Answer::Retry, Answer::Cancel}, kAbortRetryIgnore{Answer::Abort, Answer::Retry, Answer::Ignore};
  // This start value covers a Buttons value outside the enumerators.
  const std::vector<Answer>* buttons = &kOk;
  switch (request.buttons) {
    case Buttons::Ok: buttons = &kOk; break;
    case Buttons::OkCancel: buttons = &kOkCancel; break;
    case Buttons::YesNo: buttons = &kYesNo; break;
    case Buttons::YesNoCancel: buttons = &kYesNoCancel; break;
    case Buttons::RetryCancel: buttons = &kRetryCancel; break;
    case Buttons::AbortRetryIgnore: buttons = &kAbortRetryIgnore; break;
  }
  int i = request.defaultButton;
  if (i < 0 || i >= static_cast<int>(buttons->size())) i = 0;
  return (*buttons)[i];
}

Answer RecordingUi::messageBox(const MessageRequest& request) {
  UiEvent e{UiEvent::Kind::Message};
  e.text = request.text;
  // The title is recorded as the box would show it, with the program's title when the request
  // names none.
  e.title = titleOf(request);
  e.icon = request.icon;
  e.buttons = request.buttons;
  e.message = request;
  events_.push_back(e);
  // The callback sees every box, even one answered from the queue.
  if (onMessage_) onMessage_(request);
  if (!answers_.empty()) {
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  return defaultAnswer(request);
}

std::optional<std::string> RecordingUi::fileDialog(const FileDialogRequest& request) {
  UiEvent e{UiEvent::Kind::FileDialog};
  e.text = request.title;
  e.file = request;
  events_.push_back(e);
  // An empty queue means the user cancelled; a queued "" is passed on, and chooseFile returns it
  // unchanged.
  if (files_.empty()) return std::nullopt;
  auto f = files_.front();
  files_.pop_front();
  return f;
}

std::optional<PrinterChoice> RecordingUi::printerDialog(const PrinterRequest& request) {
  UiEvent e{UiEvent::Kind::PrinterDialog};
  e.printer = request;
  events_.push_back(e);
  if (printers_.empty()) return std::nullopt;
  auto p = printers_.front();
  printers_.pop_front();
  return p;
}

std::optional<int> RecordingUi::pickFromList(const PickRequest& request) {
  UiEvent e{UiEvent::Kind::Pick};
  e.text = request.title;
  e.pick = request;
  events_.push_back(e);
  if (picks_.empty()) return std::nullopt;
  auto p = picks_.front();
  picks_.pop_front();
  return p;
}

ShellResult RecordingUi::shellOpen(const ShellRequest& request) {
  UiEvent e{UiEvent::Kind::Shell};
  e.text = request.target;
  e.shell = request;
  events_.push_back(e);
  // With nothing queued the open counts as a success with no message.
  if (shells_.empty()) return ShellResult{true, ""};
  auto r = shells_.front();
  shells_.pop_front();
  return r;
}

void RecordingUi::setClipboard(const std::string& text, const std::string& rtf) {
  UiEvent e{UiEvent::Kind::Clipboard};
  e.text = text;
  e.rtf = rtf;
  events_.push_back(e);
  // Only the text is read back by clipboardText; the RTF is kept in the event alone.
  clipboardText_ = text;
}

std::string RecordingUi::clipboardText() { return clipboardText_; }

void RecordingUi::beep() { events_.push_back(UiEvent{UiEvent::Kind::Beep}); }

std::vector<UiEvent::Kind> RecordingUi::eventKinds() const {
  std::vector<UiEvent::Kind> kinds;
  for (const UiEvent& e : events_) kinds.push_back(e.kind);
  return kinds;
}

std::vector<std::string> RecordingUi::messageTexts() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.kind == UiEvent::Kind::Message) out.push_back(e.text);
  return out;
}

}  // namespace kav::ui
