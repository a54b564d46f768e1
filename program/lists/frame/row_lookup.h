#pragma once
// A row of a table, found by its key, and the columns a list reads of it,
// each as the list uses it (read_use.h): each column's answer is found or
// missing (lookup.h), and every missing answer is noted with the list being
// built (list_refusal.h), so the list is refused naming the table, the key
// and the column; a layout hint is never missing. The row is the first of
// its query's result, read through the table server; while a build keeps
// its rows (first_row.h) it is opened once per build.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program/lists/frame/lookup.h"
#include "program/lists/frame/read_use.h"

namespace kav::walllists {

class FirstRow;

struct RowKey {
  std::string database;   // the file
  std::string table;      // as the query names it
  std::string keyColumn;  // the column the row is found by
  std::string keyName;    // how the user knows the key: "Artikel", "Wandtyp", "ID"
  std::string keyValue;   // "138"
  // The query whose first row is the row; empty: every column of the table's
  // rows with that key, in ID order.
  std::string query;
  bool priceList = false;  // the database is the project's price list
  // Told after the key where the user finds it ("Eintrag 1 der Wandliste").
  std::string keyNote;
  // Further columns the query finds its row by.
  std::vector<std::string> moreKeyColumns;
};

// The row of `table` in the dialog database whose `keyColumn` is `value`,
// its key known to the user as `keyName` ("Artikel").
RowKey dialogRow(const std::string& table, const std::string& keyColumn, const std::string& keyName, int32_t value);
// The row of table Preise of the project's price list whose `keyColumn` is
// `value`.
RowKey priceListRow(const std::string& keyColumn, const std::string& keyName, int32_t value);

// Where `column` of `key`'s row is, as a missing answer names it.
LookupPlace rowPlace(const RowKey& key, const std::string& column);
// Why the query of `key`'s row could not be opened, for `column`: the
// database, the table, or a column the query names; notes nothing.
Missing unopenedRow(const RowKey& key, const std::string& column);

class RowLookup {
 public:
  explicit RowLookup(RowKey key);
  ~RowLookup();
  RowLookup(const RowLookup&) = delete;
  RowLookup& operator=(const RowLookup&) = delete;

  // Whether the row is there; notes nothing (for a row that may be absent).
  bool exists();
  // Whether the query opened, with or without a row; notes nothing.
  bool opened() const;

  // A text column, trimmed, printed as it stands: an empty text (NULL) is
  // the text "".
  Lookup<std::string> text(const std::string& column);
  // A name the list prints for the row (an article's): a text, trimmed,
  // missing when it is empty, for a line without a name names nothing.
  Lookup<std::string> name(const std::string& column);
  // A text as `text` reads it, where an empty text is read as the text of
  // column `instead` of the row (a tender's long text as the article's
  // name); missing when that is empty too: the row has no text to print.
  Lookup<std::string> textOr(const std::string& column, const std::string& instead);
  // A price column's text, for the price rule to judge (price_rule.h): an
  // empty cell is a price on request where `onRequest`, else no price.
  Lookup<std::string> priceText(const std::string& column, bool onRequest);
  // A number the list prints as the server gives its text (a heat
  // exchanger's dimensions): "" for an empty cell, else a number from 0 up
  // to kLargestMeasure; any other is missing.
  Lookup<std::string> measureText(const std::string& column);
  // A number column as the list `use`s it: wholly a finite number (an
  // empty cell, NULL or a text that is no number is missing).
  Lookup<double> number(const std::string& column, ReadUse use);
  // A number from 0 up to `largest` (a time, a quantity).
  Lookup<double> quantity(const std::string& column, ReadUse use, double largest);
  // A whole number from 0 up within 32 bits (a key, a count).
  Lookup<int32_t> whole(const std::string& column, ReadUse use);
  // A whole number from 0 up to `largest`, where an empty cell reads
  // `missing` as the list reads it (a packing unit none gives: single
  // pieces; one beyond the counts' bound is missing).
  Lookup<int32_t> whole(const std::string& column, ReadUse use, int32_t missing, int32_t largest);
  // A layout hint: a whole number from `lowest` to `highest`; an empty
  // cell, a text that is none or a number out of that range reads
  // `missing`, the list's default, and a missing row or column too.
  int32_t hint(const std::string& column, int32_t missing, int32_t lowest, int32_t highest);
  // A text the list reads for its length alone, a layout hint (where a
  // template's own word ends): "" where the row or column is missing.
  std::string textHint(const std::string& column);
  // A yes/no hint: any number but 0 is yes; an empty cell or a text that
  // is no number reads `missing`.
  bool flagHint(const std::string& column, bool missing);

  // The server's reading of a number column whose text was found, for the
  // price rule to judge (price_rule.h); 0 where there is none.
  double serverReal(const std::string& column);

  // The place of `column` as a missing answer names it.
  LookupPlace place(const std::string& column) const;

 private:
  // The row's missing answer for `column` (the table, the row or the
  // column), noted; none when the column is there.
  bool missingColumn(const std::string& column, Missing& out);
  template <class T>
  Lookup<T> miss(Missing m);
  // The cell's text, noting nothing of its use.
  Lookup<std::string> cellText(const std::string& column);
  // The cell's value as it is stored, for a refusal to quote: the server
  // gives a real number rounded to a few decimals ("100.00" for 99.999),
  // which the regional settings show whole instead ("99,999"); any other
  // text as the server gives it.
  std::string storedText(const std::string& column);
  Lookup<double> numberOf(const std::string& column, double lowest, double largest);
  Lookup<int32_t> wholeOf(const std::string& column, int32_t largest = std::numeric_limits<int32_t>::max());
  void noteUse(const std::string& column, ReadUse use, std::optional<std::string> missingReads = std::nullopt) const;

  RowKey key_;
  std::unique_ptr<FirstRow> row_;
};

}  // namespace kav::walllists
