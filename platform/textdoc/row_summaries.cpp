/*
 * Stores row summaries in nested lists indexed from the part's end, growing them on demand and
 * cutting them when earlier rows change.
 */
#include "platform/textdoc/row_summaries.h"

namespace kav::textdoc {

void RowSummaries::keep(size_t blocksBehind, size_t rowsBehind, const RowSummary& summary) {
  // Lists are grown to reach the index; entries created along the way stay unknown, so find skips
  // them.
  if (blocksBehind >= tables_.size()) tables_.resize(blocksBehind + 1);
  std::vector<RowSummary>& rows = tables_[blocksBehind];
  if (rowsBehind >= rows.size()) rows.resize(rowsBehind + 1);
  rows[rowsBehind] = summary;
  rows[rowsBehind].known = true;
}

void RowSummaries::changedBefore(size_t blocksBehind, size_t rowsBehind) {
  // Keeps only the last rowsBehind rows: rowsBehind 3 keeps indices 0 to 2 and drops the table's
  // other summaries.
  if (blocksBehind < tables_.size() && rowsBehind < tables_[blocksBehind].size())
    tables_[blocksBehind].resize(rowsBehind);
}

}  // namespace kav::textdoc
