#include "program/startup/grid_layout.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/controls/flex_grid.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/sql_text.h"
#include "program/startup/table_handle.h"

namespace kav::program {

int gridTwips(int32_t units, float twipsPerPixel, float scale) {
  return toInt16(roundHalfEven(static_cast<double>(units) * static_cast<double>(twipsPerPixel * scale))).value_or(0);
}

void setDialogGridLook(controls::FlexGrid& g, bool rowRanges) {
  g.setSelectionMode(rowRanges ? controls::GridSelectionMode::RowRange : controls::GridSelectionMode::ByRow);
  g.setFocusRect(0);
  g.setExtendLastCol(true);
}

GridLayoutResult layOutGridColumns(controls::FlexGrid& g, const std::string& table, int32_t dialog,
                                   GridColumns& columns) {
  const AppState& a = app();
  columns.definitions = 0;
  columns.sources.clear();
  TableHandle h(a.DBServer);
  if (!h.valid()) return GridLayoutResult::NoHandle;
  g.clear();
  g.hide();
  // The table's name comes from the data: only a plain name reaches the SQL.
  std::string query = "SELECT * FROM " + table + " WHERE DialogID = " + numberText(dialog) + " ORDER BY ID";
  if (!isSqlIdentifier(table) || !h.open(a.DialogDatabasePath, query)) {
    ShowMessage(2);
    return GridLayoutResult::Failed;
  }
  h.moveFirst();
  int n = h.recordCount(false);
  if (n == 0) return GridLayoutResult::NoDefinition;
  const int first = columns.firstDefined;
  g.setCols(n + 1);
  g.setRows(2);
  g.setFixedRows(1);
  g.setFixedCols(first == 1 ? 1 : h.integer("GridFixedCols"));
  g.setRow(0);
  int header = gridTwips(h.integer("Height"), a.TwipsPerPixelY, a.ScaleY);
  g.setRowHeight(0, header == 0 ? 460 : header);
  columns.sources.assign(static_cast<size_t>(n) + 1, "");
  if (first == 1) {
    g.setTextMatrix(0, 0, "Nr.");
    g.setColWidth(0, gridTwips(30, a.TwipsPerPixelX, a.ScaleX));
  }
  for (int k = 0; k < n; ++k) {
    int c = first + k;
    if (c <= n) {
      g.setColWidth(c, gridTwips(h.integer("Width"), a.TwipsPerPixelX, a.ScaleX));
      g.setColAlignment(c, 0);
      g.setTextMatrix(0, c, h.text("Caption"));
      columns.sources[static_cast<size_t>(c)] = h.text("RefCol");
    }
    h.moveNext();
  }
  // The column after the defined ones has no heading and keeps the grid's
  // own column width: a record's field beyond the defined columns shows
  // there (the grid scrolls to it when the defined columns fill its width).
  if (first == 0) g.setColWidth(n, -1);
  columns.definitions = n;
  return GridLayoutResult::Laid;
}

void fillGridRecords(controls::FlexGrid& g, const std::vector<std::string>& records, int firstField, bool rowNumbers) {
  int rows = static_cast<int>(std::min<size_t>(records.size(), 32767));
  g.setRows(rows + 1);
  const int last = g.cols() - 1;
  for (int r = 1; r <= rows; ++r) {
    if (rowNumbers) g.setTextMatrix(r, 0, numberText(r));
    std::string rest = records[static_cast<size_t>(r - 1)];
    for (int c = firstField; c <= last; ++c) {
      size_t p = rest.find(';');
      if (p == std::string::npos) {
        if (!rest.empty()) g.setTextMatrix(r, c, rest);
        break;
      }
      if (p == 0) break;
      g.setTextMatrix(r, c, rest.substr(0, p));
      rest = rest.substr(p + 1);
    }
  }
  // The number column is laid out for two digits; from row 100 on it
  // widens so that every row's number shows whole.
  if (rowNumbers) g.widenColToFit(0);
}

}  // namespace kav::program
