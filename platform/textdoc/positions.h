#pragma once
// Character positions within a part: its paragraphs with their positions, and
// its text with one character per position (position_index.h finds the
// paragraph that holds a position).

#include <functional>
#include <string>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

// Characters that stand for positions without text of their own.
inline constexpr char32_t kParagraphEnd = U'\u2029';
inline constexpr char32_t kObject = U'\uFFFC';

struct ParagraphRef {
  Paragraph* para = nullptr;
  int start = 0;              // position of its first character
  size_t block = 0;           // index of the top-level block
  Table* table = nullptr;     // the table when the paragraph is in a cell
  int row = -1, cell = -1;    // 0-based
  size_t indexInCell = 0;
};

// Where a position lies: its paragraph, the block that holds it, and the
// table's row and cell when it stands in one; nothing is taken for change.
struct Place {
  bool found = false;
  int start = 0;              // position of the paragraph's first character
  size_t block = 0;
  int row = -1, cell = -1;    // 0-based; -1 outside a table
  size_t indexInCell = 0;
  bool inTable() const { return row >= 0; }
};

// Calls `fn` for every paragraph of the part in text order, cells included.
void forEachParagraph(const Part& part, const std::function<void(const Paragraph&)>& fn);
// The part's first paragraph in text order, cells included, that `wanted`
// chooses, taken for change (para null when there is none): the
// paragraphs passed over stay as they are, shared where a cell shares them.
ParagraphRef firstParagraph(Part& part, const std::function<bool(const Paragraph&)>& wanted);
// One character per position: line break '\n', page break '\f', pictures
// kObject, paragraph and cell ends kParagraphEnd; fields give their text.
std::u32string flatText(const Part& part);
// The paragraph's part of it, its end included, appended to `out`.
void appendFlatText(const Paragraph& p, std::u32string& out);

}  // namespace kav::textdoc
