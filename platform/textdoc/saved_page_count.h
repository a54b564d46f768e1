#pragma once
// The value the page-count fields of an editor's document were saved with
// (savedPageCount in page_flow.h), kept as the text changes, for the page
// count (page_counter.h). Of a table in the main text it keeps the figures of
// the rows above the first change (each with those above it) and of the rows
// behind the change's end (each with those below it), and reads only the
// rows in between again; the other parts are read again after any change of
// theirs.

#include <cstddef>
#include <vector>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

class SavedPageCount {
 public:
  // The main text changed from block `block` (row `row` of the table there) on.
  void changedFrom(size_t block, size_t row);
  // The same, and the change ended with the table's last `rowsBehind` rows
  // and the blocks behind it as they were.
  void changedRowsFrom(size_t block, size_t row, size_t rowsBehind);
  void changedAll() {
    blocks_.clear();
    others_ = 0;
  }
  // A header or footer changed.
  void changedOtherPart() { others_ = 0; }
  int value(const Document& doc);

 private:
  // A paragraph's one figure in `ahead`; of a table, each row's with those
  // above it, from the first row down, and with those below it, from the
  // last row up.
  struct Figures {
    std::vector<int> ahead, behind;
  };
  int tableValue(Figures& figures, const std::vector<Row>& rows);

  std::vector<Figures> blocks_;  // the main text's blocks read since the last change
  int others_ = 0;               // 0: to be read
};

}  // namespace kav::textdoc
