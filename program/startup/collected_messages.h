#pragma once
// The message boxes a server shows while the program acts through it, held
// back so that the program tells the user once, in its own words with the
// server's: a refused write is then one box, not the server's and the
// program's. Boxes that ask the user something (more than an OK button) and
// every other request go on to the host's service.

#include <string>
#include <vector>

#include "platform/ui/host_ui.h"

namespace kav::program {

class CollectedMessages : public ui::HostUi {
 public:
  // Holds back the OK boxes from now on until destroyed.
  CollectedMessages();
  ~CollectedMessages() override;
  CollectedMessages(const CollectedMessages&) = delete;
  CollectedMessages& operator=(const CollectedMessages&) = delete;

  // The texts of the boxes held back, in order, joined by a line break.
  std::string text() const;

  ui::Answer messageBox(const ui::MessageRequest& request) override;
  std::optional<std::string> fileDialog(const ui::FileDialogRequest& request) override {
    return host_.fileDialog(request);
  }
  std::optional<ui::PrinterChoice> printerDialog(const ui::PrinterRequest& request) override {
    return host_.printerDialog(request);
  }
  std::optional<int> pickFromList(const ui::PickRequest& request) override { return host_.pickFromList(request); }
  ui::ShellResult shellOpen(const ui::ShellRequest& request) override { return host_.shellOpen(request); }
  void setClipboard(const std::string& text, const std::string& rtf) override { host_.setClipboard(text, rtf); }
  std::string clipboardText() override { return host_.clipboardText(); }
  void beep() override { host_.beep(); }
  void beginProgress(const ui::ProgressRequest& request) override { host_.beginProgress(request); }
  bool stepProgress(int done) override { return host_.stepProgress(done); }
  void endProgress() override { host_.endProgress(); }

 private:
  ui::HostUi& host_;
  ui::ScopedHostUi scope_;
  std::vector<std::string> texts_;
};

}  // namespace kav::program
