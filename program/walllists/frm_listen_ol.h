#pragma once
// The wall-list window: the print window with the document pipeline of its
// edition. The OL edition's window; other editions construct it with their
// own settings.

#include "program/walllists/list_document.h"
#include "program/walllists/print_window.h"

namespace kav::walllists {

class frmListenOL : public PrintWindow {
 public:
  // `owner` may be null (no placement and no progress bar).
  explicit frmListenOL(program::Framework* owner, const ListEdition& edition = olEdition());

  LoadOutcome outcome() const { return outcome_; }

 protected:
  void buildDocument() override;
  bool runOwnCommand(const std::string& tag) override;

 private:
  const ListEdition& edition_;
  LoadOutcome outcome_ = LoadOutcome::NoHandle;
};

}  // namespace kav::walllists
