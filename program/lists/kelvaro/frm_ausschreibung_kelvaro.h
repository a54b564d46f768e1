#pragma once
// The KELVARO edition's tender window, opened modally from the main
// window's button bar: the template of the requested document kind and the
// product series, and for the tender the whole priced list of the project's
// products; the frame prints it, saves it as RTF and copies the selection.

#include <string>

#include "program/lists/frame/print_window.h"

namespace kav::controls {
class FlexGrid;
}

namespace kav::documents::kelvaro {

enum class TenderOutcome {
  UnknownKind,   // message 11, empty window
  OtherEdition,  // the window stays empty
  NoTemplate,    // the template could not be read (reported)
  Built,
  RefusedPrice,  // a price or price setting cannot be billed (reported): the window stays empty
  RefusedData,   // the data lack what the list writes (reported): the window stays empty
};

class frmAusschreibung_KELVARO : public walllists::PrintWindow {
 public:
  // The series comes from `grid`, else from the owner's product grid.
  explicit frmAusschreibung_KELVARO(program::Framework* owner, const controls::FlexGrid* grid = nullptr);

  TenderOutcome outcome() const { return outcome_; }
  const std::string& templatePath() const { return template_; }
  int16_t tableRow() const { return TableRow; }

 protected:
  void buildDocument() override;

 private:
  TenderOutcome build();

  const controls::FlexGrid* grid_;
  TenderOutcome outcome_ = TenderOutcome::OtherEdition;
  std::string template_;
  int16_t TableRow = 0;
};

}  // namespace kav::documents::kelvaro
