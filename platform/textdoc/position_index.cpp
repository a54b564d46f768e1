#include "platform/textdoc/position_index.h"

#include <algorithm>

namespace kav::textdoc {

bool PositionIndex::extend(const Part& part) {
  while (nextBlock_ < part.blocks.size()) {
    const Block& block = part.blocks[nextBlock_];
    int start = units_.empty() ? 0 : units_.back().end();
    if (nextRow_ == 0) firstUnit_.push_back(units_.size());
    if (const auto* p = std::get_if<Paragraph>(&block)) {
      units_.push_back(Unit{nextBlock_, 0, false, start, p->length()});
      ++nextBlock_;
      return true;
    }
    const Table& table = std::get<Table>(block);
    if (nextRow_ < table.rows.size()) {
      units_.push_back(Unit{nextBlock_, nextRow_, true, start, table.rows[nextRow_].length()});
      if (++nextRow_ == table.rows.size()) {
        ++nextBlock_;
        nextRow_ = 0;
      }
      return true;
    }
    ++nextBlock_;  // a table without rows
    nextRow_ = 0;
  }
  return false;
}

void PositionIndex::changedFrom(size_t block, int row) {
  if (block > nextBlock_ || (block == nextBlock_ && nextRow_ == 0)) return;  // not worked out yet
  // Units before the change keep their positions; a row of a table keeps
  // the rows above it. Rows added behind the last one change what follows.
  size_t first = firstUnit_[block];
  size_t end = block + 1 < firstUnit_.size() ? firstUnit_[block + 1] : units_.size();
  size_t kept = std::min(row > 0 ? static_cast<size_t>(row) : 0, end - first);
  if (kept > 0 && !units_[first].isRow) kept = 0;
  units_.resize(first + kept);
  firstUnit_.resize(kept == 0 ? block : block + 1);
  nextBlock_ = block;
  nextRow_ = kept;
}

void PositionIndex::rowsInserted(size_t block, size_t row, size_t count, int length) {
  // Rows behind the last one worked out change nothing yet.
  if (!derived(block, row)) return;
  // Rows inserted into a table that was worked out to its end could stand
  // behind its last row: worked out anew like any other change.
  const size_t first = firstUnit_[block];
  const size_t at = first + row;
  if (at >= units_.size() || units_[at].block != block || !units_[at].isRow || units_[at].row != row) {
    changedFrom(block, static_cast<int>(row));
    return;
  }
  const int moved = static_cast<int>(count) * length;
  for (size_t u = at; u < units_.size(); ++u) {
    units_[u].start += moved;
    if (units_[u].block == block) units_[u].row += count;
  }
  std::vector<Unit> fresh;
  fresh.reserve(count);
  for (size_t i = 0; i < count; ++i)
    fresh.push_back(Unit{block, row + i, true, units_[at].start - moved + static_cast<int>(i) * length, length});
  units_.insert(units_.begin() + static_cast<long>(at), fresh.begin(), fresh.end());
  for (size_t b = block + 1; b < firstUnit_.size(); ++b) firstUnit_[b] += count;
  if (nextBlock_ == block) nextRow_ += count;
}

int PositionIndex::length(const Part& part) {
  while (extend(part)) {
  }
  return units_.empty() ? 0 : units_.back().end();
}

int PositionIndex::startOf(const Part& part, size_t block, size_t row) {
  while (!derived(block, row) && extend(part)) {
  }
  if (!derived(block, row)) return -1;
  size_t u = firstUnit_[block] + row;
  if (u >= units_.size() || units_[u].block != block || units_[u].row != row) return -1;
  return units_[u].start;
}

size_t PositionIndex::unitHolding(const Part& part, int pos) {
  while (units_.empty() || units_.back().end() <= pos) {
    if (!extend(part)) break;
  }
  auto it = std::partition_point(units_.begin(), units_.end(), [pos](const Unit& u) { return u.end() <= pos; });
  return static_cast<size_t>(it - units_.begin());
}

Place PositionIndex::placeAt(const Part& part, int pos) {
  // Before the start: the first paragraph; behind the end: the last one. A
  // position inside the text is found without working out those behind it.
  Place found;
  auto take = [&](const Unit& unit, size_t cell, size_t index, int start, const Paragraph&) {
    found = placeOf(unit, cell, index, start);
    return true;
  };
  walkFrom(part, std::max(pos, 0), true, take);
  if (found.found) return found;
  int total = length(part);
  if (total > 0) walkFrom(part, total - 1, true, take);
  return found;
}

ParagraphRef PositionIndex::paragraphAt(Part& part, int pos) {
  const Place at = placeAt(part, pos);
  return at.found ? refTo(part, at) : ParagraphRef{};
}

std::vector<ParagraphRef> PositionIndex::paragraphsOverlapping(Part& part, int from, int to) {
  std::vector<ParagraphRef> out;
  walkFrom(part, std::max(from, 0), true, [&](const Unit& unit, size_t cell, size_t index, int start, const Paragraph&) {
    if (start >= to) return true;
    out.push_back(refTo(part, placeOf(unit, cell, index, start)));
    return false;
  });
  return out;
}

bool PositionIndex::overlapsAny(Part& part, int from, int to) {
  bool found = false;
  walkFrom(part, std::max(from, 0), true, [&](const Unit&, size_t, size_t, int start, const Paragraph&) {
    found = start < to;
    return true;
  });
  return found;
}

ParagraphRef PositionIndex::refTo(Part& part, const Place& place) {
  Block& block = part.blocks[place.block];
  if (!place.inTable()) return ParagraphRef{&std::get<Paragraph>(block), place.start, place.block};
  Table& table = std::get<Table>(block);
  return ParagraphRef{&table.rows[place.row].cells[place.cell].paragraphs[place.indexInCell], place.start,
                      place.block, &table, place.row, place.cell, place.indexInCell};
}

}  // namespace kav::textdoc
