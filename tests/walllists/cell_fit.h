#pragma once
// What a document's tables show of their texts: a word, or an amount with
// its currency, wider than its cell's room for text is broken by the layout;
// a dimension or an amount that the layout breaks onto a second line of its
// cell reads as two values.

#include <string>
#include <vector>

namespace kav::textdoc {
struct Document;
struct Paragraph;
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
// its cell, unless it is set in 6 pt already (the list frame breaks a figure
// that is wider than its cell even there).
std::vector<std::string> numbersBrokenInTheirCells(const textdoc::Document& doc);

// Whether a cell paragraph is a figure set in 6 pt or smaller: one that the
// list frame may break over lines of its cell.
bool figureInTheSmallestType(const textdoc::Paragraph& p);

// One line per bold paragraph of a table cell (a column heading, a group or
// sum label: a paragraph whose every letter is bold) that the text component
// lays out on more than one line of its cell.
std::vector<std::string> headingsBrokenInTheirCells(const textdoc::Document& doc);

// One line per amount in the columns `columns` of table `table` (a cell
// paragraph that is an amount, with the currency that follows it) that would
// take more than one line of its cell if it were `widest` ("99.999.999,99"):
// the room that a money column leaves for the largest amount a list prints,
// in the amount's own font; with `fittedByTheFrame` in the type the list
// frame sets it in when its own type does not fit.
std::vector<std::string> amountsWithoutRoomFor(const textdoc::Document& doc, int table, const std::vector<int>& columns,
                                               const std::string& widest, bool fittedByTheFrame = false);

// One line per figure of table `table` (a cell paragraph that is a number
// with either locale's marks, or a dimension, with at most a unit or currency
// behind it, as the list frame tells figures) whose type is not that of the
// text beside it: the largest type of the row's texts (a paragraph with a
// letter that is no figure), or, in a row of figures alone, of the nearest
// row above that has such a text. With `fittedWhereTooWide` a figure may be
// smaller where the type beside it would break it over lines of its cell,
// but only just (half a point larger breaks it too), and never below 6 pt.
// (Its name says amounts: they were the figures it looked at first.)
std::vector<std::string> amountsNotInTheTypeBesideThem(const textdoc::Document& doc, int table,
                                                       bool fittedWhereTooWide = false);

// One line per cell of table `table` in `columns` (from 1) that holds text
// and does not stand under its heading: its left or right edge lies more
// than 20 twips from that of the same column of the first row of the table
// before it (the template's headings).
std::vector<std::string> cellsOffTheirHeadings(const textdoc::Document& doc, int table,
                                               const std::vector<int>& columns);

}  // namespace kav::walllists::testing
