#include "platform/textdoc/page_counter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <memory>
#include <utility>
#include <vector>

#include "platform/textdoc/box_cache.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_flow.h"
#include "platform/textdoc/row_summaries.h"
#include "platform/textdoc/saved_page_count.h"

namespace kav::textdoc {

// Pages counted before, and what changed since. Page-count fields are laid
// out with the count they expect, and again with the count that came out
// when its digits differ (layout.cpp); each such pass is kept by the number
// of digits it expected, so that each goes on from where the text changed.
// A header or footer moves the main text only by its height: a pass whose
// headers and footers come out as high as before (and with page fields
// alike) keeps its pages when only they changed.
class PageCounter final : public Editor::DocumentCache {
 public:
  void changedFrom(int part, size_t block, int row) override {
    rows_.clear();
    changedPart(part, block, row);
  }

  void changedRowsFrom(int part, size_t block, int row, size_t blocksBehind, size_t rowsBehind) override {
    if (part != kMainText) {
      changedPart(part, block, row);
      return;
    }
    rows_.changedBefore(blocksBehind, rowsBehind);
    size_t r = row > 0 ? static_cast<size_t>(row) : 0;
    saved_.changedRowsFrom(block, r, rowsBehind);
    for (auto& [digitCount, pass] : passes_) pass.changedFrom(block, r);
  }

  void changedAll() override {
    passes_.clear();
    saved_.changedAll();
    rows_.clear();
    furnitureChanged_ = false;
  }

  int count(const Document& doc) { return layOut(doc).pageCount(); }

  // The passes from now on keep their pages for painting.
  void keepForPainting() {
    if (painting_) return;
    painting_ = true;
    passes_.clear();
    rows_.clear();
  }

  // The pages of the last pass, the one whose count the fields show.
  const DocumentLayout& layOut(const Document& doc) {
    if (furnitureChanged_) {
      furnitureChanged_ = false;
      for (auto& [digitCount, pass] : passes_) {
        if (!pass.layout) continue;
        if (!sameFurniture(doc, *pass.layout)) pass.layout.reset();
        else if (painting_) layOutFurnitureAgain(doc, *pass.layout);
      }
    }
    int assumed = saved_.value(doc);
    Pass* last = nullptr;
    for (int round = 0; round < 3; ++round) {
      last = &passes_[digits(assumed)];
      bool counts = last->layOut(doc, assumed, rows_, painting_);
      const int pages = last->layout->pageCount();
      if (!counts || digits(pages) == digits(assumed)) break;
      assumed = pages;
    }
    return *last->layout;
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

    bool layOut(const Document& doc, int assumed, RowSummaries& rows, bool painting) {
      if (layout && !changed) return counts;
      const FlowCheckpoint* from = nullptr;
      // Pages kept for painting point into the text as it was: an edit
      // lays them out anew.
      if (layout && !painting) {
        // The checkpoints stand in text order: those before the change
        // come first.
        auto after = std::partition_point(checkpoints.begin(), checkpoints.end(), [&](const FlowCheckpoint& c) {
          return c.before(changedBlock, changedRow);
        });
        checkpoints.erase(after, checkpoints.end());
        if (!checkpoints.empty()) from = &checkpoints.back();
      }
      if (!from) {
        layout.reset(new DocumentLayout());
        checkpoints.clear();
        if (painting) {
          // Where each line stands, not the lines: painting lays out the
          // lines of a page as it draws them.
          layout->doc_ = &doc;
          layout->boxes_ = std::make_unique<DocumentLayout::BoxCache>(DocumentLayout::Retention{0, 0});
          layout->placesWhatDrawsNothing_ = false;
        }
      }
      // The flow notes new checkpoints behind the one it starts from.
      FlowCheckpoint start;
      if (from) start = *from;
      changed = false;
      counts = layout->layOutPass(doc, assumed, painting ? nullptr : &checkpoints, from ? &start : nullptr, &rows);
      return counts;
    }
  };

