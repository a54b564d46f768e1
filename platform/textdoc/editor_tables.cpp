// Table and picture operations of the editing interface.

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/textdoc/editor.h"
#include "platform/base/codepage.h"
#include "platform/base/read_file.h"
#include "platform/textdoc/paragraph_ops.h"
#include "platform/textdoc/picture_data.h"
#include "platform/textdoc/positions.h"

namespace kav::textdoc {

namespace {

// The block of `part` that holds `table`.
size_t blockOf(const Part& part, const Table* table) {
  // Compares each block's table by address; when no block of the part is that table, the result is
  // part.blocks.size().
  size_t block = 0;
  while (block < part.blocks.size() && std::get_if<Table>(&part.blocks[block]) != table) ++block;
  return block;
}

// True when any cell paragraph of the row holds a field inline; takeRows checks this on every row
// before it moves any row.
bool holdsFields(const Row& row) {
  for (const Cell& c : row.cells)
    for (const Paragraph& p : c.paragraphs)
      for (const Inline& in : p.inlines)
        if (in.kind == Inline::Kind::Field) return true;
  return false;
}

}  // namespace

// A cell that cellAt found, together with the part code and block of its table, so a caller can
// change the cell and then report the change by part, block and row.
struct Editor::CellRef {
  const Part* part = nullptr;
  int partCode = 0;
  size_t block = 0;  // the table's block in its part
  Table* table = nullptr;
  Row* row = nullptr;
  Cell* cell = nullptr;
};

Editor::TableSpot Editor::tableSpot(int table) const {
  // Reuses the last lookup while it holds a table with the same identifier, so writing many cells
  // into one table searches the document only once.
  if (lastTable_.table && lastTable_.id == table) return lastTable_;
  int code = 0;
  // tableSpot is const but hands out a mutable Table pointer for the editing methods; findTable
  // reports in `code` the part that holds the table.
  Table* t = const_cast<Document&>(doc_).findTable(table, &code);
  // An unknown identifier yields an empty spot with a null table, and lastTable_ keeps its earlier
  // value.
  if (!t) return {};
  const Part* part = doc_.findPart(code);
  lastTable_ = TableSpot{table, part, code, blockOf(*part, t), t};
  return lastTable_;
}

bool Editor::cellAt(int table, int row, int column, CellRef& out) const {
  const TableSpot spot = tableSpot(table);
  Table* t = spot.table;
  // Rows and columns count from 1; an out-of-range row makes every caller return false, "" or -1.
  if (!t || row < 1 || row > static_cast<int>(t->rows.size())) return false;
  Row& r = t->rows[row - 1];
  // The column is checked against this row's own cell count, since the check does not assume all
  // rows are equally wide.
  if (column < 1 || column > static_cast<int>(r.cells.size())) return false;
  out = CellRef{spot.part, spot.partCode, spot.block, t, &r, &r.cells[column - 1]};
  return true;
}

std::string Editor::cellText(int table, int row, int column) const {
  CellRef ref;
  if (!cellAt(table, row, column, ref)) return {};
  std::u32string flat;
  // Each paragraph is flattened alone by wrapping a copy of it in a scratch part, so flatText's
  // handling of inlines serves cells too.
  for (const Paragraph& p : std::as_const(ref.cell->paragraphs)) {
    Part scratch;
    scratch.blocks.emplace_back(p);
    flat += flatText(scratch);
  }
  if (!flat.empty()) flat.pop_back();  // the cell's end
  std::string out;
  for (char32_t c : flat) {
    // Paragraph ends and line breaks both become CR LF, as in selectedText; object characters are
    // dropped and every other character is written as UTF-8.
    if (c == kParagraphEnd || c == U'\n') out += "\r\n";
    else if (c != kObject) appendUtf8(out, c);
  }
  return out;
}

bool Editor::setCellText(int table, int row, int column, const std::string& text) {
  CellRef ref;
  if (!cellAt(table, row, column, ref)) return false;
  Cell& cell = *ref.cell;
  // The new single paragraph keeps the first paragraph's paragraph format, mark format and
  // character format at its start; any further paragraphs of the cell are dropped.
  Paragraph p;
  if (!cell.paragraphs.empty()) {
    const Paragraph& first = std::as_const(cell.paragraphs).front();
    p.format = first.format;
    p.markFormat = first.markFormat;
    CharFormat format = formatAt(first, 0);
    p.inlines = inlinesFromText(toU32(text), format);
    // An empty text yields no inlines, so the character format is kept as the paragraph mark's
    // format instead.
    if (p.inlines.empty()) p.markFormat = format;
  } else {
    p.inlines = inlinesFromText(toU32(text), CharFormat{});
  }
  cell.paragraphs.clear();
  cell.paragraphs.push_back(std::move(p));
  // lastRow equal to the changed row says that no block came or went and the change ends inside
  // this row.
  changed(ref.partCode, ref.block, row - 1, true, row - 1);
  return true;
}

bool Editor::setCellParagraphs(int table, int row, int column, Cell::Paragraphs paragraphs) {
  CellRef ref;
  if (!cellAt(table, row, column, ref)) return false;
  ref.cell->paragraphs = std::move(paragraphs);
  changed(ref.partCode, ref.block, row - 1, true, row - 1);
  return true;
}

int Editor::cellStart(int table, int row, int column) const {
  CellRef ref;
  if (!cellAt(table, row, column, ref)) return -1;
  // startOf gives the row's first position in its part; adding the lengths of the cells to its
  // left gives the cell's start, e.g. row at 40 with cells of length 5 and 3 puts column 3 at 48.
  int start = positions(ref.partCode).startOf(*ref.part, ref.block, static_cast<size_t>(row - 1));
  if (start < 0) return -1;
  for (int c = 0; c < column - 1; ++c) start += ref.row->cells[c].length();
  return start;
}

bool Editor::setCellAttribute(int table, int row, int column, int attribute, int value) {
  CellRef ref;
  if (!cellAt(table, row, column, ref)) return false;
  // Reported with moved false, since width and border change only formats; the report happens even
  // when the attribute then turns out to be unknown.
  changed(ref.partCode, ref.block, row - 1, false, row - 1);
  switch (attribute) {
    // Width is limited to 0..100000 and the bottom border to 0..1000.
    case 1: ref.cell->width = std::clamp(value, 0, 100000); return true;
    case 8: ref.cell->borders.bottom = std::clamp(value, 0, 1000); return true;
    case 6: return true;  // a further frame line: accepted, no effect
    default: return false;
  }
}

int Editor::caretRow(int table) const {
  Selection s = selOf();
  Part& p = const_cast<Editor*>(this)->part();
  const Place at = positions().placeAt(p, s.start);
  // The caret counts only when the block holding it is, by address, the table that `table` names;
  // the place's row is 0-based, hence the + 1.
  return at.inTable() && std::get_if<Table>(&p.blocks[at.block]) == findTable(table) ? at.row + 1 : 0;
}

bool Editor::canInsertRows() const {
  Selection s = selOf();
  // Rows can be inserted, and deleted, whenever the caret's start lies in a table of the current
  // part.
  return positions().placeAt(const_cast<Editor*>(this)->part(), s.start).inTable();
}

bool Editor::insertRows(int where, int count, InsertedRows* inserted) {
  if (count <= 0) return false;
  // At most 10000 rows are inserted in one call.
  count = std::min(count, 10000);
  Selection s = selOf();
  const Place at = positions().placeAt(part(), s.start);
  if (!at.inTable()) return false;
  Table& table = std::get<Table>(part().blocks[at.block]);
  // Each new row is an empty copy shaped like the caret's row; `added` is the characters one such
  // row takes.
  Row fresh = emptyRowLike(table.rows[at.row]);
  const int added = fresh.length();
  auto& rows = table.rows;
  bool above = where == 1;
  // Inserting at the caret's row index pushes that row down; any other value inserts right behind
  // it.
  const size_t before = static_cast<size_t>(at.row + (above ? 0 : 1));
  rows.insert(rows.begin() + static_cast<long>(before), static_cast<size_t>(count), fresh);
  if (inserted) {
    inserted->table = &table;
    inserted->row = std::move(fresh);
  }
  // The positions behind the new rows move on by their length.
  positions().rowsInserted(at.block, before, static_cast<size_t>(count), added);
  // The index was already moved by rowsInserted, so moved is false; at.row + count is the last row
  // touched in both cases.
  changed(part_, at.block, at.row, false, at.row + count);
  // Example: two rows of length 4 inserted above a caret at 50 put the caret at 58.
  if (above) sel().start = s.start + added * count;  // the caret stays in its row
  return true;
}

bool Editor::canDeleteRow() const { return canInsertRows(); }

bool Editor::deleteRow() {
  Selection s = selOf();
  Part& p = part();
  PositionIndex& index = positions();
  const Place at = index.placeAt(p, s.start);
  if (!at.inTable()) return false;
  auto& rows = std::get<Table>(p.blocks[at.block]).rows;
  // Deleting the table's only row removes the table's block too, reported without lastRow since a
  // block went.
  rows.erase(rows.begin() + at.row);
  if (rows.empty()) p.blocks.erase(p.blocks.begin() + static_cast<long>(at.block));
  if (rows.empty()) changed(part_, at.block, 0);
  else changed(part_, at.block, at.row, true, std::max(at.row - 1, 0));  // the rows behind it are as they were
  // The caret is clamped into the shortened part and the selection collapses.
  sel().start = std::clamp(s.start, 0, std::max(0, index.length(p) - 1));
  sel().length = 0;
  return true;
}

void Editor::moveSelection(int part, int at, int by) {
  auto it = selections_.find(part);
  if (it == selections_.end()) return;
  Selection& s = it->second;
  // Positions at or behind `at` move by `by`; on removal, positions inside the removed range go to
  // `at`, e.g. at 10, by -5: 17 becomes 12, 12 becomes 10, 8 stays.
  auto moved = [&](int pos) {
    if (by >= 0) return pos >= at ? pos + by : pos;
    return pos >= at - by ? pos + by : std::min(pos, at);
  };
  // The end is moved from the old start before the start itself changes.
  const int end = moved(s.start + s.length);
  s.start = moved(s.start);
  s.length = std::max(0, end - s.start);
}

bool Editor::takeRows(int table, int row, std::vector<Row>& into) {
  const TableSpot spot = tableSpot(table);
  Table* t = spot.table;
  // Row 1 can never be taken, so the table keeps at least one row.
  if (!t || row < 2 || row > static_cast<int>(t->rows.size())) return false;
  const Part& p = *spot.part;
  const int code = spot.partCode;
  const size_t block = spot.block;
  const size_t first = static_cast<size_t>(row - 1);
  int length = 0;
  for (size_t r = first; r < t->rows.size(); ++r) {
    // Every row is checked before any is moved, so a refusal leaves the table as it was.
    if (holdsFields(t->rows[r])) return false;
    length += t->rows[r].length();
  }
  // The start is read before the rows go; -1 leaves the selections unmoved.
  const int from = positions(code).startOf(p, block, first);
  into.insert(into.end(), std::make_move_iterator(t->rows.begin() + static_cast<long>(first)),
              std::make_move_iterator(t->rows.end()));
  t->rows.erase(t->rows.begin() + static_cast<long>(first), t->rows.end());
  if (from >= 0) moveSelection(code, from, -length);
  // The blocks behind the table are as they were.
  changed(code, block, static_cast<int>(first), true, static_cast<int>(first) - 1);
  return true;
}

bool Editor::appendRows(int table, std::vector<Row> rows) {
  const Table* t = findTable(table);
  // Appending is inserting at one behind the last row.
  return t && insertRowsAt(table, static_cast<int>(t->rows.size()) + 1, std::move(rows));
}

bool Editor::insertRowsAt(int table, int row, std::vector<Row> rows) {
  const TableSpot spot = tableSpot(table);
  Table* t = spot.table;
  if (!t || row < 1 || row > static_cast<int>(t->rows.size()) + 1) return false;
  if (rows.empty()) return true;
  const Part& p = *spot.part;
  const int code = spot.partCode;
  const size_t block = spot.block;
  const size_t first = static_cast<size_t>(row - 1);
  // Behind the last row, the position is the start of the block that follows the table.
  const int at = first < t->rows.size() ? positions(code).startOf(p, block, first) : positions(code).startOf(p, block + 1, 0);
  int length = 0;
  for (const Row& r : rows) length += r.length();
  const size_t count = rows.size();
  t->rows.insert(t->rows.begin() + static_cast<long>(first), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
  if (at >= 0) moveSelection(code, at, length);
  // The rows and blocks behind the new ones are as they were.
  changed(code, block, static_cast<int>(first), true, static_cast<int>(first + count) - 1);
  return true;
}

bool Editor::insertPicture(const std::string& file, int position, int scaleX, int scaleY, int id) {
  std::string data;
  if (!readRegularFile(file, &data)) return false;
  auto pic = std::make_shared<Picture>();
  // Data describePicture does not accept fails the call before the document changes.
  if (!describePicture(data, *pic)) return false;
  pic->data = std::move(data);
  pic->scaleX = std::clamp(scaleX, 1, 10000);
  pic->scaleY = std::clamp(scaleY, 1, 10000);
  pic->id = id;
  Part& p = part();
  PositionIndex& index = positions();
  // A place inside the text stands as it is: the positions behind it are
  // not worked out.
  const long long want = static_cast<long long>(position) + 1;
  const bool inside = want >= 0 && want < std::numeric_limits<int>::max() &&
                      index.overlapsAny(p, static_cast<int>(want), static_cast<int>(want) + 1);
  int at = inside ? static_cast<int>(want)
                  : static_cast<int>(std::clamp<long long>(want, 0, std::max(0, index.length(p) - 1)));
  ParagraphRef ref = index.paragraphAt(p, at);
  if (!ref.para) return false;
  // The picture takes the character format found at its insertion point.
  CharFormat format = formatAt(*ref.para, at - ref.start);
  std::vector<Inline> items;
  items.push_back(Inline::makePicture(std::move(pic), format));
  insertAt(*ref.para, at - ref.start, std::move(items));
  // Inside a table the change ends in the paragraph's row; otherwise no lastRow is given.
  changed(part_, ref.block, ref.row, true, ref.table ? ref.row : -1);
  return true;
}

}  // namespace kav::textdoc
