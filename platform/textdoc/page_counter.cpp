#include "platform/textdoc/page_counter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_flow.h"

namespace kav::textdoc {

namespace {

// The value the page-count fields were saved with (savedPageCount), kept as
// the text changes: the figures of the main text's blocks (of a table's rows,
// each with those above it) before the first change are kept, the rest read
// again; the other parts are read again after any change of theirs.
class SavedPageCount {
 public:
  void changedFrom(size_t block, size_t row) {
    if (block >= blocks_.size()) return;
    blocks_.resize(block + 1);
    std::vector<int>& rows = blocks_.back();
    if (rows.empty() || row == 0) blocks_.pop_back();
    else if (row < rows.size()) rows.resize(row);
  }
  void changedAll() {
    blocks_.clear();
    others_ = 0;
  }

  int value(const Document& doc) {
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
    if (blocks_.size() > main->blocks.size()) blocks_.resize(main->blocks.size());
    for (size_t i = 0; i < main->blocks.size(); ++i) {
      const Block& b = main->blocks[i];
      if (i == blocks_.size()) blocks_.emplace_back();
      std::vector<int>& figures = blocks_[i];  // a paragraph's one figure, or each row's with those above
      if (const auto* p = std::get_if<Paragraph>(&b)) {
        if (figures.empty()) figures.push_back(savedPageCount(*p));
      } else {
        const std::vector<Row>& rows = std::get<Table>(b).rows;
        if (figures.size() > rows.size()) figures.resize(rows.size());
        for (size_t r = figures.size(); r < rows.size(); ++r)
          figures.push_back(std::max(r > 0 ? figures[r - 1] : 1, savedPageCount(rows[r])));
      }
      if (!figures.empty()) best = std::max(best, figures.back());
    }
    return best;
  }

 private:
  std::vector<std::vector<int>> blocks_;  // the main text's blocks read since the last change
  int others_ = 0;                        // 0: to be read
};

}  // namespace

// Pages counted before, and what changed since. Page-count fields are laid
// out with the count they expect, and again with the count that came out
// when its digits differ (layout.cpp); each such pass is kept by the number
// of digits it expected, so that each goes on from where the text changed.
class PageCounter final : public Editor::DocumentCache {
 public:
  void changedFrom(int part, size_t block, int row) override {
    if (part != kMainText) {
      changedAll();
      return;
    }
    size_t r = row > 0 ? static_cast<size_t>(row) : 0;
    saved_.changedFrom(block, r);
    for (auto& [digitCount, pass] : passes_) pass.changedFrom(block, r);
  }

  void changedAll() override {
    passes_.clear();
    saved_.changedAll();
  }

  int count(const Document& doc) {
    int assumed = saved_.value(doc);
    int pages = 0;
    for (int round = 0; round < 3; ++round) {
      Pass& pass = passes_[digits(assumed)];
      bool counts = pass.layOut(doc, assumed);
      pages = pass.layout->pageCount();
      if (!counts || digits(pages) == digits(assumed)) break;
      assumed = pages;
    }
    return pages;
  }

 private:
  // The pages laid out with page-count fields showing a number of some
  // digits, where the flow stood at the start of each page, and the first
  // change since.
  struct Pass {
    std::unique_ptr<DocumentLayout> layout;
    std::vector<FlowCheckpoint> checkpoints;
    bool counts = false;
    bool changed = false;
    size_t changedBlock = 0, changedRow = 0;

    void changedFrom(size_t block, size_t row) {
      if (!changed || block < changedBlock || (block == changedBlock && row < changedRow)) {
        changedBlock = block;
        changedRow = row;
      }
      changed = true;
    }

    bool layOut(const Document& doc, int assumed) {
      if (layout && !changed) return counts;
      const FlowCheckpoint* from = nullptr;
      if (layout) {
        auto after = std::find_if(checkpoints.begin(), checkpoints.end(), [&](const FlowCheckpoint& c) {
          return !c.before(changedBlock, changedRow);
        });
        checkpoints.erase(after, checkpoints.end());
        if (!checkpoints.empty()) from = &checkpoints.back();
      }
      if (!from) {
        layout.reset(new DocumentLayout());
        checkpoints.clear();
      }
      // The flow notes new checkpoints behind the one it starts from.
      FlowCheckpoint start;
      if (from) start = *from;
      changed = false;
      counts = layout->layOutPass(doc, assumed, &checkpoints, from ? &start : nullptr);
      return counts;
    }
  };

  SavedPageCount saved_;
  std::map<int, Pass> passes_;  // by the digits of the count the fields show
};

int pageCount(Editor& editor) {
  auto* counter = dynamic_cast<PageCounter*>(editor.cache());
  if (!counter) {
    auto created = std::make_unique<PageCounter>();
    counter = created.get();
    editor.setCache(std::move(created));
  }
  return counter->count(std::as_const(editor).document());
}

}  // namespace kav::textdoc
