#pragma once
// Inside the ODBC recordset (recordset.h), shared by its files and by no one
// else: the recordset's state (Recordset::Impl), what it knows of a result's
// columns and of the table behind them, and the few helpers more than one of
// its files uses.
//   recordset.cpp         the public methods
//   recordset_plan.cpp    what makes a result writable
//   recordset_cursor.cpp  reading the rows of the driver's snapshot
//   recordset_place.cpp   finding one row in its table, and writing it there

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/odbc/connect_string.h"
#include "platform/odbc/odbc_handles.h"
#include "platform/odbc/recordset.h"

namespace kav::odbc {

using Row = std::vector<std::optional<std::string>>;

// A row identifier not known (yet).
constexpr int64_t kUnknown = INT64_MIN;

// How a column's values are compared where the database itself compares
// them (drivers of other databases than SQLite): as texts the database
// converts to the column's type, as integers, as reals (within the rounding
// of the value read), as bytes, or, for a column declared without a type
// that holds values of every kind, as the text read or the number or the
// bytes it prints.
enum class Compare : uint8_t { Text, Integer, Real, Bytes, Untyped };

// A column of the table whose records the rows are, as its catalogue has it.
struct StoredColumn {
  std::string name;
  SQLSMALLINT type = SQL_VARCHAR;
  std::string typeName;  // empty: declared without a type
};

// A column of the result: how it is read, and, in a result that can be
// changed, what it is in the table.
struct ResultColumn {
  std::string label;
  SQLSMALLINT driverType = 0;
  SQLULEN size = 0;
  bool bytes = false;  // read as bytes, not text
  bool bound = false;  // in the row buffer, else read in pieces
  size_t offset = 0;
  size_t capacity = 0;
  bool numbered = false;  // the driver says the database numbers it
  int stored = -1;        // the stored column it shows; -1: one that is not written (computed by the table)
  std::string quotedName;  // how statements name what it shows
  std::string typeName;    // its stored column's declared type
  Compare compare = Compare::Text;
  // Read through kav_shown (shown_value.h): its place among the shown
  // reals of the record; -1 for a column read as it is.
  int exactAt = -1;
};

// A condition and the values its "?" stand for.
struct Condition {
  std::vector<Argument> arguments;
  // Adds the term its parts make.
  template <typename... Parts>
  void add(const Parts&... parts) {
    clause_.append(clause_.empty() ? " WHERE " : " AND ");
    (clause_.append(parts), ...);
  }
  bool empty() const { return clause_.empty(); }
  // " WHERE a AND b", empty without terms.
  const std::string& clause() const { return clause_; }

 private:
  std::string clause_;
};

// A key of the table that the result shows: for each of its stored
// columns, the result column that shows it.
struct Key {
  std::vector<int> shownAt;
};

// How the rows of a result that can be changed are told apart, fixed when
// they are read: by the row identifier a column shows, by the identifiers
// of a whole table read in the order of its rows (SQLite: both in the order
// of the row numbers, in one snapshot), by the identifier read with each
// row as a column the result does not show, or, in a table without
// identifiers, by a key the result shows.
enum class Identity : uint8_t { Shown, Numbered, Hidden, Key };

// Where a row is in the table: its row identifier, else the values of a key.
struct Place {
  int64_t rowid = kUnknown;
  Condition key;
};

// What makes a result writable, found before it is run.
struct WritePlan {
  std::string table;
  std::string quotedTable;
  std::vector<StoredColumn> stored;
  std::vector<int> primaryKey;      // stored columns
  std::vector<int> shownStored;     // per column of the result, its stored column or -1
  std::vector<std::string> quoted;  // per column of the result, how statements name it
  std::vector<Key> keys;
  std::string rowid;  // the row identifier as statements name it; "" when the table has none
  int rowidShownAt = -1;
  int rowidColumn = -1;  // the stored column that is the row identifier (SQLite's INTEGER PRIMARY KEY), when shown
  // The row identifier is the table's own key (SQLite's INTEGER PRIMARY
  // KEY, shown or not): a row found at it is the record of that key.
  bool rowidIsKey = false;
  // SQLite: the stored columns the result does not show, as one text of
  // their values in their storage form (see Recordset::Impl::record); empty
  // when the result shows them all.
  std::string record;
  // The record as the query of the rows reads it, without the reals of the
  // columns read through kav_shown (shownList), which are put together
  // from their values; empty where no column of it is read. Where it is
  // only the reals of shown columns that the driver's 15 digits do not
  // hold, it reads NULL (recordReadsNull) for the empty record of most
  // rows, which costs the driver least.
  std::string recordRead;
  bool recordReadsNull = false;
  // The select list that reads the result's columns of numbers through
  // kav_shown, and for each column of the result its place among them
  // (-1: read as it is); empty where the statement's own list is read.
  std::string shownList;
  std::vector<int> shownExactAt;
  size_t shownReals = 0;
  Identity identity = Identity::Key;
  size_t startOfList = 0;
  size_t endOfList = 0;
  size_t endOfTable = 0;
};

struct Recordset::Impl {
  explicit Impl(Connection& c) : connection(c) {}

