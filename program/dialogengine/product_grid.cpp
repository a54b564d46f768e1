// The product grid of the main panel: columns from the grid-definition
// table, rows from the grid element's "Caption" list, and its events.
#include <QCursor>

#include <algorithm>
#include <utility>

#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/ui/host_ui.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/dialogengine/value_text.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/grid_layout.h"

namespace kav::program {
namespace {

const char* const kNoRowChosen = "Bitte markieren Sie zuerst eine Zeile.";

bool noEntries(const std::string& first) {
  std::string head = first.substr(0, 2);
  size_t b = head.find_first_not_of(' ');
  size_t e = head.find_last_not_of(' ');
  std::string trimmed = b == std::string::npos ? "" : head.substr(b, e - b + 1);
  return trimmed.empty() || trimmed == ";";
}

// The rows of `rows` that the grid element's "Value" list names as chosen:
// the first and the last of them (0 and 0 when it names none).
std::pair<int, int> chosenRows(int32_t dialog, int32_t element, int rows) {
  int first = 0, last = 0;
  const int32_t count = GetContainerValueCount(0, dialog, element, "Value");
  for (int32_t i = 0; i < count; ++i) {
    const int32_t row = longOf(GetContainerValue(0, dialog, element, "Value", i));
    if (row < 1 || row > rows) continue;
    first = first == 0 ? row : std::min(first, row);
    last = std::max(last, row);
  }
  return {first, last};
}

// Shows the rows that the grid element names as chosen (from the first to
// the last of them the grid holds); none when it names none.
void showChosenRows(controls::FlexGrid& g, int32_t element, int lastCol) {
  const auto [first, last] = chosenRows(app().CurrentDialogID, element, g.rows() - 1);
  g.setRow(first);
  if (first == 0) return;
  g.setCol(1);
  g.setRow(first);
  g.setRowSel(last);
  g.setColSel(lastCol);
}

}  // namespace

void MainPanelEngine::updateGrid(bool restoreSelection) {
  AppState& a = app();
  controls::FlexGrid* g = frame_ ? frame_->Grid() : nullptr;
  if (!g) return;
  if (a.MainDialogID != 0) a.CurrentDialogID = a.MainDialogID;
  if (!panel_) return;
  // The grid belongs to the dialog that placed it: while the panel shows
  // another one (a dialog of the tree, a document) it stays hidden. Filled
  // all the same (the main panel's grid, once placed), it holds the rows
  // chosen as it would show them, on which the commands for the chosen row
  // act meanwhile: after a delete or a copy, the row it would choose.
  const bool shown = panel_->hasGrid;
  if (!shown && (a.MainDialogID == 0 || g->tag().empty())) {
    frame_->UpdateButtonBar();
    return;
  }
  // The grid numbers its rows in a column of its own.
  GridColumns columns;
  columns.firstDefined = 1;
  if (layOutGridColumns(*g, a.GridTableName, a.CurrentDialogID, columns) != GridLayoutResult::Laid) return;
  setDialogGridLook(*g, true);
  const int n = columns.definitions;
  int32_t element = longOf(g->tag());
  if (noEntries(GetDialogItem(element, "Caption", 0))) {
    shownRows_ = {a.CurrentDialogID, element, {}};
    g->setCol(1);
    g->setRow(1);
    g->setEnabled(true);
    if (shown) g->show();
    else frame_->UpdateButtonBar();
    return;
  }
  // A closing command among the pending events ends the fill with the window.
  if (!panel_->runPendingEvents()) return;
  GridRows filled{a.CurrentDialogID, element, GetDialogItems(element, "Caption")};
  // A refresh that finds the rows as they were (a step in the tree, a
  // window left) leaves the rows chosen as the library holds them, and tells
  // it nothing: only rows that changed (deleted, copied, added) choose anew.
  const bool sameRows = filled == shownRows_;
  // Rows that changed are told as the grid chooses them, also after several
  // rows were chosen: their numbers no longer name the same rows. (Until the
  // grid has shown rows, as after the start, the first click only arms the
  // clicks.)
  if (!sameRows && rowsShown_) bGridClickArmed_ = true;
  rowsShown_ = true;
  fillGridRecords(*g, filled.captions, 1, true);
  shownRows_ = std::move(filled);
  const int rows = g->rows() - 1;
  // The rows are written cell by cell through the current cell, which ends
  // on the last cell written.
  int lastWritten = n;
  while (lastWritten > 0 && g->textMatrix(rows, lastWritten).empty()) --lastWritten;
  g->setRow(rows);
  g->setCol(lastWritten);
  g->setEnabled(true);
  if (sameRows) {
    // The row remembered for this refresh has served it.
    if (restoreSelection && a.CurrentProductIndex != 0 &&
        longOf(GetContainerValue(0, kMainWindowDialog, 0, "GridRowActive", 0)) != 0) {
      SetContainerValue(0, kMainWindowDialog, 0, "GridRowActive", "0", false);
    }
  } else if (!restoreSelection) {
    g->setRow(1);
    g->setCol(1);
    g->setRowSel(1);
    g->setColSel(n);
  } else if (a.CurrentProductIndex != 0) {
    int32_t v = longOf(GetContainerValue(0, kMainWindowDialog, 0, "GridRowActive", 0));
    // A remembered row that is gone selects the last one.
    int row = v >= 1 && v <= rows ? v : rows;
    g->setCol(1);
    g->setRow(row);
    g->setRowSel(row);
    g->setColSel(n);
    g->setTopRow(row);
    if (v != 0) SetContainerValue(0, kMainWindowDialog, 0, "GridRowActive", "0", false);
  }
  // Filled cell by cell, the grid has scrolled sideways to the last cell
  // written: it shows its rows from their number on.
  g->setLeftCol(0);
  // The rows shown chosen are the library's: where no click tells it of the
  // row chosen here (no product is current, or the click only arms the
  // grid's clicks), the grid shows the rows the library holds as chosen.
  if (sameRows || a.CurrentProductIndex == 0 || !Grid_Click()) showChosenRows(*g, element, n);
  if (!panel_) return;
  if (shown) {
    g->show();
    UpdateDialog();
  }
  frame_->UpdateButtonBar();
}

void MainPanelEngine::UpdateGridProjekt(int16_t restoreRow) {
  const AppState& a = app();
  controls::FlexGrid* g = frame_ ? frame_->Grid() : nullptr;
  if (!g) return;
  GridColumns columns;
  columns.firstDefined = 1;
  if (layOutGridColumns(*g, a.GridTableName, a.CurrentDialogID, columns) != GridLayoutResult::Laid) return;
  setDialogGridLook(*g, true);
  g->setRowHeight(0, 460);
  const int n = columns.definitions;
  int32_t element = longOf(g->tag());
  g->setCol(1);
  g->setRow(1);
  const bool entries = !noEntries(GetDialogItem(element, "Caption", 0));
  if (entries) {
    fillGridRecords(*g, GetDialogItems(element, "Caption"), 1, true);
    int row = 1;
    if (restoreRow != 0) {
      // The row the element holds as chosen; one that is gone selects none.
      row = longOf(GetDialogItem(element, "Value", 0));
    }
    if (row >= 1 && row < g->rows()) {
      g->setRow(row);
      g->setCol(1);
      g->setRowSel(row);
      g->setColSel(n);
    }
  }
  g->setEnabled(true);
  g->show();
  // A filled grid takes the input focus; an empty one leaves it where it is.
  if (entries) g->setGridFocus();
}

bool MainPanelEngine::Grid_Click() {
  AppState& a = app();
  controls::FlexGrid* g = frame_ ? frame_->Grid() : nullptr;
  if (!g || !g->isEnabled()) return false;
  if (!bGridClickArmed_) {
    bGridClickArmed_ = true;
    return false;
  }
  if (g->textMatrix(1, 1).empty()) return false;
  if (a.MainDialogID != 0) a.CurrentDialogID = a.MainDialogID;
  a.CurrentProductIndex = 1;
  SetDialogItem(longOf(g->tag()), "Value", numberText(g->row()), false);
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + g->tag()});
  UpdateDialog();
  frame_->UpdateButtonBar();
  frame_->UpdateMenuBar();
  return true;
}

