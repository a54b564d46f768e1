#pragma once
// Writes the document model as RTF: every part in its header/footer group,
// tables with each row's widths and borders, fields and pictures, so that
// reading the text back gives the same model, and so that word processors
// show it as our layout does: a form feed in a table cell breaks the page
// behind its row, a picture is declared at the size it is shown, a field is
// set in its own type. What only we need goes into our own \*\kav... groups.

#include <string>

namespace kav::textdoc {

struct Document;

std::string writeRtf(const Document& doc);

}  // namespace kav::textdoc
