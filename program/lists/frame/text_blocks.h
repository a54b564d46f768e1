#pragma once
// The print-text blocks of the dialog database. A block is the set of rows
// that a text table holds for one article (or product), in the order of the
// query; each row is a piece of text with the column it goes to and how it
// is placed. Every text renderer of the program reads the rows one by one
// into the one record PrintTextRow and writes the row from there.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// A column whose value every row of a block must give, for what the list
// writes of it: a text, a yes/no number, a whole number from 0 up, or a
// whole number of either sign (a count of rows whose rules read one below 1
// as none given).
struct RequiredColumn {
  const char* name;
  enum Kind { Text, Flag, Whole, Integer } kind;
};

// Which columns a text table has beyond the common ones, and which the list
// cannot do without: a block without a row, or a row without a usable value
// of a required column, is missing (lookup.h), noted with the list being
// built naming the table, the block's key and the column as `block` names
// them (row_lookup.h; its query is the one read).
struct TextBlockColumns {
  bool bottomBorder = true;       // ZellenRahmenbreiteUnten (the article tables)
  bool newWidthFromIsTab = false; // bNeueBreite is not reset and takes IsTab (the KELVARO table)
  std::vector<RequiredColumn> required;
  RowKey block;
};

struct TextBlockReader {
  // Runs before row i is read (the renderers clear their selection here).
  std::function<void(int i)> prepare;
  // Runs with row i of n in printTextRow().
  std::function<void(int i, int n)> row;
};

// Reads the rows of `query` from the dialog database. Returns the number of
// rows; 0 when there is no block (no handle, a failing query, no row). The
// handle is closed and given back on every path.
int readTextBlock(const std::string& query, const TextBlockReader& reader, const TextBlockColumns& columns = {});
// An article's block, with the columns `required` its list needs.
int readTextBlock(TextBlockTable table, int32_t articleId, const TextBlockReader& reader,
                  const std::vector<RequiredColumn>& required = {});

}  // namespace kav::walllists
