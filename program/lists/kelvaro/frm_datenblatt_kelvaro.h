#pragma once
// The KELVARO edition's data-sheet window, opened modally from the main
// window's button bar: the sheet of the dialog open in the main window,
// filled from the dialog-data container; a dialog without a sheet gives an
// empty window. The frame prints, saves and copies it.

#include <optional>
#include <string>

#include "program/lists/kelvaro/data_sheet.h"
#include "program/lists/frame/print_window.h"

namespace kav::documents::kelvaro {

class frmDatenblatt_KELVARO : public walllists::PrintWindow {
 public:
  explicit frmDatenblatt_KELVARO(program::Framework* owner);

  // The template read ("" when the dialog has no sheet or it was unreadable).
  const std::string& templatePath() const { return template_; }

 protected:
  void buildDocument() override;
  void onClosing() override;

 private:
  std::string template_;
};

}  // namespace kav::documents::kelvaro
