#pragma once
// What a document's tables show, read the way the list tests look at them:
// how many rows a table has, whether a cell is bold, and whether the
// one-line texts of a table stand on one line of their cells.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kav::textdoc {
class Editor;
struct Document;
struct Paragraph;
struct Table;
}  // namespace kav::textdoc

namespace kav::textdoc::test {

// Calls `visit` with every paragraph of every table cell of the document, in
// every part: its table, row and column (from 0) and the cell's room for
// text (the cell's width less the row's gaps).
using CellParagraphVisit =
    std::function<void(const Table& table, std::size_t row, std::size_t column, double room, const Paragraph& p)>;
void forEachCellParagraph(const Document& doc, const CellParagraphVisit& visit);

// The rows of table `table` (0 when the document has no such table).
int tableRows(const Editor& doc, int table);

// The rows of table `table` that show a text, in their order, each as its
// cells' texts joined by " | ": what a reader finds in the list, whatever
// empty rows stand between.
std::vector<std::string> filledRows(const Editor& doc, int table);

// Whether every character of the cell's text is bold (false for a cell
// without text).
bool cellIsBold(const Editor& doc, int table, int row, int column);

// One line per one-line text of the table (a number, an amount, a label:
// a paragraph of text alone) that the layout breaks onto a second line of its
// cell, naming its row, column and the cell's text; one line when the
// document has no such table. Paragraphs that `mayBreak` chooses are passed
// over.
std::vector<std::string> textsBrokenInTheirCells(const Editor& doc, int table,
                                                 const std::function<bool(const Paragraph&)>& mayBreak = {});

}  // namespace kav::textdoc::test
