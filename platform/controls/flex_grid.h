#pragma once
// The flex grid: a table of texts with fixed rows and columns at the top and
// left, a current cell (Row, Col) and a selection that runs from the current
// cell to its other corner (RowSel, ColSel). Rows and columns count from 0;
// fixed row 0 is the caption row. Widths and heights are in twips.
//
// Setting Row or Col moves the selection's other corner onto the new current
// cell. When the user selects a range, Row/Col is the cell where the
// selection started and RowSel/ColSel the cell where it ends (the moving end).
// SelChange is raised for the user's gestures only, not for changes by code.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <QWidget>

class QColor;
class QTableView;

namespace kav::controls {

// 0 free cells; 1 whole rows; 2 whole columns; 3 whole rows, a contiguous
// range of them.
enum class GridSelectionMode { Free = 0, ByRow = 1, ByColumn = 2, RowRange = 3 };

class FlexGrid : public QWidget {
 public:
  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // Layout. Texts within the new size are kept. Fixed counts are clipped to
  // the rows and columns that exist.
  void setRows(int rows);
  int rows() const;
  void setCols(int cols);
  int cols() const;
  void setFixedRows(int rows);
  int fixedRows() const;
  void setFixedCols(int cols);
  int fixedCols() const;

  // Current cell and selection. A value outside the grid is refused (false).
  bool setRow(int row);
  int row() const { return row_; }
  bool setCol(int col);
  int col() const { return col_; }
  bool setRowSel(int row);
  int rowSel() const { return rowSel_; }
  bool setColSel(int col);
  int colSel() const { return colSel_; }
  // The first scrollable row shown.
  bool setTopRow(int row);
  int topRow() const;
  // The first column shown at the left.
  bool setLeftCol(int col);

  // Whether row `row` is shown highlighted: it is selected and shows text
  // (an empty row, such as the one row of a grid without entries, is never
  // shown as a bar, though it may be the current row).
  bool showsHighlighted(int row) const;
  // Whether row `row` is among the rows chosen: from the current row to the
  // selection end row (or, after a right press inside them, the rows that
  // were chosen then). With row 0 current, no row is chosen.
  bool rowChosen(int row) const;

  // Texts: of the current cell, and of any cell. Out of range: "" / false.
  void setText(std::string_view text);
  std::string text() const;
  bool setTextMatrix(int row, int col, std::string_view text);
  std::string textMatrix(int row, int col) const;
  void clear();  // every text, fixed cells too; the layout stays

  bool setColWidth(int col, int twips);
  int colWidth(int col) const;
  // Widens the column (never narrows it) until every text of its cells
  // below the caption row shows whole.
  bool widenColToFit(int col);
  bool setRowHeight(int row, int twips);
  int rowHeight(int row) const;

  // Display.
  void setSelectionMode(GridSelectionMode mode);
  GridSelectionMode selectionMode() const { return mode_; }
  void setFocusRect(int style);        // 0 none, other values the style's focus frame
  void setExtendLastCol(bool extend);  // the last column takes the remaining width
  void setColAlignment(int col, int alignment);  // 0 left, 1 centre, 2 right
  void setBackColor(const QColor& color);     // the cells that are not fixed
  void setBackColorBkg(const QColor& color);  // the area beyond the cells
  void setBorderStyle(int style);  // 0 none, 1 single line
  void setToolTipText(std::string_view text);
  void setTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& tag() const { return tag_; }
  void setGridFocus();

  // Events. Keys are virtual key codes (Delete = 46), shift bits 1 Shift,
  // 2 Ctrl, 4 Alt; buttons 1 left, 2 right, 4 middle; x, y in twips.
  // KeyDown comes after the key has moved the current cell and the
  // selection, so a handler reads the rows the user sees highlighted.
  // SelChange comes once for a drag of the mouse, when its button is let go.
  void setOnClick(std::function<void()> h) { onClick_ = std::move(h); }
  // Double click or Enter; without it Enter goes on to the window.
  void setOnRowActivate(std::function<void()> h) { onRowActivate_ = std::move(h); }
  void setOnKeyDown(std::function<void(int key, int shift)> h) { onKeyDown_ = std::move(h); }
  void setOnMouseDown(std::function<void(int button, int shift, int x, int y)> h) { onMouseDown_ = std::move(h); }
  void setOnSelChange(std::function<void()> h) { onSelChange_ = std::move(h); }
  void setOnLostFocus(std::function<void()> h) { onLostFocus_ = std::move(h); }

  QTableView* view() const;

 private:
  class Model;
  class View;
  class Delegate;
  class Selection;
  friend class View;

  void relayout();
  // A right press on row `row` among several chosen keeps them chosen and
  // makes `row` the current row (the selection end row becomes the end of
  // the range farther from it).
  void makeCurrentWithinRange(int row);
  // The rows chosen, top and bottom.
  std::pair<int, int> chosenRows() const;
  void syncToView();
  // After a user gesture: takes the view's selection; whether it changed
  // (SelChange is raised for a change when `notify` is set).
  bool syncFromView(bool notify = true);
  int headerRows() const;

  std::unique_ptr<Model> model_;
  View* view_;
  Delegate* delegate_;
  GridSelectionMode mode_ = GridSelectionMode::Free;
  int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
  // While a right press has made a row inside a range the current one: the
  // current row and the selection end row of the range as the view shows
  // it (-1 otherwise).
  int keptRow_ = -1, keptRowSel_ = -1;
  bool syncing_ = false;
  std::string tag_;
  std::function<void()> onClick_, onRowActivate_, onSelChange_, onLostFocus_;
  std::function<void(int, int)> onKeyDown_;
  std::function<void(int, int, int, int)> onMouseDown_;
};

}  // namespace kav::controls
