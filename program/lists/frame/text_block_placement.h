#pragma once
// The text blocks of a product in a document's product table: the rows of
// a print-text table (DruckATexte), read into the print-text record and
// placed row by row. The
// first block opens the product with its quantity and order number and
// makes room in the table; the next blocks fill further rows or join the
// row above; the last block closes it. The heat-exchanger documents and the
// KELVARO tender place their blocks alike and differ in the settings below.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program/lists/frame/text_blocks.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {
struct TenderTable;
}

namespace kav::documents {

// Whether the current price database can be opened (its row ID 1); when it
// cannot, the list being built notes that its price list cannot be read.
bool priceDatabaseAvailable();

// Column widths in twips, columns 1 to 7; 0 leaves a column alone.
using WidthSet = std::array<int, 7>;

struct PlacementRules {
  int rowStep = 1;  // rows from one text row to the next
  std::string orderLabel;  // before the order number
  // Rows inserted for a first block that starts the table (row 1): its
  // Zeilenanzahl less `rowsBelowCount` when that is positive, else
  // `startRows`.
  int rowsBelowCount = 0;
  int startRows = 8;
  // A first block further down without Zeilenanzahl: rows inserted, and
  // whether the row counter moves on by one step (none: nothing happens).
  std::optional<std::pair<int, bool>> laterRows;
  // Types written beside the text row above (else a new text row); with
  // `onlyTypeTwoOpensRows` a middle row of any other column of the table
  // (the quantity's, the prices') writes nothing. A Typ that names no
  // column of the table is refused wherever a row's Typ is read
  // (textColumn).
  std::vector<int32_t> joinAbove;
  bool onlyTypeTwoOpensRows = false;
  bool boldMiddleRows = false;
  WidthSet lastRowWidths{}, plainWidths{}, newWidths{};
  std::optional<WidthSet> typeThreeWidths;  // a joining Typ 3 with new widths
  // A product of one block opens like a first block (room, quantity and
  // order number, its text below), so that it never writes into the rows
  // of the product before it; else the block is placed as a last block.
  bool singleBlockOpens = false;
};

// Where a product's blocks begin and what its first row says.
struct ProductOpening {
  std::string quantity;  // as written before " Stck."
  std::string orderNumber;
};

struct Placed {
  int blocks = 0;          // rows read (0: no text, nothing written)
  int16_t row = 0;         // the row counter after the last block
  int16_t productRow = 0;  // the row of quantity and order number (0: none)
};

// Reads the rows of `query` (ordered by ID) from the dialog database and
// places them from `startRow` (0 counts as 1). A product without a row, or a
// row without a usable value of a column the placing reads, is missing
// (lookup.h), noted naming `columns.block` and the column.
Placed placeTextBlocks(walllists::TenderTable& table, const std::string& query,
                       const walllists::TextBlockColumns& columns, int16_t startRow, const PlacementRules& rules,
                       const ProductOpening& opening);

// Writes `text` into a cell and sets it in bold when `bold`; a text the
// template's table has no cell for refuses the list (TenderTable::setCell).
void writeCell(walllists::TenderTable& table, int row, int column, const std::string& text, bool bold = false);
void setWidths(walllists::TenderTable& table, int row, const WidthSet& widths);

}  // namespace kav::documents
