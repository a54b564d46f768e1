#pragma once
// The document windows the main window opens from its button bar: the
// heat-exchanger data sheet and offer and the KELVARO tender and data sheet; every
// other list window is left to the windows this one wraps.

#include <memory>

#include "program/mainwindow/neighbours.h"

namespace kav::documents {

class DocumentWindows : public program::ListWindows {
 public:
  explicit DocumentWindows(std::shared_ptr<program::ListWindows> others);

  void show(program::ListWindow window, program::Framework& owner, bool modal) override;
  void unloadListenOL() override { others_->unloadListenOL(); }
  forms::Form* listenOL() override { return others_->listenOL(); }

 private:
  std::shared_ptr<program::ListWindows> others_;
};

}  // namespace kav::documents
