#pragma once
// What the tender's block renderers share: the document, the number of the
// template's list table, and the window's services during a build.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kav::textdoc {
class Editor;
struct Row;
}

namespace kav::walllists {

class CharacterWidths;

// The window's services that a build uses; each may be left empty.
struct BuildHost {
  // Lets the window's pending events run (it repaints); false when one of
  // them closed the window.
  std::function<bool()> processEvents;
  std::function<void(bool visible)> showProgress;
  std::function<void(int value)> setProgress;
};

// The columns of table `table` of `doc` as the template gives it (the
// cells of its widest row); 0 where `doc` has no such table.
int tableColumns(const textdoc::Editor& doc, int table);

// The blocks insert rows ahead of what they write, as many as the
// manufacturer's data give them, and reach only the first few of them; the
// rest wait below until the list is finished. Where the data's count is
// short and a block reaches behind the list's last row, the table grows:
// the rows it lacks are added, empty and shaped as the rows the last
// insertion gives, so that every text and amount of the block reaches the
// document and the blocks after it begin where they should. Where a list
// keeps its rows ahead aside, the rows below the last one reached leave the
// document after each block and come back when a block reaches them, so that
// inserting a row moves none of the rows that wait: a long list takes the
// same time for each wall. Rows and cells are reached through this table's methods; the
// text component's own calls act at the caret, which a block puts there.
struct TenderTable {
  textdoc::Editor& doc;
  const BuildHost& host;
  int table = 0;  // the list's table

  // The list's table is the template's first marked table, or `listTable`;
  // the template's rows below its first row stay below the list.
  TenderTable(textdoc::Editor& editor, const BuildHost& buildHost);
  TenderTable(textdoc::Editor& editor, const BuildHost& buildHost, int listTable);
  ~TenderTable();  // puts the rows kept aside back
  TenderTable(const TenderTable&) = delete;
  TenderTable& operator=(const TenderTable&) = delete;

  // The columns of the list's table as the template gives it (the cells of
  // its widest row): what a text can be written into.
  int columns() const { return columns_; }

  void keepRowsAheadAside() { keepsRowsAside_ = true; }
  // The list begins in the table's first row: the template's rows below it
  // stay below the list, and the rows a block lacks are added above them.
  // A table of a template the frame loaded knows its rows below
  // (template_tables.h); a document loaded otherwise counts them here, before
  // the list is written.
  void keepTemplateRowsBelow();
  // The template's rows below the list, the table's last.
  int templateRowsBelow() const { return below_; }
  // Puts the rows kept aside back below the table's last row.
  void putRowsBack();

  void caretTo(int row, int column);
  int cellStart(int row, int column);
  // Writes the cell. A text the template's list table has no cell for (a
  // table narrower than the list) is missing (lookup.h): the list being
  // built is refused naming the template, the row and the column. True
  // when the text stands in the cell.
  bool setCell(int row, int column, const std::string& text);
  // Sets the cell's text (a wall's name or number) just so much smaller that each of
  // its words fits its column, not below 6 pt (fitWordsToCell).
  void fitWordsToColumn(int row, int column);
  void setWidth(int row, int column, int twips);
  // The text component's cell attribute (1 width, 8 bottom border).
  void setAttribute(int row, int column, int attribute, int value);
  // Gives rows `first` + 1 to `last` the cell widths of row `first`.
  void copyWidths(int first, int last);
  // Inserts rows below the caret's row when the component allows it (not
  // for a count below 1).
  bool insertRows(int count);
  // Whether the cell was written.
  bool setCellText(int row, int column, const std::string& text);
  // Finds `written` from the caret (options 17: backwards) and sets it in
  // bold; the selection is left on it.
  void emphasise(const std::string& written, int options = 16);
  // Writes the cell and sets its text in bold, found from the cell's start.
  void setBoldCell(int row, int column, const std::string& text);
  // After a block (an article, a wall): the rows below the last one reached
  // leave the document. The pages are counted where something reads the
  // count, once the body is written: no row of a list depends on it.
  void blockWritten();
  // Lets the window's pending events run. False when one of them closed the
  // window: the builder stops at once (and `windowClosed` tells its caller).
  bool processEvents();
  bool windowClosed = false;

 private:
  // Rows up to `row` and a few below it are in the document.
  void reach(int row);
  // Adds the rows up to `row` behind the list's last.
  void grow(int row);
  void setRowsAside();
  int rowCount() const;
  int listRows() const { return rowCount() - below_; }

  int columns_ = 0;
  bool keepsRowsAside_ = false;
  int reached_ = 0;  // the last row a block reached
  int below_ = 0;    // the template's rows below the list
  std::vector<textdoc::Row> aside_;  // the rows behind the table's last, the next one last
  std::unique_ptr<textdoc::Row> inserted_;  // an empty row as the last insertion gives them
  std::unique_ptr<CharacterWidths> widths_;  // the words fitted to their columns, for the whole list
};

}  // namespace kav::walllists
