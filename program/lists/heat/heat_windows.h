#pragma once
// The two document windows of the heat-exchanger editions, opened modally
// from the main window's button bar for the heat exchanger selected in its
// product grid: the data sheet frmDatenblatt and the sizing and offer
// window frmDruck. One print window with the settings of each.

#include "program/lists/heat/heat_product_text.h"
#include "program/lists/frame/print_window.h"

namespace kav::controls {
class FlexGrid;
}

namespace kav::documents {

class HeatDocumentWindow : public walllists::PrintWindow {
 public:
  // The selection comes from `grid`, else from the owner's product grid.
  HeatDocumentWindow(program::Framework* owner, HeatDocument document, const controls::FlexGrid* grid = nullptr);

  HeatDocument kind() const { return document_; }
  // The template the build read ("" when none could be read).
  const std::string& templatePath() const { return template_; }

 protected:
  void buildDocument() override;

 private:
  HeatDocument document_;
  const controls::FlexGrid* grid_;
  std::string template_;
  int16_t TableRow = 0;
};

class frmDatenblatt : public HeatDocumentWindow {
 public:
  explicit frmDatenblatt(program::Framework* owner, const controls::FlexGrid* grid = nullptr)
      : HeatDocumentWindow(owner, HeatDocument::DataSheet, grid) {}
};

class frmDruck : public HeatDocumentWindow {
 public:
  explicit frmDruck(program::Framework* owner, const controls::FlexGrid* grid = nullptr)
      : HeatDocumentWindow(owner, HeatDocument::Offer, grid) {}
};

}  // namespace kav::documents