  Connection& connection;
  bool open = false;
  Statement cursor;  // the driver's snapshot
  std::string statement;
  std::string table;
  std::string quotedTable;
  std::vector<StoredColumn> stored;
  std::vector<Column> columns;
  std::vector<ResultColumn> result;
  // What finds a row of a result that can be changed (see Identity).
  Identity identity = Identity::Key;
  std::vector<Key> keys;
  std::string rowid;
  int rowidShownAt = -1;
  int rowidColumn = -1;
  bool rowidIsKey = false;
  // The record each row was read as beyond what it shows: the values of
  // the stored columns the result does not show, read with the row as one
  // more column (SQLite), so that a row is written only where its table
  // still holds the whole record read. Empty: the result shows every one.
  // A row's values (Row) then hold it after the columns shown.
  std::string record;
  // Numbered: the identifier of the driver's first row, the others'
  // following it, or, where the numbers have gaps, each driver row's (from 1).
  int64_t firstRowid = kUnknown;
  std::vector<int64_t> rowids;
  // Hidden: the identifier of the driver's row in the buffer.
  int64_t loadedRowid = kUnknown;
  // The record of the driver's row in the buffer (see `record`).
  std::optional<std::string> loadedRecord;
  // A column of the record is read with each row, and a NULL read there is
  // the empty record (see WritePlan::recordRead); the shown reals of the
  // record read through kav_shown (ResultColumn::exactAt).
  bool recordColumn = false;
  bool recordReadsNull = false;
  size_t shownReals = 0;
  // The row identifiers of the rows added (kUnknown: found by their key).
  std::vector<int64_t> addedRowids;
  // One buffer for the row the cursor stands on; the values of columns not
  // bound to it, or longer than their room, as read for that row.
  std::vector<char> rowBuffer;
  std::vector<SQLLEN> indicators;
  std::vector<std::optional<std::string>> pieces;
  std::vector<char> pieceRead;
  long driverRows = 0;
  long fetched = 0;  // the driver's row in the buffer, 0 none
  // The result's rows: the driver's in its order less those deleted, then
  // those added; rows written since hold the records as written.
  std::vector<long> deleted;  // sorted
  std::map<long, Row> changed;
  std::vector<Row> added;
  long row = 0;
  bool between = false;  // after a delete: between row - 1 and row
  std::string error;
  std::string cause;

  Connection::Impl& link() { return *connection.impl_; }

  Status fail(const std::string& message) {
    error = maskPasswords(message);
    cause = error;
    return Status::error(error);
  }
  Status failOn(const std::string& context, SQLHSTMT statement) {
    Status failed = fail(context + ": " + link().diagnostics(SQL_HANDLE_STMT, statement));
    cause = link().driverMessage(SQL_HANDLE_STMT, statement);
    return failed;
  }
  Status failFrom(const Status& s) {
    error = s.message();
    cause = link().cause;
    return Status::error(error);
  }
  // A refusal whose cause is one of the recordset's own (recordset.h).
  Status refuse(const char* why) {
    fail(std::string(why) + " (table \"" + table + "\")");
    cause = why;
    return Status::error(error);
  }

  std::optional<std::string> quoted(const std::string& name) { return connection.quoteIdentifier(name); }

  // Opening: the statement is prepared and its columns described, what
  // makes it writable planned, and it is run, with the row identifier
  // joined to its columns where the rows are told apart by it.
  Status prepare(const std::string& sql);
  Status describe(SQLSMALLINT count);
  std::optional<WritePlan> planWrites(const std::string& sql);
  std::vector<StoredColumn> catalogueColumns(const std::string& name);
  std::vector<std::string> keyNames(const std::string& name);
  // The driver's row identifier of the table: the name of a column of its
  // own (SQLite's row number), or the names of stored columns; none when it
  // names neither.
  void rowIdentifier(const std::string& name, std::string* own, std::vector<std::string>* columns);
  // Whether SQLite's one-column primary key of `table` is its row number:
  // the one key SQLite keeps without an index of its own.
  bool keyIsRowNumber(const std::string& name);
  Status execute(std::optional<WritePlan> plan);
  void adopt(WritePlan plan);
  Status bindColumns();
  Status countRows();
  // The numbers of the table's rows in their order, in the snapshot the
  // rows were read in (Numbered).
  Status numberRows();
  // The first row of a statement of whole numbers (kUnknown for NULL).
  std::optional<std::vector<int64_t>> integers(const std::string& sql, const std::vector<Argument>& arguments);

