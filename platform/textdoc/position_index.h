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
#include <limits>
#include <utility>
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
  // The paragraph that holds `pos`: before the start the first one, behind
  // the end the last one.
  ParagraphRef paragraphAt(Part& part, int pos);
  // Where that paragraph stands, without taking it for change.
  Place placeAt(const Part& part, int pos);
  // The paragraphs from the one that holds `from` to the one that holds
  // `to` - 1.
  std::vector<ParagraphRef> paragraphsOverlapping(Part& part, int from, int to);
  // Whether paragraphsOverlapping finds one, without gathering them.
  bool overlapsAny(Part& part, int from, int to);
  // Every paragraph from the one that holds `pos` to the part's end
  // (`forward`) or to its start, until `fn` returns true. Only the
  // paragraphs `fn` is given are taken for change: a cell's paragraphs that
  // other cells share stay shared while they are passed over.
  template <class Fn>
  void visitFrom(Part& part, int pos, bool forward, Fn&& fn);
  // As visitFrom, for reading: `fn` gets each paragraph and its start, and
  // nothing is taken for change.
  template <class Fn>
  void readFrom(const Part& part, int pos, bool forward, Fn&& fn);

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
  // Calls fn(cell, index in the cell, start, paragraph) for the unit's
  // paragraphs (cell and index 0 for a paragraph of the main flow) in text
  // order (`forward`) or backwards, until it returns true; whether it did.
  // Paragraphs before `pos` in that order (ending at or before it forward,
  // starting behind it backward) are passed over. Nothing is gathered:
  // lookups run for every edit while a list is built.
  template <class Fn>
  static bool walkUnit(const Part& part, const Unit& unit, bool forward, int pos, Fn&& fn);
  // walkUnit for every unit from the one that holds `pos`, fn(unit, cell,
  // index, start, paragraph).
  template <class Fn>
  void walkFrom(const Part& part, int pos, bool forward, Fn&& fn);
  // The place of the paragraph walkUnit names.
  static Place placeOf(const Unit& unit, size_t cell, size_t index, int start) {
    return unit.isRow ? Place{true, start, unit.block, static_cast<int>(unit.row), static_cast<int>(cell), index}
                      : Place{true, start, unit.block};
  }
  // The paragraph at the place, taken for change.
  static ParagraphRef refTo(Part& part, const Place& place);

  std::vector<Unit> units_;
  std::vector<size_t> firstUnit_;  // per block worked out: its first unit
  size_t nextBlock_ = 0;           // the first block, and row of it, not yet in units_
  size_t nextRow_ = 0;
};

template <class Fn>
void PositionIndex::visitFrom(Part& part, int pos, bool forward, Fn&& fn) {
  walkFrom(part, pos, forward, [&](const Unit& unit, size_t cell, size_t index, int start, const Paragraph&) {
    return static_cast<bool>(fn(refTo(part, placeOf(unit, cell, index, start))));
  });
}

template <class Fn>
void PositionIndex::readFrom(const Part& part, int pos, bool forward, Fn&& fn) {
  walkFrom(part, pos, forward, [&](const Unit&, size_t, size_t, int start, const Paragraph& p) {
    return static_cast<bool>(fn(p, start));
  });
}

template <class Fn>
void PositionIndex::walkFrom(const Part& part, int pos, bool forward, Fn&& fn) {
  size_t u = unitHolding(part, pos);
  if (u == units_.size()) {
    if (forward || units_.empty()) return;
    u = units_.size() - 1;
  }
  // The first unit is entered at the paragraph that holds `pos`.
  int from = pos;
  for (;;) {
    const Unit unit = units_[u];
    auto inUnit = [&](size_t cell, size_t index, int start, const Paragraph& p) {
      return fn(unit, cell, index, start, p);
    };
    if (walkUnit(part, unit, forward, from, inUnit)) return;
    from = forward ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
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
bool PositionIndex::walkUnit(const Part& part, const Unit& unit, bool forward, int pos, Fn&& fn) {
  const Block& block = part.blocks[unit.block];
  if (!unit.isRow) {
    const Paragraph& p = std::get<Paragraph>(block);
    if (forward ? unit.start + p.length() <= pos : unit.start > pos) return false;
    return fn(0, 0, unit.start, p);
  }
  const Row& row = std::get<Table>(block).rows[unit.row];
  if (forward) {
    int start = unit.start;
    for (size_t c = 0; c < row.cells.size(); ++c) {
      const Cell::Paragraphs& paragraphs = row.cells[c].paragraphs;
      for (size_t i = 0; i < paragraphs.size(); ++i) {
        const int length = paragraphs[i].length();
        if (start + length > pos && fn(c, i, start, paragraphs[i])) return true;
        start += length;
      }
    }
    return false;
  }
  int start = unit.start + row.length();
  for (size_t c = row.cells.size(); c-- > 0;) {
    const Cell::Paragraphs& paragraphs = row.cells[c].paragraphs;
    for (size_t i = paragraphs.size(); i-- > 0;) {
      start -= paragraphs[i].length();
      if (start <= pos && fn(c, i, start, paragraphs[i])) return true;
    }
  }
  return false;
}

}  // namespace kav::textdoc
