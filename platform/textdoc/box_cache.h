#pragma once
// The paragraph boxes a layout keeps for painting: those that pagination laid
// out, up to a fixed number and a fixed size in memory (so that a document of
// some pages is laid out once; paragraphs that read alike share one), and
// those of the page being painted and of the page before it (a paragraph may
// run on).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/textdoc/layout.h"
#include "platform/textdoc/paragraph_box.h"

namespace kav::textdoc {

class DocumentLayout::BoxCache {
 public:
  // A kept box laid out for a paragraph whose fingerprint is `key` and that
  // `same(source paragraph, width)` accepts; nullptr when there is none.
  template <class Same>
  const ParagraphBox* find(uint64_t key, Same&& same) const {
    auto [from, to] = byContent_.equal_range(key);
    for (auto it = from; it != to; ++it)
      if (same(*it->second.source, it->second.width)) return it->second.box;
    return nullptr;
  }

  // Keeps a box that pagination laid out while there is room; the box kept,
  // or nullptr.
  const ParagraphBox* keep(uint64_t key, const Paragraph& source, double width, std::unique_ptr<ParagraphBox> box) {
    const long long bytes = bytesOf(*box);
    if (kept_.size() >= static_cast<size_t>(kRetainedBoxes) || box->lineSlots().size() > kRetainedLines ||
        keptBytes_ + bytes > kRetainedBytes)
      return nullptr;
    keptBytes_ += bytes;
    kept_.push_back(std::move(box));
    byContent_.emplace(key, Laid{&source, width, kept_.back().get()});
    return kept_.back().get();
  }

  // The box of lines that no kept box serves.
  const ParagraphBox& get(const Document& doc, const PlacedLines& l, const PageNumbers& numbers) {
    Key key{l.paragraph, l.width, l.startPos, numbers};
    auto it = current_.find(key);
    if (it != current_.end()) return *it->second;
    auto old = previous_.find(key);
    std::unique_ptr<ParagraphBox> box;
    if (old != previous_.end()) {
      box = std::move(old->second);
      previous_.erase(old);
    } else {
      box = std::make_unique<ParagraphBox>(doc, *l.paragraph, l.width, numbers, l.startPos);
    }
    return *current_.emplace(key, std::move(box)).first->second;
  }
  void turnPage() {
    previous_ = std::move(current_);
    current_.clear();
  }
  int size() const { return static_cast<int>(kept_.size() + current_.size() + previous_.size()); }
  long long keptBytes() const { return keptBytes_; }

  // What a box holds, about: the shaped glyphs of its text (Qt keeps them for
  // drawing), its lines and slots.
  static long long bytesOf(const ParagraphBox& box) {
    return 1024 + 64LL * box.length() + 160LL * static_cast<long long>(box.lineSlots().size());
  }

 private:
  static constexpr size_t kRetainedLines = 1000;  // a longer paragraph is laid out again when painted
  struct Laid {
    const Paragraph* source;
    double width;
    const ParagraphBox* box;
  };
  struct Key {
    const Paragraph* paragraph;
    double width;
    int startPos;
    PageNumbers numbers;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = reinterpret_cast<uintptr_t>(k.paragraph) * 0x9E3779B97F4A7C15ull;
      h ^= (static_cast<uint64_t>(k.startPos) << 20) ^ static_cast<uint64_t>(k.numbers.page);
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  using Boxes = std::unordered_map<Key, std::unique_ptr<ParagraphBox>, KeyHash>;
  std::vector<std::unique_ptr<ParagraphBox>> kept_;
  long long keptBytes_ = 0;
  std::unordered_multimap<uint64_t, Laid> byContent_;
  Boxes current_, previous_;
};

}  // namespace kav::textdoc