// The library holds no row of the grid as chosen: after walls planned from a
// fresh start, or without entries; so also while the panel shows another
// dialog or a document of the tree in the grid's place.
bool MainPanelEngine::refuseWithoutChosenRow() {
  controls::FlexGrid* g = frame_ ? frame_->Grid() : nullptr;
  // Without a product grid no row is read.
  if (!g || g->tag().empty()) return false;
  const AppState& a = app();
  const int32_t dialog = a.MainDialogID != 0 ? a.MainDialogID : a.CurrentDialogID;
  const int32_t element = longOf(g->tag());
  const bool entries = !noEntries(GetContainerValue(0, dialog, element, "Caption", 0));
  const int32_t rows = entries ? GetContainerValueCount(0, dialog, element, "Caption") : 0;
  if (chosenRows(dialog, element, rows).first != 0) return false;
  ui::MessageRequest r;
  r.text = kNoRowChosen;
  r.title = app().MessageBoxTitle;
  r.icon = ui::Icon::Information;
  r.owner = frame_->handle();
  ui::hostUi().messageBox(r);
  return true;
}

void MainPanelEngine::Grid_EditRow() {
  AppState& a = app();
  controls::FlexGrid* g = frame_ ? frame_->Grid() : nullptr;
  // With no row chosen (none current) there is none to open.
  if (!g || !g->isEnabled() || g->textMatrix(1, 1).empty() || g->row() == 0) return;
  // The row's values are the grid's dialog's, also when the command comes
  // while the panel shows a document or another dialog of the tree.
  if (a.MainDialogID != 0) a.CurrentDialogID = a.MainDialogID;
  int32_t element = longOf(g->tag());
  std::string row = numberText(g->row());
  SetDialogItem(element, "Value", row, false);
  SetContainerValue(0, kMainWindowDialog, 0, "GridRowActive", row, false);
  // Of several rows chosen, the one opened is the one chosen now.
  if (g->rowSel() != g->row()) g->setRow(g->row());
  if (longOf(GetDialogItem(element, "IsEdit", 0)) != -1) return;
  if (!panel_ || !panel_->runPendingEvents()) return;
  a.CurrentProductIndex = 1;
  SetDialogItem(element, "Value", row, false);
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "ActionEdit" + g->tag()});
  a.CurrentDialogID = longOf(GetContainerValue(a.CurrentProductIndex, kMainWindowDialog, 0, "SaveDialogID", 0));
  frame_->SetEditDialog();
}

