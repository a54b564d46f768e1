#pragma once
// A main window for start-up's routines that does nothing and shows nothing:
// a test overrides what it wants to see or answer.

#include <cstdint>
#include <string>

#include "program/startup/main_window_host.h"

namespace kav::program::testing {

class MainWindowStub : public MainWindowHost {
 public:
  void load() override {}
  void setDialog() override {}
  void show(bool) override {}
  void keepServersUntilTerminate() override {}
  void terminate() override {}
  void showDialogPanel() override {}
  void focusTreeIfEnabled() override {}
  std::string gridText(int, int) override { return ""; }
  int gridRows() override { return 0; }
  int64_t windowHandle() override { return 0; }
  void hideDialogPanel() override {}
  int64_t pictureHandle(int) override { return 0; }
};

}  // namespace kav::program::testing