  // Rows.
  // The values a row holds: those of the columns shown, then its record
  // where the result does not show every stored column.
  size_t rowWidth() const { return result.size() + (record.empty() ? 0 : 1); }
  long shownDriverRows() const { return driverRows - static_cast<long>(deleted.size()); }
  long count() const { return shownDriverRows() + static_cast<long>(added.size()); }
  // The driver's row at position `p` of the result (0 for an added row).
  long driverRowAt(long p) const {
    if (p > shownDriverRows()) return 0;
    long r = p;
    for (long d : deleted) {
      if (d > r) break;
      ++r;
    }
    return r;
  }
  // The row the result holds itself at `p`, or nullptr for one the driver holds.
  const Row* ownRow(long p) const {
    if (p > shownDriverRows()) return &added[static_cast<size_t>(p - shownDriverRows() - 1)];
    auto it = changed.find(driverRowAt(p));
    return it == changed.end() ? nullptr : &it->second;
  }
  Row* ownRow(long p) { return const_cast<Row*>(std::as_const(*this).ownRow(p)); }
  bool fetch(long target);
  // Puts the driver's row `driverRow` into the row buffer.
  bool load(long driverRow);
  Status readPiece(SQLHSTMT statement, const ResultColumn& column, SQLUSMALLINT number,
                   std::optional<std::string>* out);
  void takeShownReals();
  std::optional<std::string> bufferValue(size_t column) const;
  Row bufferRow() const;
  Row currentRow() const;
  void replaceCurrent(Row values);

  // Writing.
  Argument written(size_t column, const std::optional<std::string>& value) const;
  // The value as a condition finds exactly it, where the column's type tells
  // how the database holds it: a whole number in a column of whole
  // numbers, a text in a text column; nullopt for any other.
  std::optional<Argument> exactly(const ResultColumn& column, const std::optional<std::string>& value) const;
  // Conditions that every row showing `value` meets (and few others).
  void compare(Condition* condition, const ResultColumn& column, const std::optional<std::string>& value);
  void compareTyped(Condition* condition, const ResultColumn& column, const std::optional<std::string>& value);
  // The key's values in `values` as a condition; nullopt where one is not
  // held as a key can be found by (NULL, or of another kind than its column's).
  std::optional<Condition> keyCondition(const Key& key, const Row& values) const;
  Condition where(const Place& place);
  // The identifier of the row at `position` where it is not shown
  // (Numbered, Hidden, or a row added); kUnknown where there is none.
  int64_t identifierAt(long position);
  // Where the current row, shown as `values`, is in the table.
  Status locate(const Row& values, Place* place);
  // The rows that `condition` finds, at most `limit`, as the result shows
  // them, with their row identifiers when the table has them.
  Status selectRows(const Condition& condition, size_t limit, std::vector<Row>* found,
                    std::vector<int64_t>* identifiers);
  // Whether the row at `at` still holds every column as read in `values`
  // (`found`: the row there where it was read again to tell).
  Status holdsAsRead(const Condition& at, const Row& values, bool* held, std::vector<Row>* found);
  // Writes the current row, shown as `values`, by `write` (UPDATE … SET …,
  // DELETE FROM …) with its `arguments`, at its place and only where the
  // row there still holds `values`, in a transaction committed when exactly
  // one row changed; `written` then holds the record as written, read from
  // `after` in the same transaction. Else why not.
  Status writeAt(const Place& place, const Row& values, const std::string& write, std::vector<Argument> arguments,
                 Conflict* conflict, const Place* after = nullptr, Row* written = nullptr);
  // Whether the row found at the place of a row read as `read`, holding
  // `now`, is that record changed rather than another one in its place (a
  // row identifier SQLite gave again, or renumbered by VACUUM): its place
  // is a key of the table (the row identifier that is its INTEGER PRIMARY
  // KEY, or the key it was found by), or it holds a key the result shows,
  // none of it NULL, as read.
  bool sameRecord(const Place& place, const Row& read, const Row& now) const;
};

namespace detail {

inline std::string printed(double v) {
  char buffer[32];
  auto [last, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, error == std::errc() ? last : buffer);
}

// An integer as a database prints it: no sign but "-", no leading zero, no blank.
inline bool isPrintedInteger(std::string_view text) {
  std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
  if (digits.empty() || (digits[0] == '0' && (digits.size() > 1 || digits.size() < text.size()))) return false;
  int64_t value = 0;
  return std::from_chars(text.data(), text.data() + text.size(), value).ptr == text.data() + text.size();
}

inline Compare compareOf(const ResultColumn& column, const StoredColumn& stored) {
  if (stored.typeName.empty()) return Compare::Untyped;
  if (column.bytes || isBinaryType(stored.type)) return Compare::Bytes;
  if (isRealType(stored.type)) return Compare::Real;
  if (isIntegerType(stored.type)) return Compare::Integer;
  return Compare::Text;
}

}  // namespace detail

}  // namespace kav::odbc
