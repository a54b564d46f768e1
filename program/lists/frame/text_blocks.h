#pragma once
// The print-text blocks of the dialog database. A block is the set of rows
// that a text table holds for one article (or product), in the order of the
// query; each row is a piece of text with the column it goes to and how it
// is placed. Every text renderer of the program reads the rows one by one
// into the one record PrintTextRow and writes the row from there.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "program/lists/frame/read_use.h"
#include "program/lists/frame/row_lookup.h"

namespace kav::walllists {

// One row of a text table. The record is not cleared between rows or
// blocks: a column the table does not have keeps the value read before.
struct PrintTextRow {
  int32_t Typ = 0;  // the column of the document table the text goes to
  std::string Text;  // "~" marks a line break
  std::string Schriftart;
  int32_t Groesse = 0;
  bool Fett = false;
  bool Kursiv = false;
  bool Unterstrichen = false;
  int16_t ZellenRahmenbreiteUnten = 0;  // bottom border of the row's cells
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  double ZeilenAbstand = 0;
  bool IsTab = false;  // true: beside the text before; false: starts the next row
  int32_t Winkel = 0;
  int32_t BackColor = 0;
  int32_t TextColor = 0;
  bool Transparent = false;
  int16_t Zeilenanzahl = 0;  // first row of a block: the table rows the block takes
  bool bNeueBreite = false;
};

// The program-wide record (tests reset it).
PrintTextRow& printTextRow();
void resetPrintTextRow();

// The article lists' four text tables.
enum class TextBlockTable {
  DruckMTexteKurz,  // material list
  DruckATexteKurz,  // tender, short texts
  DruckATexteLang,  // tender, long texts
  DruckKTexteKurz,  // calculation
};
const char* tableName(TextBlockTable table);
// "SELECT * FROM <table> WHERE ArtikelID = <id> ORDER by ID".
std::string textBlockQuery(TextBlockTable table, int32_t articleId);

// Where a row stands in its block; a renderer reads a row by its place.
enum class BlockPlace { First, Middle, Last, Only };
BlockPlace blockPlace(int i, int n);

// What a renderer does with a column of a row (read_use.h). A printed Typ
// (the column its text goes to) must be a whole number from 0 up to
// `highest` (the list table's columns), a printed Text is any text of a
// column that is there; a hint reads
// `missing` where its cell is empty or holds no whole number from `lowest`
// to `highest` (a flag: no number; any number but 0 is yes). A column the
// renderer does not name at a place is unused there: read into the record
// as it stands, and checked for nothing.
struct ColumnUse {
  const char* name;
  ReadUse use;
  int32_t missing = 0;
  int32_t lowest = std::numeric_limits<int32_t>::min();
  int32_t highest = std::numeric_limits<int32_t>::max();
  // A printed number that names a column of the list's table, `lowest` to
  // `highest`: any other names none.
  bool namesColumn = false;
};
// A row's Typ where a renderer writes the row's text into the column it
// names: one of the `columns` columns of the list's table (0: a table whose
// columns are not known, bounded from 1 only). A Typ that names no column
// (0, one beyond the table's, 65538) is missing in every edition alike,
// naming the text table, the row by its ID and the column Typ: its text
// would reach no cell.
ColumnUse textColumn(int32_t columns);
// The columns a renderer reads of the row at a place.
using BlockUses = std::function<std::vector<ColumnUse>(BlockPlace)>;

// Which columns a text table has beyond the common ones, and what the list
// reads of each row: a block without a row, or a row without a usable value
// of a printed column, is missing (lookup.h), noted with the list being
// built naming the table, the block's key and the column as `block` names
// them (row_lookup.h; its query is the one read).
struct TextBlockColumns {
  bool bottomBorder = true;       // ZellenRahmenbreiteUnten (the article tables)
  bool newWidthFromIsTab = false; // bNeueBreite is not reset and takes IsTab (the KELVARO table)
  // The block is what a list names its article by: its first row is the
  // line that names it (the title, the description), and a block whose
  // first row holds no text names nothing and is missing.
  bool names = false;
  BlockUses uses;
  RowKey block;
};

struct TextBlockReader {
  // Runs before row i is read (the renderers clear their selection here).
  std::function<void(int i)> prepare;
  // Runs with row i of n in printTextRow().
  std::function<void(int i, int n)> row;
};

// Reads the rows of `query` from the dialog database. Returns the number of
// rows; 0 when there is no block (no handle, a failing query, no row) or a
// row lacks a printed value. The handle is closed and given back on every
// path.
int readTextBlock(const std::string& query, const TextBlockReader& reader, const TextBlockColumns& columns);
// An article's block, read as `uses` says; one whose first row holds no
// text is missing.
int readTextBlock(TextBlockTable table, int32_t articleId, const TextBlockReader& reader, const BlockUses& uses);

}  // namespace kav::walllists
