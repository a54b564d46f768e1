#pragma once
// What a layout keeps of the paragraphs that pagination laid out, so that
// painting need not lay them out again (paragraphs that read alike share
// it): their boxes, up to a fixed number and a fixed size in memory, and of
// the paragraphs beyond those the glyphs of their lines, up to a larger size
// (a few bytes a glyph, where a box holds some dozens a character). Besides,
// the boxes of the page being painted and of the page before it (a paragraph
// may run on) that nothing kept serves. While a layout keeps boxes for
// painting, a picture too large for the decoded pictures' keep stays decoded
// as long as it is the last one that large drawn (decoded_pictures.h).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/textdoc/decoded_pictures.h"
#include "platform/textdoc/glyph_store.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/line_glyphs.h"
#include "platform/textdoc/paragraph_box.h"

namespace kav::textdoc {

class DocumentLayout::BoxCache {
 public:
  explicit BoxCache(const Retention& limits) : limits_(limits) {}

  // What is kept of a laid-out paragraph: its line slots, and its box or
  // the glyphs of its lines.
  struct Kept {
    const LineSlot* lineSlots = nullptr;
    size_t slotCount = 0;
    const ParagraphBox* box = nullptr;
    const LineGlyphs* glyphs = nullptr;
    explicit operator bool() const { return lineSlots != nullptr; }
  };

  // What is kept of a paragraph whose fingerprint is `key` and that
  // `same(source paragraph, width)` accepts; nothing when there is none.
  template <class Same>
  Kept find(uint64_t key, Same&& same) const {
    auto [from, to] = byContent_.equal_range(key);
    for (auto it = from; it != to; ++it)
      if (same(*it->second.source, it->second.width)) return it->second.kept;
    return {};
  }

  // Keeps a box that pagination laid out while there is room for it, else
  // the glyphs of its lines while there is room for them; what it kept.
  Kept keep(uint64_t key, const Paragraph& source, double width, std::unique_ptr<ParagraphBox> box) {
    Kept kept;
    const std::vector<LineSlot>& lineSlots = box->lineSlots();
    const long long bytes = bytesOf(*box);
    if (kept_.size() < static_cast<size_t>(kRetainedBoxes) && lineSlots.size() <= kRetainedLines &&
        keptBytes_ + bytes <= limits_.boxBytes) {
      keptBytes_ += bytes;
      kept_.push_back(std::move(box));
      kept = Kept{lineSlots.data(), lineSlots.size(), kept_.back().get(), nullptr};
    } else {
      const long long room = limits_.glyphBytes - store_.bytes() - kEntryBytes -
                             static_cast<long long>(GlyphStore::roomFor<LineSlot>(lineSlots.size()));
      const LineGlyphs* glyphs = room > 0 ? box->glyphs(fonts_, store_, room) : nullptr;
      if (!glyphs) return {};
      kept = Kept{store_.copy(lineSlots.data(), lineSlots.size()), lineSlots.size(), nullptr, glyphs};
    }
    byContent_.emplace(key, Laid{&source, width, kept});
    return kept;
  }

  // The box of lines that nothing kept serves.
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
  // The boxes drawn lately go: the paragraphs they were laid out of changed.
  void forgetDrawn() {
    current_.clear();
    previous_.clear();
  }
  // Whether it keeps anything of what pagination laid out.
  bool keepsLaidOut() const { return limits_.boxBytes > 0 || limits_.glyphBytes > 0; }
  int size() const { return static_cast<int>(kept_.size() + current_.size() + previous_.size()); }
  long long keptBytes() const { return keptBytes_; }
  long long glyphBytes() const { return store_.bytes(); }
  // The fonts of the glyphs kept.
  const LineGlyphs::Fonts& fonts() const { return fonts_; }

  // What a box holds, about: the shaped glyphs of its text (Qt keeps them for
  // drawing), its lines and slots.
  static long long bytesOf(const ParagraphBox& box) {
    return 1024 + 64LL * box.length() + 160LL * static_cast<long long>(box.lineSlots().size());
  }

 private:
  static constexpr size_t kRetainedLines = 1000;  // a longer paragraph has no box kept
  static constexpr long long kEntryBytes = 96;     // an entry by fingerprint
  struct Laid {
    const Paragraph* source;
    double width;
    Kept kept;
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
  Retention limits_;
  LargePictureKept largePicture_;
  std::vector<std::unique_ptr<ParagraphBox>> kept_;
  long long keptBytes_ = 0;
  GlyphStore store_;  // the glyphs kept and their line slots
  LineGlyphs::Fonts fonts_;
  std::unordered_multimap<uint64_t, Laid> byContent_;
  Boxes current_, previous_;
};

}  // namespace kav::textdoc
