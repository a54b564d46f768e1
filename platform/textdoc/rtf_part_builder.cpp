#include "platform/textdoc/rtf_part_builder.h"

#include <algorithm>
#include <utility>

#include "platform/textdoc/paragraph_ops.h"

namespace kav::textdoc {

namespace {
constexpr size_t kMaxCells = 1000;  // of one row
// Definitions of the cells of one row as read (a longer row goes on in more rows).
constexpr size_t kMaxCellDefinitions = 100 * kMaxCells;
// The farthest right edge a cell is read with (twips); a row's cells end
// there at the latest, those without a \cellx of their own too, so that the
// edges written for them read back as the same widths.
constexpr int kFarthestEdge = 200000;
}  // namespace

// Where a paragraph belongs is decided where it ends, by what is in force
// there: a \cell makes it a cell of the pending row, with or without \intbl
// (as word processors read it); a \par with \intbl a paragraph of the
// pending cell; a \par without \intbl a paragraph of the main flow, after
// the table.
void PartBuilder::content(const ParaFormat& para, bool inTable) {
  lastPara_ = para;
  lastInTable_ = inTable;
  pendingHasContent_ = true;
}

void PartBuilder::leaveTable(const CharFormat& mark) {
  if (!cellParas_.empty()) closeCell(mark);
  if (!rowCells_.empty()) finishRow(mark);
  closeTable();
}

void PartBuilder::takeSectionStart() {
  // Only a paragraph of the main flow behind another paragraph starts a
  // section; a section break next to a table row is not kept.
  if (sectionPending_ && !part_.blocks.empty() && std::holds_alternative<Paragraph>(part_.blocks.back()))
    pending_.startsSection = true;
  sectionPending_ = false;
}

void PartBuilder::text(char32_t c, const CharFormat& format, const ParaFormat& para, bool inTable) {
  content(para, inTable);
  auto& ins = pending_.inlines;
  if (!ins.empty() && ins.back().kind == Inline::Kind::Text && ins.back().format == format) {
    ins.back().text += c;
    return;
  }
  ins.push_back(Inline::makeText(std::u32string(1, c), format));
}

void PartBuilder::inlineItem(Inline item, const ParaFormat& para, bool inTable) {
  content(para, inTable);
  pending_.inlines.push_back(std::move(item));
}

void PartBuilder::paragraphEnd(const CharFormat& mark, const ParaFormat& para, bool inTable) {
  const bool leaveOut = std::exchange(leaveOut_, false);
  if (leaveOut && !inTable && pending_.inlines.empty()) {
    pending_ = Paragraph{};
    pendingHasContent_ = false;
    return;
  }
  content(para, inTable);
  pending_.format = para;
  pending_.markFormat = mark;
  normalize(pending_);
  if (inTable) {
    sectionPending_ = false;
    cellParas_.push_back(std::move(pending_));
  } else {
    leaveTable(mark);
    takeSectionStart();
    part_.blocks.emplace_back(std::move(pending_));
  }
  pending_ = Paragraph{};
  pendingHasContent_ = false;
}

void PartBuilder::endCell(const CharFormat& mark, const ParaFormat& para) {
  leaveOut_ = false;
  sectionPending_ = false;
  pending_.format = para;
  pending_.markFormat = mark;
  normalize(pending_);
  cellParas_.push_back(std::move(pending_));
  pending_ = Paragraph{};
  pendingHasContent_ = false;
  closeCell(mark);
}

void PartBuilder::closeCell(const CharFormat& mark) {
  // A row of more cells than a row holds goes on in the next row.
  if (rowCells_.size() == kMaxCells) addRow(kMaxCells, mark);
  Cell cell;
  cell.paragraphs = std::move(cellParas_);
  rowCells_.push_back(std::move(cell));
  cellParas_.clear();
}

void PartBuilder::endRow(const CharFormat& mark) {
  if (pendingHasContent_ || !cellParas_.empty()) endCell(mark, lastPara_);
  finishRow(mark);
}

// The row ends with the cells read; the first row after the definitions is
// filled up to them with empty cells. Rows that go on with the same
// definitions get only the cells they read, so that no row end makes more
// cells than the text defined.
void PartBuilder::finishRow(const CharFormat& mark) {
  const size_t defined = definitionsFilled_ ? 0 : cellDefs_.size() - std::min(firstDef_, cellDefs_.size());
  addRow(std::min(std::max(rowCells_.size(), defined), kMaxCells), mark);
  firstDef_ = 0;
  definitionsFilled_ = true;
}

// A row of `n` cells: the cells read so far, then empty ones, with the
// widths and borders of the definitions from `firstDef_` on.
int PartBuilder::rowGap(size_t firstDef, size_t cells) const {
  // A padding of the row takes the place of \trgaph on its side, a padding
  // of a cell that of the row. The layout keeps one gap for a row: the
  // cells' paddings count when every cell of the row has the same.
  auto side = [](const Padding& padding, int otherwise) { return padding.given() ? padding.width : otherwise; };
  const int rowLeft = side(rowPadLeft_, rowDef_.gap), rowRight = side(rowPadRight_, rowDef_.gap);
  int gap = (rowLeft + rowRight) / 2;
  bool first = true;
  for (size_t i = firstDef; i < std::min(firstDef + cells, cellDefs_.size()); ++i) {
    const int cellGap = (side(cellDefs_[i].padLeft, rowLeft) + side(cellDefs_[i].padRight, rowRight)) / 2;
    if (first) gap = cellGap;
    else if (cellGap != gap) return (rowLeft + rowRight) / 2;
    first = false;
  }
  return gap;
}

void PartBuilder::addRow(size_t n, const CharFormat& mark) {
  if (n == 0) return;
  Row row = rowDef_;
  row.cells.clear();
  row.gap = rowGap(firstDef_, n);
  int previous = row.left;
  int edge = row.left;
  if (firstDef_ > 0 && !cellDefs_.empty())
    previous = std::max(previous, cellDefs_[std::min(firstDef_, cellDefs_.size()) - 1].right);
  for (size_t i = 0; i < n; ++i) {
    Cell cell;
    if (i < rowCells_.size()) cell = std::move(rowCells_[i]);
    if (cell.paragraphs.empty()) {
      Paragraph p;
      p.markFormat = mark;
      cell.paragraphs.push_back(std::move(p));
    }
    if (firstDef_ + i < cellDefs_.size()) {
      const CellDef& d = cellDefs_[firstDef_ + i];
      cell.width = std::clamp(d.right - previous, 0, 100000);
      previous = std::max(previous, d.right);
      cell.borders = d.borders;
      cell.shading = d.shading;
    } else {
      cell.width = 1440;
    }
    cell.width = std::min(cell.width, std::max(0, kFarthestEdge - edge));
    edge += cell.width;
    row.cells.push_back(std::move(cell));
  }
  rowCells_.clear();
  firstDef_ += n;
  if (!tableOpen_) {
    tableOpen_ = true;
    if (!part_.blocks.empty() && std::holds_alternative<Table>(part_.blocks.back())) {
      // Rows right behind a table belong to it (RTF cannot separate them).
      table_ = std::move(std::get<Table>(part_.blocks.back()));
      part_.blocks.pop_back();
    } else {
      table_ = Table{};
    }
  }
  table_.rows.push_back(std::move(row));
}

void PartBuilder::closeTable() {
  if (!tableOpen_) return;
  part_.blocks.emplace_back(std::move(table_));
  table_ = Table{};
  tableOpen_ = false;
}

bool PartBuilder::rowWord(std::string_view w, bool hasParam, int p) {
  auto clampWidth = [](int v) { return std::clamp(v, 0, 100000); };
  if (w == "trowd") {
    rowDef_ = Row{};
    rowPadLeft_ = rowPadRight_ = Padding{};
    cellDefs_.clear();
    firstDef_ = 0;
    definitionsFilled_ = false;
    nextDef_ = CellDef{};
    borderTarget_ = nullptr;
  } else if (w == "trleft") {
    rowDef_.left = std::clamp(p, -100000, 100000);
  } else if (w == "trgaph") {
    rowDef_.gap = clampWidth(p);
  } else if (w == "trpaddl") {
    rowPadLeft_.width = clampWidth(p);
  } else if (w == "trpaddr") {
    rowPadRight_.width = clampWidth(p);
  } else if (w == "trpaddfl") {
    rowPadLeft_.unit = p;
  } else if (w == "trpaddfr") {
    rowPadRight_.unit = p;
  } else if (w == "clpadt") {
    // Word writes a cell's left padding as its top one (and the top one as
    // the left one); LibreOffice reads and writes them so, and so do we.
    nextDef_.padLeft.width = clampWidth(p);
  } else if (w == "clpadft") {
    nextDef_.padLeft.unit = p;
  } else if (w == "clpadr") {
    nextDef_.padRight.width = clampWidth(p);
  } else if (w == "clpadfr") {
    nextDef_.padRight.unit = p;
  } else if (w == "trrh") {
    rowDef_.height = std::clamp(p, -100000, 100000);
  } else if (w == "trhdr") {
    rowDef_.header = true;
  } else if (w == "trkeep") {
    rowDef_.keep = true;
  } else if (w == "cellx") {
    if (cellDefs_.size() < kMaxCellDefinitions) {
      nextDef_.right = std::clamp(p, -100000, kFarthestEdge);
      cellDefs_.push_back(nextDef_);
    }
    nextDef_ = CellDef{};
    borderTarget_ = nullptr;
  } else if (w == "clbrdrt") {
    borderTarget_ = &nextDef_.borders.top;
  } else if (w == "clbrdrl") {
    borderTarget_ = &nextDef_.borders.left;
  } else if (w == "clbrdrb") {
    borderTarget_ = &nextDef_.borders.bottom;
  } else if (w == "clbrdrr") {
    borderTarget_ = &nextDef_.borders.right;
  } else if (w == "trbrdrt" || w == "trbrdrl" || w == "trbrdrb" || w == "trbrdrr" || w == "trbrdrh" ||
             w == "trbrdrv" || w == "brdrt" || w == "brdrl" || w == "brdrb" || w == "brdrr" || w == "box" ||
             w == "brdrbtw" || w == "brdrbar") {
    borderTarget_ = &ignoredBorder_;
  } else if (w == "brdrnone" || w == "brdrtbl" || w == "brdrnil") {
    if (borderTarget_) *borderTarget_ = 0;
  } else if (w == "brdrw") {
    if (borderTarget_) *borderTarget_ = std::clamp(p, 0, 1000);
  } else if (w == "brdrs" || w == "brdrth" || w == "brdrsh" || w == "brdrdb" || w == "brdrdot" ||
             w == "brdrdash" || w == "brdrhair" || w == "brdrinset" || w == "brdroutset" || w == "brdrtriple") {
    if (borderTarget_ && *borderTarget_ == 0) *borderTarget_ = 10;
  } else if (w == "clcbpat") {
    nextDef_.shading = std::clamp(p, 0, 1023);
  } else {
    return false;
  }
  (void)hasParam;
  return true;
}

Part PartBuilder::finish(const CharFormat& mark, const ParaFormat& para) {
  // Text cut off in a row is the row's last cell.
  if (pendingHasContent_ && lastInTable_) endRow(mark);
  leaveTable(mark);
  // The \par that ends the last paragraph starts no other one (word
  // processors end a part that way); a part still ends with a paragraph.
  bool endedByPar = !pendingHasContent_ && pending_.inlines.empty() && !part_.blocks.empty() &&
                    std::holds_alternative<Paragraph>(part_.blocks.back());
  pending_.format = para;
  pending_.markFormat = mark;
  normalize(pending_);
  takeSectionStart();
  if (!endedByPar) part_.blocks.emplace_back(std::move(pending_));
  pending_ = Paragraph{};
  pendingHasContent_ = false;
  Part out = std::move(part_);
  part_ = Part{};
  return out;
}

}  // namespace kav::textdoc