  // Each header and footer that the layout holds comes out of `doc` as high
  // as it is there on the pages it stood on, and shows the page count where
  // it did. One without page fields stood alike on every page; with page
  // fields now, it is laid out as on the first page of each number of
  // digits, as pagination lays it out.
  static bool sameFurniture(const Document& doc, const DocumentLayout& layout) {
    const PageSetup page = usablePage(doc.page);
    DocumentLayout scratch;
    for (const DocumentLayout::Furniture& was : layout.furniture_) {
      if (!doc.findPart(was.part)) return false;
      int pageNumber = was.pageNumber;
      while (true) {
        const DocumentLayout::Furniture now =
            PageFlow::layOutFurniture(doc, page, scratch, was.part, pageNumber, was.assumedPages);
        if (std::abs(now.height - was.height) > kEpsilon || now.countsPages != was.countsPages) return false;
        if (was.numbered || !now.numbered) break;
        pageNumber = pageNumber < 10 ? 10 : pageNumber * 10;
        if (pageNumber > layout.pageCount()) break;
      }
    }
    return true;
  }

  // The headers and footers of pages kept for painting laid out again from
  // the parts as they are now, as pagination lays them out, for pages that
  // stay as they are (sameFurniture).
  static void layOutFurnitureAgain(const Document& doc, DocumentLayout& layout) {
    const PageSetup page = usablePage(doc.page);
    std::vector<DocumentLayout::Furniture> was = std::move(layout.furniture_);
    layout.furniture_.clear();
    layout.boxes_->forgetDrawn();
    std::map<std::tuple<int, int, int>, int> index;
    for (size_t n = 0; n < layout.pages_.size(); ++n) {
      DocumentLayout::PageRecord& record = layout.pages_[n];
      const int pageNumber = static_cast<int>(n) + 1;
      for (int* furniture : {&record.header, &record.footer}) {
        if (*furniture < 0) continue;
        const DocumentLayout::Furniture& old = was[static_cast<size_t>(*furniture)];
        const auto alike = std::make_tuple(old.part, 0, 0);
        const auto numbered = std::make_tuple(old.part, digits(pageNumber), digits(old.assumedPages));
        auto known = index.find(alike);
        if (known == index.end()) known = index.find(numbered);
        if (known == index.end()) {
          layout.furniture_.push_back(
              PageFlow::layOutFurniture(doc, page, layout, old.part, pageNumber, old.assumedPages));
          const int at = static_cast<int>(layout.furniture_.size()) - 1;
          known = index.emplace(layout.furniture_.back().numbered ? numbered : alike, at).first;
        }
        *furniture = known->second;
      }
      if (record.footer >= 0)
        record.footerTop = page.height - page.footerDistance - layout.furniture_[record.footer].height;
    }
  }

  void changedPart(int part, size_t block, int row) {
    if (part != kMainText) {
      // New parts come through changedAll.
      saved_.changedOtherPart();
      furnitureChanged_ = true;
      return;
    }
    size_t r = row > 0 ? static_cast<size_t>(row) : 0;
    saved_.changedFrom(block, r);
    for (auto& [digitCount, pass] : passes_) pass.changedFrom(block, r);
  }

  SavedPageCount saved_;
  std::map<int, Pass> passes_;  // by the digits of the count the fields show
  RowSummaries rows_;           // of the main text's rows, for every pass
  bool furnitureChanged_ = false;  // a header or footer, since the last count
  bool painting_ = false;          // the passes keep their pages for painting
};

namespace {

PageCounter& counterOf(Editor& editor) {
  auto* counter = dynamic_cast<PageCounter*>(editor.cache());
  if (!counter) {
    auto created = std::make_unique<PageCounter>();
    counter = created.get();
    editor.setCache(std::move(created));
  }
  return *counter;
}

}  // namespace

int pageCount(Editor& editor) { return counterOf(editor).count(std::as_const(editor).document()); }

void keepPagesForPainting(Editor& editor) { counterOf(editor).keepForPainting(); }

const DocumentLayout& pageLayout(Editor& editor) {
  PageCounter& counter = counterOf(editor);
  counter.keepForPainting();
  return counter.layOut(std::as_const(editor).document());
}

}  // namespace kav::textdoc
