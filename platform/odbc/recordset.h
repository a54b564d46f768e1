#pragma once
// A result on a connection, kept as the driver's own snapshot of it (a
// static cursor): rows are reached by number (first, last, next, previous,
// absolute); every column is read as text (reals in their shortest form),
// binary columns as their bytes.
//
// A result whose rows are, provably, records of one table can also be
// changed: its statement is a plain select of that table (see
// plain_select.h; a table opened by name is one), the catalogue names the
// table a table and every selected name a column of it (a column the table
// computes itself is shown, never written), the data source runs
// transactions, and its rows can be told apart. Rows are added, and the
// current row updated or deleted, by statements on that table whose values
// travel as parameters.
// A row is found by what the database guarantees is one row, fixed when
// the rows are read: the driver's row identifier (SQLite's row number)
// where the table has one, shown by the result (SQLite's INTEGER PRIMARY
// KEY, never one declared DESC), read in the same read as the rows (a
// whole table in the order of its numbers: the first and the last number,
// or each row's), or read with each row as a column the result does not
// show; else a key whose values the row shows, none of them NULL, each of
// a type the table holds as it is shown (whole numbers, texts). A result
// whose rows none of these tells apart is read only. Each write is a
// transaction of its own (Transaction, odbc_handles.h): the row at its
// place is checked to hold every value as the driver gave it out (SQLite
// compares its own text of each value; other databases' rows are read
// again), so that a row changed since it was read changes nothing and is
// told as such; then one statement writes it at its place, committed only
// when exactly one row changed, and an updated row is read back. A new row
// is added in a transaction committed only when the table took it, and
// found again, in it, by the identifier the database gave it.
// The result keeps its rows and their order through every change: an
// updated or new row shows the record as written (a new one joins the end,
// the position staying), and a deleted row is gone, the position lying
// between rows so that next() reaches the row that followed it.
//
// A recordset must not outlive its connection; closing the connection closes it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/status.h"
#include "platform/odbc/connection.h"

namespace kav::odbc {

struct Column {
  std::string name;
  // The ODBC SQL type number; date, time and time stamp carry their ODBC 2
  // numbers (9, 10, 11) as applications written for ODBC 2 know them.
  int sqlType = 0;
  uint64_t size = 0;  // the column size the driver reports
  int decimals = 0;
  bool nullable = true;
  // The type the column is declared with, as the driver names it
  // ("CURRENCY"); empty where it names none.
  std::string typeName;
};

// Why the recordset itself did not write a row, as lastCause() gives it.
inline constexpr const char* kRowPassedOver =
    "the database changed no row: a rule or a trigger of the table passed over the write";
inline constexpr const char* kRowNotPlaced = "the row cannot be told apart from the other rows of its table";
inline constexpr const char* kValueNotWhole =
    "the row holds a value otherwise than the driver gives it out (a text holding a zero byte)";

class Recordset {
 public:
  explicit Recordset(Connection& connection);
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // The caller's own statement, run as given.
  Status open(std::string_view sql);
  // All rows of a table or view named by the catalogue (checked, then
  // quoted); the rows of a view are not written.
  Status openTable(std::string_view table);
  void close();
  bool isOpen() const;
  const std::string& lastError() const;

  const std::vector<Column>& columns() const;
  // Exact name first, then ignoring letter case.
  std::optional<int> columnIndex(std::string_view name) const;

  // Rows are counted from 1. A move that finds no row returns false and
  // leaves the position before the first or after the last row.
  bool first();
  bool last();
  bool next();
  bool previous();
  bool move(long row);
  bool hasRow() const;
  bool isBeforeFirst() const;
  bool isAfterLast() const;
  long rowNumber() const;  // 0 before the first row
  long rowCount() const;

  // The current row's value as text (UTF-8 as the driver gives it; a value
  // longer than 65,536 bytes is cut at a character boundary); nullopt for
  // NULL and when there is no current row.
  std::optional<std::string> value(int column) const;

  // Whether rows may be added, changed and deleted.
  bool canChange() const;
  // Whether a column's values may be written: the result can be changed,
  // and the column is a stored column of its table.
  bool writable(int column) const;
  // Whether the database numbers a column of new rows itself when it is
  // left out: the table's one key column as the database numbers it (an
  // "INTEGER" key of SQLite) or one the driver says it numbers.
  bool numberedByDatabase(int column) const;
  // The cause of the last failure in the driver's own words ("UNIQUE
  // constraint failed: T.Nr"), one of the causes below, else as
  // lastError() says it.
  const std::string& lastCause() const;

  // Why a write of the current row did not go ahead, when the table is the reason.
  enum class Conflict {
    None,
    Changed,  // the row no longer holds what the result shows (it shows what it holds now)
    Deleted,  // the row is gone from the table
  };

  // Column index → new value (nullopt: NULL). Columns not given keep their value.
  using Values = std::vector<std::pair<int, Parameter>>;
  Status addRow(const Values& values);
  Status updateRow(const Values& values, Conflict* conflict = nullptr);
  Status deleteRow(Conflict* conflict = nullptr);
  // The table that addRow/updateRow/deleteRow change; empty when the result cannot be changed.
  const std::string& table() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kav::odbc
