#pragma once
// The wall-list window: the print window with the document pipeline of its
// edition. Each edition's window constructs it with its own settings.

#include "program/lists/frame/list_document.h"
#include "program/lists/frame/print_window.h"

namespace kav::walllists {

class WallListWindow : public PrintWindow {
 public:
  // `owner` may be null (no placement and no progress bar).
  WallListWindow(program::Framework* owner, const ListEdition& edition);

  LoadOutcome outcome() const { return outcome_; }

 protected:
  void buildDocument() override;
  bool runOwnCommand(const std::string& tag) override;

 private:
  const ListEdition& edition_;
  LoadOutcome outcome_ = LoadOutcome::NoHandle;
};

}  // namespace kav::walllists
