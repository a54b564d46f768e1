#include "platform/controls/flex_grid.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/controls/flex_grid_view.h"
#include "platform/forms/control.h"
#include "platform/forms/units.h"

namespace kav::controls {

// The grid's texts and sizes. Fixed row 0 shows in the view's header; every
// other row is a row of the view (view row = grid row - 1 when there is a
// fixed row).
class FlexGrid::Model : public QAbstractTableModel {
 public:
  int rows = 2, cols = 2, fixedRows = 1, fixedCols = 1;
  std::vector<QString> cells = std::vector<QString>(4);
  std::vector<int> widths = std::vector<int>(2, -1);   // pixels, -1 default
  std::vector<int> heights = std::vector<int>(2, -1);  // pixels, -1 default
  std::vector<int> aligns = std::vector<int>(2, 0);
  QColor back;
  bool choosesRows = false;  // a press anywhere on a row chooses the whole row

  int hdr() const { return fixedRows > 0 ? 1 : 0; }
  bool inRange(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
  QString& cell(int r, int c) { return cells[static_cast<size_t>(r * cols + c)]; }
  const QString& cell(int r, int c) const { return cells[static_cast<size_t>(r * cols + c)]; }
  bool isFixed(int r, int c) const { return r < fixedRows || c < fixedCols; }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows - hdr(); }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols; }

  QVariant data(const QModelIndex& index, int role) const override {
    int r = index.row() + hdr(), c = index.column();
    if (!inRange(r, c)) return {};
    switch (role) {
      case Qt::DisplayRole: return cell(r, c);
      case Qt::BackgroundRole:
        if (isFixed(r, c)) return QApplication::palette().button();
        return back.isValid() ? QVariant(back) : QVariant();
      case Qt::ForegroundRole:
        return isFixed(r, c) ? QVariant(QApplication::palette().buttonText()) : QVariant();
      case Qt::TextAlignmentRole: {
        int a = aligns[static_cast<size_t>(c)];
        Qt::Alignment h = a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
      }
      default: return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !hdr() || section >= cols) return {};
    return cell(0, section);
  }

  // A press on a row's fixed cells (its number) chooses the row as a press
  // on its other cells does, in a grid that chooses whole rows (the fixed
  // cells never show it chosen).
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    const int r = index.row() + hdr();
    if (isFixed(r, index.column()) && (r < fixedRows || !choosesRows)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }

  void resize(int newRows, int newCols) {
    beginResetModel();
    std::vector<QString> next(static_cast<size_t>(newRows * newCols));
    for (int r = 0; r < std::min(rows, newRows); ++r)
      for (int c = 0; c < std::min(cols, newCols); ++c) next[static_cast<size_t>(r * newCols + c)] = cell(r, c);
    cells.swap(next);
    rows = newRows;
    cols = newCols;
    widths.resize(static_cast<size_t>(cols), -1);
    aligns.resize(static_cast<size_t>(cols), 0);
    heights.resize(static_cast<size_t>(rows), -1);
    fixedRows = std::min(fixedRows, rows);
    fixedCols = std::min(fixedCols, cols);
    endResetModel();
  }

  void reset() {
    beginResetModel();
    endResetModel();
  }

  void setCell(int r, int c, QString text) {
    cell(r, c) = std::move(text);
    if (r < hdr()) emit headerDataChanged(Qt::Horizontal, c, c);
    else emit dataChanged(index(r - hdr(), c), index(r - hdr(), c));
  }
};

// Leaves out the focus frame when the grid is set to show none; the fixed
// cells never show as chosen.
class FlexGrid::Delegate : public QStyledItemDelegate {
 public:
  Delegate(const Model* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
  bool focusRect = true;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!focusRect) option->state &= ~QStyle::State_HasFocus;
    if (model_->isFixed(index.row() + model_->hdr(), index.column())) option->state &= ~QStyle::State_Selected;
  }

 private:
  const Model* model_;
};

// The view's selection leaves out the rows without any text: an empty row,
// such as the one row of a grid without entries, never shows as a bar. The
// grid's own current cell and selection corners stay as they are set.
class FlexGrid::Selection : public QItemSelectionModel {
 public:
  Selection(Model* model, QObject* parent) : QItemSelectionModel(model, parent), model_(model) {}
  using QItemSelectionModel::select;

