/*
 * Keeps the list table in step with what the block renderers write. Each method that takes a row
 * first calls reach, which brings back rows set aside or grows the table so that the row exists,
 * and then hands the call to the text component by table, row and column (rows counted from 1).
 * After a block, blockWritten can move the rows more than four below the furthest row reached into
 * aside_. putRowsBack, or the destructor, returns them in their order. Column count and template
 * rows below are fixed at construction, from the table as loaded.
 */
#include "program/lists/frame/tender_table.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/textdoc/document.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/character_widths.h"
#include "program/lists/frame/figure_fit.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/template_tables.h"

namespace kav::walllists {

namespace {
// The insertion position handed to the component's insertRows: the new rows go below the caret's
// row.
constexpr int kBelowCaret = 2;
constexpr int kWidthAttribute = 1;
// Rows below the last one reached that stay in the document: a row deleted
// at the caret leaves the caret in the row below it.
constexpr int kRowsKeptBelow = 4;
// The most rows one write adds, as the text component inserts at once.
constexpr int kMostRowsGrown = 10000;
}  // namespace

int tableColumns(const textdoc::Editor& doc, int table) {
  int columns = 0;
  if (const textdoc::Table* t = doc.findTable(table))
    for (const textdoc::Row& row : t->rows) columns = std::max(columns, static_cast<int>(row.cells.size()));
  return columns;
}

TenderTable::TenderTable(textdoc::Editor& editor, const BuildHost& buildHost)
    : TenderTable(editor, buildHost, integerOf(mainText("TabellenID"))) {}

// Columns and rows below are taken here, before any row is inserted, so they describe the table as
// the template gave it.
TenderTable::TenderTable(textdoc::Editor& editor, const BuildHost& buildHost, int listTable)
    : doc(editor),
      host(buildHost),
      table(listTable),
      columns_(tableColumns(editor, listTable)),
      below_(walllists::templateRowsBelow(listTable)) {}

TenderTable::~TenderTable() { putRowsBack(); }

int TenderTable::rowCount() const {
  const textdoc::Table* t = doc.findTable(table);
  return t ? static_cast<int>(t->rows.size()) : 0;
}

// Rows set aside come back, from the back of aside_, until four rows stand below the furthest row
// reached: with reached_ 10 and 12 rows, wanted is 2. The table grows only once nothing waits
// aside, since those rows already belong to the table.
void TenderTable::reach(int row) {
  reached_ = std::max(reached_, row);
  if (!aside_.empty()) {
    const int wanted = reached_ + kRowsKeptBelow - rowCount();
    std::vector<textdoc::Row> back;
    while (static_cast<int>(back.size()) < wanted && !aside_.empty()) {
      back.push_back(std::move(aside_.back()));
      aside_.pop_back();
    }
    if (!back.empty()) doc.appendRows(table, std::move(back));
  }
  if (aside_.empty() && row > listRows()) grow(row);
}

void TenderTable::keepTemplateRowsBelow() { below_ = std::max(0, rowCount() - 1); }

// With 20 rows of which 3 are the template's, listRows is 17, and reaching row 25 inserts 8 rows
// at position 18, above the template's rows. At most 10000 go in per call; a later reach grows
// again.
void TenderTable::grow(int row) {
  const textdoc::Table* t = doc.findTable(table);
  if (!t || t->rows.empty()) return;
  // A list that deleted rows may have taken the template's below it.
  below_ = std::min(below_, rowCount() - 1);
  const int last = listRows();
  const int missing = std::min(row - last, kMostRowsGrown);
  if (missing <= 0) return;
  // Before any insertion, the shape of the list's first row.
  const textdoc::Row fresh = inserted_ ? *inserted_ : textdoc::emptyRowLike(t->rows.front());
  doc.insertRowsAt(table, last + 1, std::vector<textdoc::Row>(static_cast<size_t>(missing), fresh));
}

// Everything after row reached_ + 4 leaves, the template's rows below included.
void TenderTable::setRowsAside() {
  const int kept = reached_ + kRowsKeptBelow;
  if (rowCount() <= kept) return;
  std::vector<textdoc::Row> taken;
  // The text component takes no row that holds a field: with one below,
  // the rows stay in the document.
  if (!doc.takeRows(table, kept + 1, taken)) {
    // One refusal ends setting aside for the rest of this table's life.
    keepsRowsAside_ = false;
    return;
  }
  // Reversed so that the row nearest the list ends last in aside_, where reach takes from.
  std::move(taken.rbegin(), taken.rend(), std::back_inserter(aside_));
}

void TenderTable::putRowsBack() {
  if (aside_.empty()) return;
  std::vector<textdoc::Row> back(std::make_move_iterator(aside_.rbegin()), std::make_move_iterator(aside_.rend()));
  aside_.clear();
  doc.appendRows(table, std::move(back));
}

void TenderTable::caretTo(int row, int column) {
  int start = cellStart(row, column);
  if (start >= 0) doc.setSelectionStart(start);
}

int TenderTable::cellStart(int row, int column) {
  reach(row);
  return doc.cellStart(table, row, column);
}

// An empty text, or a row outside the table, fails without a note. Only a row that exists but
// lacks the column refuses the list; by then setCellText's reach has grown the table.
bool TenderTable::setCell(int row, int column, const std::string& text) {
  if (setCellText(row, column, text)) return true;
  if (text.empty()) return false;
  const textdoc::Table* t = doc.findTable(table);
  if (!t || row < 1 || row > static_cast<int>(t->rows.size())) return false;
  noteNoCellInListTable(row, column);
  return false;
}

bool TenderTable::setCellText(int row, int column, const std::string& text) {
  reach(row);
  return doc.setCellText(table, row, column, text);
}

// Works on a copy and writes it back only when some paragraph got smaller. With `|| smaller` on
// the right, every paragraph is fitted, not just those up to the first change.
void TenderTable::fitWordsToColumn(int row, int column) {
  reach(row);
  const textdoc::Document& now = std::as_const(doc).document();
  const textdoc::Table* t = doc.findTable(table);
  if (!t || row < 1 || row > static_cast<int>(t->rows.size())) return;
  const textdoc::Row& r = t->rows[row - 1];
  if (column < 1 || column > static_cast<int>(r.cells.size())) return;
  const textdoc::Cell& cell = r.cells[column - 1];
  const double room = r.textWidth(cell);
  auto fitted = cell.paragraphs;
  bool smaller = false;
  if (!widths_) widths_ = std::make_unique<CharacterWidths>();
  for (textdoc::Paragraph& p : fitted) smaller = fitWordsToCell(now, p, room, *widths_) || smaller;
  if (smaller) doc.setCellParagraphs(table, row, column, std::move(fitted));
}

void TenderTable::setWidth(int row, int column, int twips) { setAttribute(row, column, kWidthAttribute, twips); }

void TenderTable::setAttribute(int row, int column, int attribute, int value) {
  reach(row);
  doc.setCellAttribute(table, row, column, attribute, value);
}

// The widths of row `first` are copied out before any setWidth changes the table that `t` points
// into.
void TenderTable::copyWidths(int first, int last) {
  reach(last);
  const textdoc::Table* t = doc.findTable(table);
  if (!t || first < 1 || first > static_cast<int>(t->rows.size())) return;
  std::vector<int> widths;
  for (const textdoc::Cell& cell : t->rows[first - 1].cells) widths.push_back(cell.width);
  for (int row = first + 1; row <= last; ++row) {
    for (size_t c = 0; c < widths.size(); ++c) setWidth(row, static_cast<int>(c) + 1, widths[c]);
  }
}

bool TenderTable::insertRows(int count) {
  // The rows a block inserts take the shape of the caret's row, also where
  // its count gives none: the rows it lacks are added alike.
  if (count <= 0) {
    // A caret outside the list table gives 0 and records no shape; false tells that nothing was
    // inserted.
    const int caret = doc.caretRow(table);
    if (caret > 0) {
      const textdoc::Row& model = doc.findTable(table)->rows[static_cast<size_t>(caret - 1)];
      inserted_ = std::make_unique<textdoc::Row>(textdoc::emptyRowLike(model));
    }
    return false;
  }
  // The text component inserts where the caret stands, in a table.
  textdoc::Editor::InsertedRows done;
  if (!doc.insertRows(kBelowCaret, count, &done)) return false;
  if (done.table != doc.findTable(table)) return true;
  if (inserted_) *inserted_ = std::move(done.row);
  else inserted_ = std::make_unique<textdoc::Row>(std::move(done.row));
  return true;
}

void TenderTable::emphasise(const std::string& written, int options) {
  if (written.empty() || !doc.find(written, {}, options)) return;
  doc.setSelectionFormatting(true);
  doc.setSelectionBold(1);
}

void TenderTable::setBoldCell(int row, int column, const std::string& text) {
  setCell(row, column, text);
  // The caret goes to the cell's start first, so the forward search finds this cell's text before
  // any later copy.
  caretTo(row, column);
  emphasise(text);
}

void TenderTable::blockWritten() {
  if (keepsRowsAside_) setRowsAside();
}

bool TenderTable::processEvents() {
  if (host.processEvents && !host.processEvents()) windowClosed = true;
  return !windowClosed;
}

}  // namespace kav::walllists
