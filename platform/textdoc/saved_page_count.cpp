/*
 * Keeps the largest savedPageCount of the document so that value() reads again only what a change
 * touched. changedFrom and changedRowsFrom trim the cached figures of the main text's blocks, and
 * value fills in what is missing and adds the figure of the other parts. others_ holds that
 * figure, 0 meaning it must be read again. A table keeps running maxima from its first row down
 * (ahead) and from its last row up (behind).
 */
#include "platform/textdoc/saved_page_count.h"

#include <algorithm>
#include <variant>

#include "platform/textdoc/page_flow.h"

namespace kav::textdoc {

void SavedPageCount::changedFrom(size_t block, size_t row) {
  if (block >= blocks_.size()) return;
  // Blocks behind the changed one are dropped; with no figures read yet, or a change from row 0,
  // this block is dropped too.
  blocks_.resize(block + 1);
  Figures& f = blocks_.back();
  if (f.ahead.empty() || row == 0) {
    blocks_.pop_back();
    return;
  }
  // Rows above `row` keep their running maxima; the ones from below are dropped, since everything
  // below changed as well.
  if (row < f.ahead.size()) f.ahead.resize(row);
  f.behind.clear();
}

void SavedPageCount::changedRowsFrom(size_t block, size_t row, size_t rowsBehind) {
  if (block >= blocks_.size()) return;
  Figures& f = blocks_[block];
  // Unlike changedFrom, the blocks behind and the last `rowsBehind` maxima from below stay as they
  // are.
  if (row < f.ahead.size()) f.ahead.resize(row);
  if (rowsBehind < f.behind.size()) f.behind.resize(rowsBehind);
}

int SavedPageCount::value(const Document& doc) {
  if (others_ == 0) {
    others_ = 1;
    for (const auto& [code, part] : doc.parts) {
      if (code == kMainText) continue;
      for (const Block& b : part.blocks) {
        if (const auto* p = std::get_if<Paragraph>(&b)) others_ = std::max(others_, savedPageCount(*p));
        else
          for (const Row& r : std::get<Table>(b).rows) others_ = std::max(others_, savedPageCount(r));
      }
    }
  }
  int best = others_;
  const Part* main = doc.findPart(kMainText);
  if (!main) return best;
  // A main text that lost blocks drops their figures; blocks not yet read get empty figures, which
  // are filled below.
  if (blocks_.size() > main->blocks.size()) blocks_.resize(main->blocks.size());
  for (size_t i = 0; i < main->blocks.size(); ++i) {
    const Block& b = main->blocks[i];
    if (i == blocks_.size()) blocks_.emplace_back();
    Figures& figures = blocks_[i];
    if (const auto* p = std::get_if<Paragraph>(&b)) {
      if (figures.ahead.empty()) figures.ahead.push_back(savedPageCount(*p));
      best = std::max(best, figures.ahead.back());
    } else {
      best = std::max(best, tableValue(figures, std::get<Table>(b).rows));
    }
  }
  return best;
}

int SavedPageCount::tableValue(Figures& f, const std::vector<Row>& rows) {
  const size_t n = rows.size();
  if (f.ahead.size() > n) f.ahead.resize(n);
  if (f.behind.size() > n) f.behind.resize(n);
  // The rows read neither from above nor from below (after a change, those
  // it touched) are read and added to both, so that the next change keeps
  // what lies above it and what lies behind it.
  const size_t from = f.ahead.size(), to = std::max(from, n - f.behind.size());
  // With 5 rows, 2 ahead and 1 behind, rows 2 and 3 are read; ahead then covers rows 0 to 3 and
  // behind rows 2 to 4, so together they cover every row. If the two already overlap, nothing is
  // read.
  std::vector<int> read;
  read.reserve(to - from);
  for (size_t r = from; r < to; ++r) read.push_back(savedPageCount(rows[r]));
  for (int figure : read) f.ahead.push_back(std::max(f.ahead.empty() ? 1 : f.ahead.back(), figure));
  // Pushed from the bottom up, so that each new behind entry also takes in the rows below it.
  for (size_t k = read.size(); k > 0; --k)
    f.behind.push_back(std::max(f.behind.empty() ? 1 : f.behind.back(), read[k - 1]));
  int best = 1;
  if (!f.ahead.empty()) best = std::max(best, f.ahead.back());
  if (!f.behind.empty()) best = std::max(best, f.behind.back());
  return best;
}

}  // namespace kav::textdoc