  void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override {
    if (!(command & QItemSelectionModel::Select)) return QItemSelectionModel::select(selection, command);
    QItemSelection shown;
    for (const QItemSelectionRange& range : selection) {
      for (int row = range.top(); row <= range.bottom(); ++row) {
        if (rowIsEmpty(row)) continue;
        shown.select(model_->index(row, range.left()), model_->index(row, range.right()));
      }
    }
    QItemSelectionModel::select(shown, command);
  }

 private:
  bool rowIsEmpty(int viewRow) const {
    const int row = viewRow + model_->hdr();
    if (row < 0 || row >= model_->rows) return true;
    for (int c = model_->fixedCols; c < model_->cols; ++c) {
      if (!model_->cell(row, c).isEmpty()) return false;
    }
    return true;
  }
  Model* model_;
};

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent), model_(std::make_unique<Model>()), view_(new View(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // The window's key preview (F1) sees the grid's keys.
  forms::joinKeyPreview(view_, this);
  view_->setModel(model_.get());
  view_->setSelectionModel(new Selection(model_.get(), view_));
  delegate_ = new Delegate(model_.get(), view_);
  view_->setItemDelegate(delegate_);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  view_->horizontalHeader()->setDefaultSectionSize(64);
  // A column is as wide as the program says, also narrower than Qt's least.
  view_->horizontalHeader()->setMinimumSectionSize(0);
  view_->horizontalHeader()->setSectionsClickable(false);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view_->setTabKeyNavigation(false);
  // The Tab key reaches the view through the control.
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(view_);
  setSelectionMode(GridSelectionMode::Free);
  relayout();
}

// The view goes before the model it shows (taking the model from the view
// first would have it lay out its empty headers again).
FlexGrid::~FlexGrid() { delete view_; }

QTableView* FlexGrid::view() const { return view_; }

int FlexGrid::headerRows() const { return model_->hdr(); }

void FlexGrid::setRows(int rows) {
  if (rows < 0 || rows == model_->rows) return;
  model_->resize(rows, model_->cols);
  keptRow_ = keptRowSel_ = -1;
  row_ = std::min(row_, std::max(rows - 1, 0));
  rowSel_ = std::min(rowSel_, std::max(rows - 1, 0));
  relayout();
}
int FlexGrid::rows() const { return model_->rows; }

void FlexGrid::setCols(int cols) {
  if (cols < 0 || cols == model_->cols) return;
  model_->resize(model_->rows, cols);
  col_ = std::min(col_, std::max(cols - 1, 0));
  colSel_ = std::min(colSel_, std::max(cols - 1, 0));
  relayout();
}
int FlexGrid::cols() const { return model_->cols; }

void FlexGrid::setFixedRows(int rows) {
  rows = std::clamp(rows, 0, model_->rows);
  if (rows == model_->fixedRows) return;
  model_->fixedRows = rows;
  model_->reset();
  relayout();
}
int FlexGrid::fixedRows() const { return model_->fixedRows; }

void FlexGrid::setFixedCols(int cols) {
  cols = std::clamp(cols, 0, model_->cols);
  if (cols == model_->fixedCols) return;
  model_->fixedCols = cols;
  model_->reset();
  relayout();
}
int FlexGrid::fixedCols() const { return model_->fixedCols; }

void FlexGrid::relayout() {
  Model& m = *model_;
  QHeaderView* header = view_->horizontalHeader();
  header->setVisible(m.hdr() > 0);
  if (m.hdr() && m.heights[0] >= 0) header->setFixedHeight(m.heights[0]);
  else header->setMinimumHeight(0), header->setMaximumHeight(QWIDGETSIZE_MAX);
  for (int c = 0; c < m.cols; ++c)
    view_->setColumnWidth(c, m.widths[static_cast<size_t>(c)] >= 0 ? m.widths[static_cast<size_t>(c)]
                                                                    : header->defaultSectionSize());
  int defaultHeight = view_->verticalHeader()->defaultSectionSize();
  for (int r = m.hdr(); r < m.rows; ++r)
    view_->setRowHeight(r - m.hdr(), m.heights[static_cast<size_t>(r)] >= 0 ? m.heights[static_cast<size_t>(r)]
                                                                             : defaultHeight);
  syncToView();
}

bool FlexGrid::setRow(int row) {
  if (row < 0 || row >= model_->rows) return false;
  keptRow_ = keptRowSel_ = -1;
  row_ = rowSel_ = row;
  colSel_ = col_;
  syncToView();
  return true;
}

bool FlexGrid::setCol(int col) {
  if (col < 0 || col >= model_->cols) return false;
  keptRow_ = keptRowSel_ = -1;
  col_ = colSel_ = col;
  rowSel_ = row_;
  syncToView();
  return true;
}

bool FlexGrid::setRowSel(int row) {
  if (row < 0 || row >= model_->rows) return false;
  keptRow_ = keptRowSel_ = -1;
  rowSel_ = row;
  syncToView();
  return true;
}

bool FlexGrid::setColSel(int col) {
  if (col < 0 || col >= model_->cols) return false;
  colSel_ = col;
  syncToView();
  return true;
}

bool FlexGrid::setTopRow(int row) {
  if (row < 0 || row >= model_->rows) return false;
  int viewRow = std::max(row - headerRows(), 0);
  view_->pendingTop = viewRow;
  view_->refreshGeometries();
  view_->verticalScrollBar()->setValue(viewRow);
  if (view_->verticalScrollBar()->value() == viewRow && view_->isVisible()) view_->pendingTop = -1;
  return true;
}

bool FlexGrid::setLeftCol(int col) {
  if (col < 0 || col >= model_->cols) return false;
  view_->refreshGeometries();
  int value = view_->horizontalScrollMode() == QAbstractItemView::ScrollPerItem
                  ? col
                  : view_->horizontalHeader()->sectionPosition(col);
  view_->pendingLeft = value;
  view_->horizontalScrollBar()->setValue(value);
  if (view_->horizontalScrollBar()->value() == value && view_->isVisible()) view_->pendingLeft = -1;
  return true;
}

int FlexGrid::topRow() const {
  int viewRow = view_->pendingTop >= 0 ? view_->pendingTop : view_->verticalScrollBar()->value();
  return std::min(viewRow + headerRows(), std::max(model_->rows - 1, 0));
}

void FlexGrid::setText(std::string_view text) { setTextMatrix(row_, col_, text); }
std::string FlexGrid::text() const { return textMatrix(row_, col_); }

bool FlexGrid::setTextMatrix(int row, int col, std::string_view text) {
  if (!model_->inRange(row, col)) return false;
  model_->setCell(row, col, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  return true;
}

std::pair<int, int> FlexGrid::chosenRows() const {
  const int row = keptRow_ >= 0 ? keptRow_ : row_, end = keptRow_ >= 0 ? keptRowSel_ : rowSel_;
  return {std::min(row, end), std::max(row, end)};
}

bool FlexGrid::rowChosen(int row) const {
  const auto [top, bottom] = chosenRows();
  return row >= std::max(top, headerRows()) && row <= bottom;
}

void FlexGrid::makeCurrentWithinRange(int row) {
  if (!rowChosen(row) || row == row_) return;
  if (keptRow_ < 0) keptRow_ = row_, keptRowSel_ = rowSel_;
  const auto [top, bottom] = chosenRows();
  row_ = row;
  rowSel_ = row == bottom ? top : bottom;
  if (row_ == keptRow_ && rowSel_ == keptRowSel_) keptRow_ = keptRowSel_ = -1;
}

bool FlexGrid::showsHighlighted(int row) const {
  const int hdr = headerRows();
  if (row < hdr || row >= model_->rows) return false;
  return view_->selectionModel()->rowIntersectsSelection(row - hdr, {});
}

std::string FlexGrid::textMatrix(int row, int col) const {
  if (!model_->inRange(row, col)) return {};
  return model_->cell(row, col).toStdString();
}

void FlexGrid::clear() {
  for (QString& s : model_->cells) s.clear();
  model_->reset();
  relayout();
}

bool FlexGrid::setColWidth(int col, int twips) {
  if (col < 0 || col >= model_->cols) return false;
  int px = twips < 0 ? -1 : forms::twipsToPixels(twips);
  model_->widths[static_cast<size_t>(col)] = px;
  view_->setColumnWidth(col, px >= 0 ? px : view_->horizontalHeader()->defaultSectionSize());
  return true;
}

bool FlexGrid::widenColToFit(int col) {
  if (col < 0 || col >= model_->cols) return false;
  const QFontMetrics metrics(view_->font());
  int widest = 0, widestRow = -1;
  for (int r = headerRows(); r < model_->rows; ++r) {
    const int advance = metrics.horizontalAdvance(model_->cell(r, col));
    if (advance > widest) widest = advance, widestRow = r;
  }
  if (widestRow < 0) return true;
  // The room the view's item delegate asks for that text (its margins
  // included), and the grid line.
  const QModelIndex index = model_->index(widestRow - headerRows(), col);
  const int needed = view_->sizeHintForIndex(index).width() + (view_->showGrid() ? 1 : 0);
  if (needed <= view_->columnWidth(col)) return true;
  model_->widths[static_cast<size_t>(col)] = needed;
  view_->setColumnWidth(col, needed);
  return true;
}

int FlexGrid::colWidth(int col) const {
  if (col < 0 || col >= model_->cols) return 0;
  return forms::pixelsToTwips(view_->columnWidth(col));
}

bool FlexGrid::setRowHeight(int row, int twips) {
  if (row < 0 || row >= model_->rows) return false;
  model_->heights[static_cast<size_t>(row)] = twips < 0 ? -1 : forms::twipsToPixels(twips);
  relayout();
  return true;
}

int FlexGrid::rowHeight(int row) const {
  if (row < 0 || row >= model_->rows) return 0;
  if (row < headerRows()) {
    int h = model_->heights[0];
    return forms::pixelsToTwips(h >= 0 ? h : view_->horizontalHeader()->sizeHint().height());
  }
  return forms::pixelsToTwips(view_->rowHeight(row - headerRows()));
}

void FlexGrid::setSelectionMode(GridSelectionMode mode) {
  mode_ = mode;
  model_->choosesRows = mode == GridSelectionMode::ByRow || mode == GridSelectionMode::RowRange;
  view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  switch (mode) {
    case GridSelectionMode::ByRow:
    case GridSelectionMode::RowRange: view_->setSelectionBehavior(QAbstractItemView::SelectRows); break;
    case GridSelectionMode::ByColumn: view_->setSelectionBehavior(QAbstractItemView::SelectColumns); break;
    case GridSelectionMode::Free: view_->setSelectionBehavior(QAbstractItemView::SelectItems); break;
  }
  if (mode == GridSelectionMode::ByRow) view_->setSelectionMode(QAbstractItemView::SingleSelection);
  syncToView();
}

void FlexGrid::setFocusRect(int style) {
  delegate_->focusRect = style != 0;
  view_->viewport()->update();
}

void FlexGrid::setExtendLastCol(bool extend) { view_->horizontalHeader()->setStretchLastSection(extend); }

void FlexGrid::setColAlignment(int col, int alignment) {
  if (col < 0 || col >= model_->cols) return;
  model_->aligns[static_cast<size_t>(col)] = alignment;
  view_->viewport()->update();
}

void FlexGrid::setBackColor(const QColor& color) {
  model_->back = color;
  view_->viewport()->update();
}

void FlexGrid::setBackColorBkg(const QColor& color) {
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Base, color);
  view_->setPalette(palette);
}

void FlexGrid::setBorderStyle(int style) {
  view_->setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::Box);
  view_->setFrameShadow(QFrame::Plain);
}

