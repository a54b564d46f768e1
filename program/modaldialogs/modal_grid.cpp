// The grid of a modal window: its columns from the grid definition, its rows
// from the grid element's "Caption" list. The first and second levels show a
// record's fields from column 0; the third numbers its rows in column 0. A
// fill chooses the first row and clicks it, so that the action library
// learns the row chosen. A click stores the row and runs the element's
// action; at the second level a row edit opens the row-edit dialog 60 one
// level deeper (or in place, when it has no window).
#include "platform/controls/flex_grid.h"
#include "platform/controls/tree.h"
#include "program/dialogengine/value_text.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/grid_layout.h"

namespace kav::program {

void ModalDialog::connectTreeAndGrid() {
  setDialogGridLook(*grid_);
  grid_->setOnClick([this] { Grid_Click(); });
  // Only the second level edits rows; at the others Enter in the grid
  // clicks the window's default button.
  if (depth_ == 2) grid_->setOnRowActivate([this] { Grid_EditRow(); });
  // A key that moved the highlighted row chooses it as a click does.
  grid_->setOnKeyDown([this](int, int) {
    if (grid_ && grid_->row() != longOf(GetDialogItem(longOf(grid_->tag()), "Value", 0))) Grid_Click();
  });
  grid_->setOnMouseDown([this](int button, int, int, int) { showContextMenu(button); });
  tree_->setOnNodeSelect([this](controls::TreeNode& node) { trvModalDialogSS_NodeSelect(node); });
  tree_->setOnMouseDown([this](int button, int, int, int) { showContextMenu(button); });
  if (depth_ < kDeepestLevel) tree_->setOnDblClick([this] { trvModalDialogSS_DblClick(); });
  if (depth_ == 2) tree_->setOnGotFocus([this] { trvModalDialogSS_GotFocus(); });
}

bool ModalDialog::showsProductGrid() const { return depth_ == 2 && app().CurrentDialogID == kProductGridDialog; }

void ModalDialog::fillGrid(bool choose) {
  AppState& a = app();
  // A dialog without a grid element shows none.
  if (!grid_ || !panel_ || !panel_->hasGrid) return;
  if (showsProductGrid()) {
    UpdateProductGrid();
    return;
  }
  GridColumns columns;
  if (layOutGridColumns(*grid_, a.GridTableName, a.CurrentDialogID, columns) != GridLayoutResult::Laid) return;
  const int32_t element = longOf(grid_->tag());
  if (GetDialogItem(element, "Caption", 0).empty()) {
    grid_->setEnabled(true);
    grid_->show();
    return;
  }
  // A verb that runs meanwhile may close the window.
  if (!panel_->runPendingEvents()) return;
  const bool numbered = depth_ == kDeepestLevel;
  const int first = numbered ? 1 : 0;
  fillGridRecords(*grid_, GetDialogItems(element, "Caption"), first, numbered);
  grid_->setEnabled(true);
  // A fill chooses the first row; the rows shown again show the row the
  // element holds as chosen (a row that is gone: the first).
  int row = choose ? 1 : longOf(GetDialogItem(element, "Value", 0));
  if (row < 1 || row >= grid_->rows()) row = 1;
  grid_->setRow(row);
  grid_->setCol(first);
  grid_->setRowSel(row);
  grid_->setColSel(grid_->cols() - 1);
  grid_->setLeftCol(0);
  grid_->show();
  if (choose && (depth_ == 1 || a.CurrentProductIndex != 0)) Grid_Click();
}

bool ModalDialog::showsChosenRow() const {
  if (!grid_ || !grid_->isVisible() || !grid_->isEnabled() || !panel_ || !panel_->hasGrid) return false;
  // The product grid lists the price database; the others their element's rows.
  if (showsProductGrid()) return !chosenArticle().empty();
  if (GetDialogItem(longOf(grid_->tag()), "Caption", 0).empty()) return false;
  return grid_->row() >= 1 && grid_->row() < grid_->rows();
}

void ModalDialog::Grid_Click() {
  AppState& a = app();
  if (!grid_ || !grid_->isEnabled()) return;
  // The second level looks for data in column 0, the others in column 1.
  if (grid_->textMatrix(1, depth_ == 2 ? 0 : 1).empty()) return;
  const int row = grid_->row();
  if (showsProductGrid()) {
    // Another article chosen: the boxes start empty for it, so that what was
    // typed for the article before is never written into this one.
    const std::string article = grid_->textMatrix(row, 1);
    if (article != GetContainerValue(0, kMainWindowDialog, 0, "DatenbankEdit_Artikelnummer") && !clearPriceEntries())
      return;
    SetContainerValue(0, kMainWindowDialog, 0, "DatenbankEdit_Artikelnummer", article, false);
  }
  SetDialogItem(longOf(grid_->tag()), "Value", numberText(row), false);
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + grid_->tag()});
}

// The row edit of the second level: the action library prepares the row
// for dialog 60, which opens one level deeper when it has a window of its
// own; else it takes the place of this window's dialog. The first level's
// grid edits no row (a double click is two clicks), the third nests no
// further.
void ModalDialog::Grid_EditRow() {
  AppState& a = app();
  if (!grid_ || !grid_->isEnabled() || depth_ != 2) return;
  if (grid_->textMatrix(1, 1).empty()) return;
  const int32_t element = longOf(grid_->tag());
  if (longOf(GetDialogItem(element, "IsEdit", 0)) != -1) return;
  SetDialogItem(element, "Value", numberText(grid_->row()), false);
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "ActionEdit" + grid_->tag()});
  nextLevelReturnDialogID() = a.CurrentDialogID;
  a.CurrentDialogID = kGridRowEditDialog;
  bool ownWindow = !GetContainerValue(0, kGridRowEditDialog, 0, "ModalWindowCaption", 0).empty();
  a.bDialogIsModal = ownWindow ? -1 : 0;
  if (!ownWindow) {
    ReloadDialog();
    return;
  }
  if (!panel_->runPendingEvents()) return;
  openNextLevel();
  // Each refresh lets events run: a close among them ends the window here.
  if (!isLoaded() || !panel_ || !panel_->refreshAndSurvive()) return;
  refillGrid();
}

}  // namespace kav::program
