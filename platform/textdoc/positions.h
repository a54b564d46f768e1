#pragma once
// Character positions within a part: which paragraph holds a position, where a
// cell starts, and the part's text with one character per position.

#include <string>
#include <vector>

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

// Every paragraph of the part in text order, cells included.
std::vector<ParagraphRef> paragraphsOf(Part& part);
// The paragraphs that hold a character of [from, to), their ends included.
std::vector<ParagraphRef> paragraphsOverlapping(Part& part, int from, int to);

// The paragraph whose characters (its end included) hold `pos`; a position
// past the end of the part gives the last paragraph.
ParagraphRef paragraphAt(Part& part, int pos);

// Position of the first character of a cell (row and cell 0-based); -1 when
// the part does not hold the table or the cell does not exist.
int cellStartIn(const Part& part, const Table& table, int row, int cell);

// One character per position: line break '\n', page break '\f', pictures
// kObject, paragraph and cell ends kParagraphEnd; fields give their text.
std::u32string flatText(const Part& part);

}  // namespace kav::textdoc
