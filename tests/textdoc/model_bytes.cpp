/*
 * Estimates how many bytes a Document model occupies in memory, starting from sizeof(Document) and
 * adding each heap block reached through fonts, colours, parts, paragraphs, tables and pictures. A
 * Counter accumulates the total, and its pointer sets ensure that pictures, tab lists and cell
 * paragraph lists shared between blocks are counted once.
 */
#include "tests/textdoc/model_bytes.h"

#include <set>

namespace kav::textdoc::test {

namespace {

// A heap block's own bookkeeping.
constexpr size_t kPerAllocation = 16;
// A shared list's counts ahead of its elements.
constexpr size_t kSharedListHeader = 16;

template <typename T>
size_t listBytes(const std::vector<T>& list) {
  // An unallocated list costs nothing; for example, capacity 4 of an 8-byte type gives 4*8+16 =
  // 48.
  return list.capacity() == 0 ? 0 : list.capacity() * sizeof(T) + kPerAllocation;
}

template <typename Char>
size_t textBytes(const std::basic_string<Char>& text) {
  // Short texts live in the string itself.
  constexpr size_t kInPlace = 15 / sizeof(Char);
  // The in-place limit is 15 chars, or 7 for a 2-byte Char; a char text of capacity 20 gives
  // (20+1)*1+16 = 37, the +1 being the terminator.
  return text.capacity() <= kInPlace ? 0 : (text.capacity() + 1) * sizeof(Char) + kPerAllocation;
}

class Counter {
 public:
  size_t bytes = 0;

  void paragraph(const Paragraph& p) {
    bytes += listBytes(p.inlines);
    // The tab list is identified by its first element's address, so paragraphs sharing one list
    // pay for it once.
    if (!p.format.tabs.empty() && tabStops_.insert(p.format.tabs.begin()).second)
      bytes += p.format.tabs.size() * sizeof(TabStop) + sizeof(std::vector<TabStop>) + 2 * kPerAllocation;
    for (const Inline& in : p.inlines) {
      bytes += textBytes(in.text);
      if (in.picture && pictures_.insert(in.picture.get()).second)
        bytes += sizeof(Picture) + kPerAllocation + textBytes(in.picture->data);
    }
  }

  void table(const Table& t) {
    bytes += listBytes(t.rows);
    for (const Row& row : t.rows) {
      bytes += listBytes(row.cells);
      for (const Cell& cell : row.cells) {
        // Cells that share their paragraphs hold them once.
        if (cell.paragraphs.capacity() == 0 || !cellParagraphs_.insert(cell.paragraphs.data()).second) continue;
        bytes += kSharedListHeader + cell.paragraphs.capacity() * sizeof(Paragraph) + kPerAllocation;
        for (const Paragraph& p : cell.paragraphs) paragraph(p);
      }
    }
  }

 private:
  std::set<const Picture*> pictures_;
  std::set<const TabStop*> tabStops_;
  std::set<const Paragraph*> cellParagraphs_;
};

}  // namespace

size_t modelBytes(const Document& doc) {
  Counter count;
  count.bytes = sizeof(Document) + listBytes(doc.fonts) + listBytes(doc.colours);
  for (const Font& font : doc.fonts) count.bytes += textBytes(font.name) + textBytes(font.family);
  for (const auto& [code, part] : doc.parts) {
    count.bytes += sizeof(Part) + 3 * sizeof(void*) + kPerAllocation + listBytes(part.blocks);  // a map node
    for (const Block& block : part.blocks) {
      // Any block that is not a Paragraph is read as a Table.
      if (const auto* p = std::get_if<Paragraph>(&block)) count.paragraph(*p);
      else count.table(std::get<Table>(block));
    }
  }
  return count.bytes;
}

}  // namespace kav::textdoc::test