// Runs once the key has moved the row: the row the user sees highlighted
// is the one chosen.
void MainPanelEngine::Grid_KeyDown(int keyCode, int /*shift*/) {
  controls::FlexGrid* g = frame_ ? frame_->Grid() : nullptr;
  if (!g || g->row() == 0) return;
  if (g->rowSel() == g->row()) {
    Grid_Click();
    return;
  }
  bGridClickArmed_ = false;
  if (keyCode == 46) Button_Click(1);
}

void MainPanelEngine::Grid_ContextMenu(int button) {
  if (button != 2 || !frame_) return;
  std::string band = GetContainerValue(0, kMainWindowDialog, app().CurrentDialogID, "KontextMenu", 0);
  if (band.empty()) return;
  if (controls::Bar* bar = frame_->ActiveBar21()) bar->popUpBand(band, QCursor::pos());
}

void MainPanelEngine::Grid_SelChange() {
  AppState& a = app();
  controls::FlexGrid* g = frame_ ? frame_->Grid() : nullptr;
  if (!g) return;
  int r = g->row(), s = g->rowSel();
  if (r == 0) return;
  // One row again (after several): the click or key that chose it is
  // handled, so that this row, not the range before, is acted on.
  if (s == r) {
    bGridClickArmed_ = true;
    return;
  }
  int32_t element = longOf(g->tag());
  a.DialogContainer.tryCall("DelDialogData", {0, a.CurrentDialogID, element, std::string("Value")});
  for (int i = std::min(r, s); i <= std::max(r, s); ++i) {
    SetContainerValue(0, a.CurrentDialogID, element, "Value", numberText(i), true);
  }
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + g->tag()});
  UpdateDialog();
  frame_->UpdateButtonBar();
  frame_->UpdateMenuBar();
  bGridClickArmed_ = false;
}

QWidget* MainPanelEngine::singleControl(const std::string& type) {
  return type == "Grid" && frame_ ? frame_->Grid() : nullptr;
}

void MainPanelEngine::connectGrid() {
  controls::FlexGrid* g = frame_ ? frame_->Grid() : nullptr;
  if (!g) return;
  g->setOnClick([this] { Grid_Click(); });
  g->setOnRowActivate([this] { Grid_EditRow(); });
  g->setOnKeyDown([this](int key, int shift) { Grid_KeyDown(key, shift); });
  g->setOnMouseDown([this](int button, int, int, int) { Grid_ContextMenu(button); });
  g->setOnSelChange([this] { Grid_SelChange(); });
}

}  // namespace kav::program