void FlexGrid::setToolTipText(std::string_view text) {
  view_->setToolTip(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

void FlexGrid::setGridFocus() { view_->setFocus(); }

void FlexGrid::syncToView() {
  QItemSelectionModel* selection = view_->selectionModel();
  if (!selection) return;
  syncing_ = true;
  const int hdr = headerRows();
  const int lastCol = model_->cols - 1;
  auto [top, bottom] = chosenRows();
  top = std::max(top, hdr);
  int left = std::min(col_, colSel_), right = std::max(col_, colSel_);
  if (mode_ == GridSelectionMode::ByRow || mode_ == GridSelectionMode::RowRange) left = 0, right = lastCol;
  if (mode_ == GridSelectionMode::ByColumn) top = hdr, bottom = model_->rows - 1;
  // A row is chosen whole (its fixed cells never show it); else the fixed
  // cells are never chosen.
  if (!model_->choosesRows) left = std::max(left, model_->fixedCols);
  if (bottom >= top && bottom < model_->rows && right >= left && lastCol >= 0) {
    QItemSelection range(model_->index(top - hdr, left), model_->index(bottom - hdr, right));
    selection->select(range, QItemSelectionModel::ClearAndSelect);
  } else {
    selection->clearSelection();
  }
  // The view's current index is the selection's moving end; the view keeps
  // the grid's current cell in sight, not that end (a selection across all
  // columns leaves the first columns shown). A range kept around another
  // current row keeps its ends in the view. Where whole rows are chosen,
  // the end lies at the row's start, which is what shows of the grid when
  // it takes the focus.
  const int end = keptRow_ >= 0 ? keptRowSel_ : rowSel_;
  const int endCol = model_->choosesRows ? 0 : colSel_;
  if (end >= hdr && endCol < model_->cols) {
    const bool autoScroll = view_->hasAutoScroll();
    view_->setAutoScroll(false);
    selection->setCurrentIndex(model_->index(end - hdr, endCol), QItemSelectionModel::NoUpdate);
    view_->setAutoScroll(autoScroll);
    if (row_ >= hdr && row_ < model_->rows && col_ < model_->cols) view_->scrollTo(model_->index(row_ - hdr, col_));
  } else if (end < hdr) {
    // No row is current: the keys start from none.
    selection->clearCurrentIndex();
  }
  syncing_ = false;
}

bool FlexGrid::syncFromView(bool notify) {
  if (syncing_) return false;
  QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return false;
  const int hdr = headerRows();
  const int before[4] = {row_, col_, rowSel_, colSel_};
  const int kept[2] = {keptRow_, keptRowSel_};
  const QItemSelection ranges = view_->selectionModel()->selection();
  int top = model_->rows, bottom = -1, left = model_->cols, right = -1;
  for (const QItemSelectionRange& r : ranges) {
    top = std::min(top, r.top());
    bottom = std::max(bottom, r.bottom());
    left = std::min(left, r.left());
    right = std::max(right, r.right());
  }
  // The view shows the rows chosen as they were, its current row among them
  // (a press inside them chooses nothing until it is let go): they stay
  // chosen as they are, their ends where they were.
  const auto [chosenTop, chosenBottom] = chosenRows();
  if (!ranges.isEmpty() && model_->choosesRows && top + hdr == chosenTop && bottom + hdr == chosenBottom) return false;
  rowSel_ = current.row() + hdr;
  colSel_ = current.column();
  if (ranges.isEmpty()) {
    row_ = rowSel_;
    col_ = colSel_;
  } else {
    // The range runs from its end away from the current row to the current
    // row; a current row inside it (Strg+A selects every row and leaves the
    // current row where it was) makes it run from its top to its bottom: the
    // rows chosen are the rows highlighted, whatever row is current.
    if (current.row() == top) {
      row_ = bottom + hdr;
    } else if (current.row() == bottom) {
      row_ = top + hdr;
    } else {
      row_ = top + hdr;
      rowSel_ = bottom + hdr;
    }
    if (mode_ == GridSelectionMode::Free || mode_ == GridSelectionMode::ByColumn)
      col_ = current.column() == left ? right : left;
    else
      col_ = colSel_;
  }
  // A range that the view still shows as it was kept keeps its current row.
  if (kept[0] >= 0 && row_ == kept[0] && rowSel_ == kept[1]) {
    row_ = before[0], rowSel_ = before[2];
  } else {
    keptRow_ = keptRowSel_ = -1;
  }
  const int after[4] = {row_, col_, rowSel_, colSel_};
  const bool changed = !std::equal(before, before + 4, after);
  if (changed && notify && onSelChange_) onSelChange_();
  return changed;
}

}  // namespace kav::controls
