#pragma once
// Figures that stand on one line of their cell. A list's amounts and
// quantities take the type of the template's text beside them; a figure too
// wide for its fixed column (the templates fix the widths) is set smaller,
// half a point at a time, just so far that the text component lays it out
// on one line of its cell, and it keeps the baseline it had in its own type.
// No figure is set below 6 pt, the smallest type a reader reads: one that
// is wider than its cell even there (hours with many decimals) is set in it
// and breaks over lines of its cell, whole; so does an amount of money too
// wide for its column even in 6 pt (tens of millions in the tender's unit
// price column).
// Everything is measured by the text component's own layout, so what fits
// here is what the window, the printout and the PDF show.

#include <string>

namespace kav::textdoc {
class Editor;
struct Document;
struct Paragraph;
}  // namespace kav::textdoc

namespace kav::walllists {

class CharacterWidths;

// A figure: a number with digit grouping and decimals in either locale's
// marks ("1.234,56", "1,234.56", "-3"), or numbers joined by " x " (a
// dimension), with at most one short unit or currency behind it ("EUR",
// "mm", "h"), blanks or no-break spaces between. Blanks around it count not.
bool isFigure(const std::u32string& text);

// A figure printed as an amount of money is: one number with two decimals
// ("4.790,46", "-12,50 EUR", "1,234.56"), at most a currency or unit behind
// it.
bool isAmount(const std::u32string& text);

// Sets paragraph `p` (text alone) of a cell smaller when the layout would
// break it over lines `room` twips wide: the largest size, down to 6 pt,
// at which it takes one line, or 6 pt, where it then takes more lines.
// True when it was set smaller; a paragraph that fits, or that is in 6 pt
// or less already, is left as it is.
bool fitOnOneLine(const textdoc::Document& doc, textdoc::Paragraph& p, double room);

// Sets paragraph `p` (text alone, in one type) of a cell, a wall's name or number,
// just so much smaller that its widest word takes one line `room` twips
// wide, not below 6 pt; the text breaks between its words, and keeps the
// baseline it had in its own type. True when it was set smaller. The words
// are measured by `widths`, which a list keeps for its document.
bool fitWordsToCell(const textdoc::Document& doc, textdoc::Paragraph& p, double room, CharacterWidths& widths);

// fitOnOneLine for every figure of every table cell of the editor's
// document (a cell paragraph that is a figure alone); returns how many were
// set smaller. A document whose figures all fit is left untouched.
int fitFiguresToCells(textdoc::Editor& editor);

}  // namespace kav::walllists
