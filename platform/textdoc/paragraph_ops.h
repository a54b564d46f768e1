#pragma once
// Edits inside one paragraph; positions count from the paragraph's start.

#include <string>
#include <vector>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

// Text as the editing interface takes it: CR LF, CR or LF become line breaks,
// a form feed a page break; other control characters except tab are dropped.
std::vector<Inline> inlinesFromText(const std::u32string& text, const CharFormat& format);

// Inserts `items` at `pos`. Empty fields at `pos` stay in front of the new
// items (the caret stands behind them); a position inside a field's text
// inserts plain text into the field.
void insertAt(Paragraph& p, int pos, std::vector<Inline> items);

// Removes the characters [from, to); fields and objects wholly inside go.
void eraseRange(Paragraph& p, int from, int to);

// Sets bold on the characters [from, to); a field touched is set as a whole.
void setBold(Paragraph& p, int from, int to, bool bold);

// Characters [from, to) as flat text (see positions.h).
std::u32string textRange(const Paragraph& p, int from, int to);

// Formatting that text typed at `pos` takes.
CharFormat formatAt(const Paragraph& p, int pos);

// Joins neighbouring text runs of equal formatting and drops empty runs.
void normalize(Paragraph& p);

}  // namespace kav::textdoc
