#pragma once
// The list windows the main window opens: the OL edition's frmListenOL, the
// VELT edition's frmListenVELT and the RU and ZN editions' article list
// window frmListen (both always modal); the other kinds keep the stand-in's
// message.

#include <memory>

#include "program/mainwindow/neighbours.h"

namespace kav::walllists {

class frmListenOL;

class WallListWindows : public program::ListWindows {
 public:
  WallListWindows();
  ~WallListWindows() override;
  void show(program::ListWindow window, program::Framework& owner, bool modal) override;
  void unloadListenOL() override;
  forms::Form* listenOL() override;

 private:
  std::unique_ptr<frmListenOL> listenOL_;
  program::NullListWindows others_;
};

}  // namespace kav::walllists
