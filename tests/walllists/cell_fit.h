#pragma once
// What a document's tables show of their texts: a word, or an amount with
// its currency, wider than its cell's room for text is broken by the layout;
// a dimension or an amount that the layout breaks onto a second line of its
// cell reads as two values.

#include <string>
#include <vector>

namespace kav::textdoc {
struct Document;
}

namespace kav::walllists::testing {

// One line per word of a table cell that is wider than the cell's width less
// the row's gaps, measured with the font the layout draws it with; a word is
// what the layout keeps on one line (it may break after a hyphen). With
// `amountsOnly` only the amounts (with their currency, when one follows).
std::vector<std::string> wordsWiderThanTheirCells(const textdoc::Document& doc, bool amountsOnly = false);

// One line per paragraph of a table cell that is a dimension ("1200 x 1150
// mm") or an amount or quantity with its unit ("1.386,82", "8,63 EUR",
// "5,85 m") and that the text component lays out on more than one line of
// its cell.
std::vector<std::string> numbersBrokenInTheirCells(const textdoc::Document& doc);

// One line per bold paragraph of a table cell (a column heading, a group or
// sum label: a paragraph whose every letter is bold) that the text component
// lays out on more than one line of its cell.
std::vector<std::string> headingsBrokenInTheirCells(const textdoc::Document& doc);

}  // namespace kav::walllists::testing
