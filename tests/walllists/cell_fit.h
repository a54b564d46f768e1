#pragma once
// What a document's tables show of their texts: a word, or an amount with
// its currency, wider than its cell's room for text is broken by the layout.

#include <string>
#include <vector>

namespace kav::textdoc {
struct Document;
}

namespace kav::walllists::testing {

// One line per word of a table cell that is wider than the cell's width less
// the row's gaps, measured with the font the layout draws it with; with
// `amountsOnly` only the amounts (with their currency, when one follows).
std::vector<std::string> wordsWiderThanTheirCells(const textdoc::Document& doc, bool amountsOnly = false);

}  // namespace kav::walllists::testing
