#pragma once
// Where the paragraphs and table rows of one part start, for the editing
// interface's position lookups. The positions are worked out from the part's
// start only as far as a lookup needs, and kept: an edit names the first
// block (and table row) it touched, and only the positions from there on are
// worked out again. While a list is built, edits happen near the end of the
// text, so lookups stay cheap however long the document grows.
//
// The index does not watch the part: whoever changes the part tells it.

#include <cstddef>
#include <vector>

#include "platform/textdoc/document.h"
#include "platform/textdoc/positions.h"

namespace kav::textdoc {

class PositionIndex {
 public:
  // Characters in the part.
  int length(const Part& part);
  // Position of the first character of row `row` of the table in block
  // `block`, or of the paragraph in block `block` (row 0); -1 when there is
  // no such row.
  int startOf(const Part& part, size_t block, size_t row);
  // As paragraphAt and paragraphsOverlapping in positions.h.
  ParagraphRef paragraphAt(Part& part, int pos);
  std::vector<ParagraphRef> paragraphsOverlapping(Part& part, int from, int to);
  // Whether paragraphsOverlapping finds one, without gathering them.
  bool overlapsAny(Part& part, int from, int to);
  // Every paragraph from the one that holds `pos` to the part's end
  // (`forward`) or to its start, until `fn` returns true.
  template <class Fn>
  void visitFrom(Part& part, int pos, bool forward, Fn&& fn);

  // The part changed from block `block` (from row `row` of a table) on:
  // its characters, its rows or its blocks.
  void changedFrom(size_t block, int row = 0);
  void clear() { changedFrom(0); }
  // `count` rows of `length` characters each were inserted before row `row`
  // of the table in block `block`: the positions worked out behind them
  // move on, and are not worked out again.
  void rowsInserted(size_t block, size_t row, size_t count, int length);

 private:
  // A paragraph of the main flow, or one row of a table.
  struct Unit {
    size_t block;
    size_t row;
    bool isRow;
    int start;
    int length;
    int end() const { return start + length; }
  };
  bool derived(size_t block, size_t row) const {
    return block < nextBlock_ || (block == nextBlock_ && row < nextRow_);
  }
  // Works out the next unit; false at the part's end.
  bool extend(const Part& part);
  // Works out units until one ends behind `pos` or the part ends; the index
  // of the unit that holds `pos`, or units_.size() when none does.
  size_t unitHolding(const Part& part, int pos);
  // Calls `fn` for the unit's paragraphs in text order (`forward`) or
  // backwards, until it returns true; whether it did. Nothing is gathered:
  // lookups run for every edit while a list is built.
  template <class Fn>
  bool visitUnit(Part& part, Unit unit, bool forward, Fn&& fn) const;

  std::vector<Unit> units_;
  std::vector<size_t> firstUnit_;  // per block worked out: its first unit
  size_t nextBlock_ = 0;           // the first block, and row of it, not yet in units_
  size_t nextRow_ = 0;
};

template <class Fn>
void PositionIndex::visitFrom(Part& part, int pos, bool forward, Fn&& fn) {
  size_t u = unitHolding(part, pos);
  if (u == units_.size()) {
    if (forward || units_.empty()) return;
    u = units_.size() - 1;
  }
  // The first unit is entered at the paragraph that holds `pos`.
  bool first = true;
  for (;;) {
    const bool stopped = visitUnit(part, units_[u], forward, [&](const ParagraphRef& r) {
      if (first && (forward ? r.start + r.para->length() <= pos : r.start > pos)) return false;
      return static_cast<bool>(fn(r));
    });
    if (stopped) return;
    first = false;
    if (forward) {
      if (u + 1 == units_.size() && !extend(part)) return;
      ++u;
    } else {
      if (u == 0) return;
      --u;
    }
  }
}

template <class Fn>
bool PositionIndex::visitUnit(Part& part, Unit unit, bool forward, Fn&& fn) const {
  Block& block = part.blocks[unit.block];
  if (!unit.isRow) return fn(ParagraphRef{&std::get<Paragraph>(block), unit.start, unit.block});
  Table& table = std::get<Table>(block);
  Row& row = table.rows[unit.row];
  auto refOf = [&](size_t c, size_t i, int start) {
    return ParagraphRef{&row.cells[c].paragraphs[i], start, unit.block, &table, static_cast<int>(unit.row),
                        static_cast<int>(c), i};
  };
  if (forward) {
    int pos = unit.start;
    for (size_t c = 0; c < row.cells.size(); ++c)
      for (size_t i = 0; i < row.cells[c].paragraphs.size(); ++i) {
        if (fn(refOf(c, i, pos))) return true;
        pos += row.cells[c].paragraphs[i].length();
      }
    return false;
  }
  int pos = unit.start + row.length();
  for (size_t c = row.cells.size(); c-- > 0;)
    for (size_t i = row.cells[c].paragraphs.size(); i-- > 0;) {
      pos -= row.cells[c].paragraphs[i].length();
      if (fn(refOf(c, i, pos))) return true;
    }
  return false;
}

}  // namespace kav::textdoc
