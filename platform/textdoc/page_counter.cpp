#include "platform/textdoc/page_counter.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_flow.h"

namespace kav::textdoc {

// Pages counted before, and what changed since.
class PageCounter final : public Editor::DocumentCache {
 public:
  void changedFrom(int part, size_t block, int row) override {
    if (part != kMainText) {
      changedAll();
      return;
    }
    size_t r = row > 0 ? static_cast<size_t>(row) : 0;
    if (!changed_ || block < changedBlock_ || (block == changedBlock_ && r < changedRow_)) {
      changedBlock_ = block;
      changedRow_ = r;
    }
    changed_ = true;
  }

  void changedAll() override {
    layout_.reset();
    checkpoints_.clear();
  }

  int count(const Document& doc) {
    // Fields that show the page count decide how the pages are laid out;
    // the checkpoints hold for the count they were laid out with.
    int assumed = savedPageCount(doc);
    if (layout_ && assumed != assumed_) changedAll();
    if (layout_ && !changed_) return layout_->pageCount();
    const FlowCheckpoint* from = nullptr;
    if (layout_) {
      auto after = std::find_if(checkpoints_.begin(), checkpoints_.end(), [&](const FlowCheckpoint& c) {
        return !c.before(changedBlock_, changedRow_);
      });
      checkpoints_.erase(after, checkpoints_.end());
      if (!checkpoints_.empty()) from = &checkpoints_.back();
    }
    if (!from) {
      layout_.reset(new DocumentLayout());
      checkpoints_.clear();
    }
    // The flow notes new checkpoints behind the one it starts from.
    FlowCheckpoint start;
    if (from) start = *from;
    changed_ = false;
    assumed_ = assumed;
    bool reusable = layout_->layOut(doc, assumed, &checkpoints_, from ? &start : nullptr);
    int pages = layout_->pageCount();
    if (!reusable) changedAll();
    return pages;
  }

 private:
  std::unique_ptr<DocumentLayout> layout_;  // the pages counted last, when they still hold
  std::vector<FlowCheckpoint> checkpoints_;
  int assumed_ = 0;
  bool changed_ = false;
  size_t changedBlock_ = 0, changedRow_ = 0;  // the first change since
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
