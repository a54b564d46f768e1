#pragma once
// What placing a table row whole takes, kept by the page count between
// counts (page_counter.h) for the rows of the main text that did not change.
// The list windows insert rows ahead of what they write and leave the unused
// ones below it until the list is finished; after an edit near the top of
// them, a count places each of them by its summary instead of laying it out.
//
// Rows are addressed from the end of the part: by the blocks behind the
// table and the rows behind the row, which stay the same for the rows behind
// an edit however many rows the edit adds or removes.

#include <array>
#include <cstddef>
#include <vector>

namespace kav::textdoc {

struct RowSummary {
  double height = 0;        // the row's height as pagination measures it
  double placedHeight = 0;  // what placing it whole takes
  int length = 0;           // the characters of its cells
  bool hasLines = false;    // some cell holds a line
  // No cell holds more than one line, and those lines are of a few heights,
  // by which the row is split over two pages when it does not fit whole.
  bool singleLines = false;
  static constexpr int kHeights = 4;
  std::array<double, kHeights> lineHeights{};
  int heights = 0;
  bool known = false;
};

class RowSummaries {
 public:
  // The summary of the row `rowsBehind` rows before the end of the table
  // `blocksBehind` blocks before the end of the part; nullptr when unknown.
  const RowSummary* find(size_t blocksBehind, size_t rowsBehind) const {
    if (blocksBehind >= tables_.size() || rowsBehind >= tables_[blocksBehind].size()) return nullptr;
    const RowSummary& s = tables_[blocksBehind][rowsBehind];
    return s.known ? &s : nullptr;
  }
  void keep(size_t blocksBehind, size_t rowsBehind, const RowSummary& summary);
  // The table `blocksBehind` blocks before the end changed, except its last
  // `rowsBehind` rows; no block came or went.
  void changedBefore(size_t blocksBehind, size_t rowsBehind);
  void clear() { tables_.clear(); }

 private:
  std::vector<std::vector<RowSummary>> tables_;  // by blocks behind, then by rows behind
};

}  // namespace kav::textdoc
