#pragma once
// The host UI services on Qt Widgets. Dialogs are owned by the window whose
// handle the request names (the active window when it names none).

#include <memory>

#include "platform/ui/host_ui.h"

class QProgressDialog;

namespace kav::ui {

class QtHostUi : public HostUi {
 public:
  Answer messageBox(const MessageRequest& request) override;
  std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
  std::optional<PrinterChoice> printerDialog(const PrinterRequest& request) override;
  std::optional<int> pickFromList(const PickRequest& request) override;
  // Opens what the shell policy allows; a refused or failed target is
  // reported to the user in a message box and in the result.
  ShellResult shellOpen(const ShellRequest& request) override;
  void setClipboard(const std::string& text, const std::string& rtf) override;
  std::string clipboardText() override;
  void beep() override;
  void beginProgress(const ProgressRequest& request) override;
  bool stepProgress(int done) override;
  void endProgress() override;

  QtHostUi();
  ~QtHostUi() override;

 private:
  std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace kav::ui
