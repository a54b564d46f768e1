#pragma once
// The program as main runs it: the main window `Framework` with the dialog
// engine of its panel, the modal dialog windows and the list windows
// plugged in, started by Main; and a whole run, from start-up until its
// windows are unloaded.

#include <memory>

#include "program/startup/startup.h"

namespace kav::program {

class Framework;

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up with this program's windows.
  StartupResult start(const StartupOptions& options);
  Framework& mainWindow() { return *framework_; }

 private:
  std::unique_ptr<Framework> framework_;
};

// Starts the program and runs the window system's loop until the last of
// its windows is unloaded; the process's exit code. The host UI service is
// the caller's.
int runProgram(const StartupOptions& options);

}  // namespace kav::program
