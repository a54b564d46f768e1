#pragma once
// The project-data preview: the print window with the project summary of
// the running edition. The first-level modal window shows it ("VORSC") or
// prints it without showing it ("DRUCK").

#include "program/lists/preview/project_preview.h"
#include "program/lists/frame/print_window.h"

namespace kav::documents {

class frmVorschau : public walllists::PrintWindow {
 public:
  explicit frmVorschau(program::Framework* owner);

  const PreviewBuild& build() const { return build_; }

 protected:
  void buildDocument() override;

 private:
  PreviewBuild build_;
};

// Shows the preview modally with the main window as owner.
void showProjectPreview(program::Framework* owner);
// Builds the preview from the data of this moment and prints every page
// through the printer dialog; the window is never shown.
void printProjectPreview(program::Framework* owner);

}  // namespace kav::documents
