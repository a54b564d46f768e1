#include "platform/odbc/recordset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "platform/base/textcase.h"
#include "platform/odbc/connect_string.h"
#include "platform/odbc/odbc_handles.h"
#include "platform/odbc/plain_select.h"

namespace kav::odbc {

namespace {

constexpr size_t kLongestValue = 65536;
// A column whose values fit this many bytes is bound to the row buffer;
// longer ones, and values longer than their column says, are read in pieces.
constexpr size_t kLongestBound = 4096;
constexpr size_t kPiece = 8192;

int odbc2Type(SQLSMALLINT type) {
  switch (type) {
    case SQL_TYPE_DATE: return SQL_DATE;
    case SQL_TYPE_TIME: return SQL_TIME;
    case SQL_TYPE_TIMESTAMP: return SQL_TIMESTAMP;
    default: return type;
  }
}

// The longest prefix of `bytes` that does not end inside a UTF-8 character.
size_t wholeCharacters(const char* bytes, size_t length) {
  size_t lead = length;
  while (lead > 0 && length - lead < 4 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) return length;
  unsigned char c = static_cast<unsigned char>(bytes[lead - 1]);
  size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return length - (lead - 1) >= need ? length : lead - 1;
}

std::string printed(double v) {
  char buffer[32];
  auto [last, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, error == std::errc() ? last : buffer);
}

// A driver may hand out a real rounded to fewer digits than it holds (the
// SQLite driver gives 15): a real is found again by every number that
// rounds to the value read, as texts of the bounds; nullopt for a text that
// is no number.
std::optional<std::pair<std::string, std::string>> realRange(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  // Half a unit of the 15th significant digit, and a little more for the
  // rounding of the value read itself.
  const double magnitude = value == 0 ? 0 : std::floor(std::log10(std::fabs(value)));
  const double half = value == 0 ? 0 : 0.5000001 * std::pow(10.0, magnitude - 14);
  return std::make_pair(printed(value - half), printed(value + half));
}

// An integer as a database prints it: no sign but "-", no leading zero, no blank.
bool isPrintedInteger(std::string_view text) {
  std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
  if (digits.empty() || (digits[0] == '0' && (digits.size() > 1 || digits.size() < text.size()))) return false;
  int64_t value = 0;
  return std::from_chars(text.data(), text.data() + text.size(), value).ptr == text.data() + text.size();
}

// The bytes of a blob as the SQLite driver prints it in a text (X'00FF41').
std::optional<std::string> printedBlob(std::string_view text) {
  if (text.size() < 3 || (text[0] != 'X' && text[0] != 'x') || text[1] != '\'' || text.back() != '\'' ||
      (text.size() - 3) % 2 != 0)
    return std::nullopt;
  std::string bytes;
  for (size_t i = 2; i + 1 < text.size(); i += 2) {
    unsigned value = 0;
    auto [at, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (ec != std::errc() || at != text.data() + i + 2) return std::nullopt;
    bytes += static_cast<char>(value);
  }
  return bytes;
}


bool isCharacterType(SQLSMALLINT type) {
  return type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_LONGVARCHAR || type == SQL_WCHAR ||
         type == SQL_WVARCHAR || type == SQL_WLONGVARCHAR;
}

// The names by which SQLite reaches a row's number where no column takes them.
constexpr const char* kSqliteRowidNames[] = {"_ROWID_", "ROWID", "OID"};

}  // namespace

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
};

// A condition and the values its "?" stand for.
struct Condition {
  std::vector<std::string> terms;
  std::vector<Argument> arguments;
  void add(std::string term) { terms.push_back(std::move(term)); }
  // " WHERE a AND b", empty without terms.
  std::string clause() const {
    std::string out;
    for (const std::string& term : terms) out += (out.empty() ? " WHERE " : " AND ") + term;
    return out;
  }
};

// A key of the table that the result shows: for each of its stored
// columns, the result column that shows it.
struct Key {
  std::vector<int> shownAt;
};

// Where a row is in the table: its row identifier, else the values of a key.
struct Place {
  int64_t rowid = kUnknown;
  bool kept = false;  // the identifier kept for the row (read with all others, or found before)
  Condition key;
};

// What makes a result writable, found when it is run.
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
  size_t endOfList = 0;
  size_t afterTable = 0;
  bool ordered = false;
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
  std::vector<int> primaryKey;
  std::vector<Column> columns;
  std::vector<ResultColumn> result;
  // What finds a row of a result that can be changed: its row identifier
  // (shown, or known for the row), else a key the result shows.
  std::vector<Key> keys;
  std::string rowid;
  int rowidShownAt = -1;
  size_t endOfList = 0;
  size_t afterTable = 0;
  bool ordered = false;
  // The row identifiers of the driver's rows (from 1; kUnknown where not
  // known), made when the first row is written, and of the rows added.
  std::vector<int64_t> rowids;
  std::vector<int64_t> addedRowids;
  std::set<long> staleRows;        // driver rows
  std::vector<char> staleAdded;    // rows added
  bool identifiersRead = false;
  int lookups = 0;  // rows found by their values
  // One buffer for the row the cursor stands on; the values of columns not
  // bound to it, or longer than their room, as read for that row.
  std::vector<char> rowBuffer;
  std::vector<SQLLEN> indicators;
  std::vector<std::optional<std::string>> pieces;
  std::vector<char> pieceRead;
  long driverRows = 0;
  long fetched = 0;  // the driver's row in the buffer, 0 none
  // The result's rows: the driver's in its order less those deleted, then
  // those added; rows written since hold what the table gave back.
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

  std::optional<std::string> quoted(const std::string& name) { return connection.quoteIdentifier(name); }

  // Opening.
  std::optional<WritePlan> planWrites(const std::string& sql);
  std::vector<StoredColumn> catalogueColumns(const std::string& name);
  std::vector<std::string> keyNames(const std::string& name);
  // The driver's row identifier of the table: the name of a column of its
  // own (SQLite's row number), or the names of stored columns; none when it
  // names neither.
  void rowIdentifier(const std::string& name, std::string* own, std::vector<std::string>* columns);
  Status run(const std::string& sql);
  void adopt(WritePlan plan);
  Status bindColumns();
  Status countRows();

  // Rows.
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
  std::optional<std::string> bufferValue(size_t column) const;
  Row bufferRow() const;
  Row currentRow() const;
  void replaceCurrent(Row values);
  // Rows written but not read back: read back when they are next read.
  bool stale(long position) const;
  void setStale(long position, bool stale);
  // The current row as the table holds it where it was written since.
  Row shownRow();

  // Writing.
  Argument written(size_t column, const std::optional<std::string>& value) const;
  // The value as a condition finds exactly it, where the column's type tells
  // how the database holds it: a whole number in a column of whole
  // numbers, a text in a text column; nullopt for any other.
  std::optional<Argument> exactly(const ResultColumn& column, const std::optional<std::string>& value) const;
  // Conditions that every row showing `value` meets (and few others).
  void compare(Condition* condition, const ResultColumn& column, const std::optional<std::string>& value);
  void compareTyped(Condition* condition, const ResultColumn& column, const std::optional<std::string>& value);
  Condition where(const Place& place);
  int64_t* identifierOf(long position);
  // Where the current row, shown as `values`, is in the table: by the row
  // identifier it shows, the one kept for it, or a key it shows, else found
  // by the values it shows (locateByValues).
  Status locate(const Row& values, Place* place, Conflict* conflict);
  // The row that shows `values` (where several rows show them, the one at
  // the current row's place among the result's rows).
  Status locateByValues(const Row& values, Place* place, Conflict* conflict);
  // Whether the statement reads the table in the order of its row numbers.
  bool scansInRowidOrder();
  // Writes the current row, shown as `values`, by `statement` (UPDATE … SET
  // …, DELETE FROM …) with its `arguments`, found as locate() finds it.
  Status write(const Row& values, const std::string& statement, const std::vector<Argument>& arguments,
               int64_t* identifier, Conflict* conflict);
  // The rows that `condition` finds, at most `limit`, as the result shows
  // them and followed by the values of the stored columns `extra`, with
  // their row identifiers when the table has them.
  Status selectRows(const Condition& condition, size_t limit, std::vector<Row>* found,
                    std::vector<int64_t>* identifiers, const std::vector<int>& extra = {});
  // Reads the row identifier of every driver row, where the statement
  // gives them again in the same order with the same values.
  void readIdentifiers();
  // In a transaction: `write` with the place's condition and the condition
  // that the row there still shows `values`, committed when exactly one row
  // changed, the row's identifier then in `identifier`; else why not
  // (`misplaced`: the identifier kept for the row finds another row).
  Status writeAt(const Place& place, const Row& values, const std::string& write, std::vector<Argument> arguments,
                 int64_t* identifier, Conflict* conflict, bool* misplaced);
  // A stored column as a condition names it.
  ResultColumn storedColumn(int index);
};

namespace {

Compare compareOf(const ResultColumn& column, const StoredColumn& stored) {
  if (stored.typeName.empty()) return Compare::Untyped;
  if (column.bytes || isBinaryType(stored.type)) return Compare::Bytes;
  if (isRealType(stored.type)) return Compare::Real;
  if (isIntegerType(stored.type)) return Compare::Integer;
  return Compare::Text;
}

int storedIndex(const std::vector<StoredColumn>& stored, std::string_view name) {
  for (bool exact : {true, false})
    for (size_t i = 0; i < stored.size(); ++i)
      if (exact ? stored[i].name == name : equalsIgnoringCase(stored[i].name, name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<StoredColumn> Recordset::Impl::catalogueColumns(const std::string& name) {
  std::vector<StoredColumn> out;
  Statement lookup(link().dbc);
  std::string pattern = name;
  if (!lookup || !succeeded(SQLColumns(lookup.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(pattern.data()),
                                       SQL_NTS, nullptr, 0)))
    return out;
  while (succeeded(SQLFetch(lookup.get()))) {
    char owner[512] = {0}, column[512] = {0}, typeName[256] = {0};
    SQLSMALLINT type = 0;
    SQLLEN length = 0;
    SQLGetData(lookup.get(), 3, SQL_C_CHAR, owner, sizeof owner, &length);
    // A name in the catalogue's functions is a pattern: "_" stands for any character.
    if (name != owner) continue;
    if (!succeeded(SQLGetData(lookup.get(), 4, SQL_C_CHAR, column, sizeof column, &length)) || length <= 0) continue;
    SQLGetData(lookup.get(), 5, SQL_C_SSHORT, &type, 0, &length);
    if (!succeeded(SQLGetData(lookup.get(), 6, SQL_C_CHAR, typeName, sizeof typeName, &length)) || length <= 0)
      typeName[0] = 0;
    out.push_back({column, type, typeName});
  }
  return out;
}

std::vector<std::string> Recordset::Impl::keyNames(const std::string& name) {
  std::vector<std::string> out;
  Statement lookup(link().dbc);
  std::string copy = name;
  if (!lookup || !succeeded(SQLPrimaryKeys(lookup.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(copy.data()),
                                           SQL_NTS)))
    return out;
  while (succeeded(SQLFetch(lookup.get()))) {
    char column[512] = {0};
    SQLLEN length = 0;
    if (succeeded(SQLGetData(lookup.get(), 4, SQL_C_CHAR, column, sizeof column, &length)) && length > 0)
      out.push_back(column);
  }
  return out;
}

void Recordset::Impl::rowIdentifier(const std::string& name, std::string* own, std::vector<std::string>* columns) {
  own->clear();
  columns->clear();
  Statement lookup(link().dbc);
  std::string copy = name;
  if (!lookup || !succeeded(SQLSpecialColumns(lookup.get(), SQL_BEST_ROWID, nullptr, 0, nullptr, 0,
                                              reinterpret_cast<SQLCHAR*>(copy.data()), SQL_NTS, SQL_SCOPE_SESSION,
                                              SQL_NULLABLE)))
    return;
  while (succeeded(SQLFetch(lookup.get()))) {
    char column[512] = {0};
    SQLSMALLINT pseudo = SQL_PC_UNKNOWN;
    SQLLEN length = 0;
    if (!succeeded(SQLGetData(lookup.get(), 2, SQL_C_CHAR, column, sizeof column, &length)) || length <= 0) {
      columns->clear();
      return;
    }
    if (!succeeded(SQLGetData(lookup.get(), 8, SQL_C_SSHORT, &pseudo, 0, &length)) || length == SQL_NULL_DATA)
      pseudo = SQL_PC_UNKNOWN;
    if (pseudo == SQL_PC_PSEUDO && own->empty()) *own = column;
    else columns->push_back(column);
  }
  if (!own->empty()) columns->clear();
}

std::optional<WritePlan> Recordset::Impl::planWrites(const std::string& sql) {
  // Each write is a statement of its own in a transaction that the results
  // of the connection outlive.
  if (!link().transactions) return std::nullopt;
  std::optional<PlainSelect> select = readPlainSelect(sql);
  if (!select) return std::nullopt;
  const std::string keptError = link().error;
  std::optional<Connection::Source> source = connection.findSource(select->table);
  link().error = keptError;
  if (!source || !source->isTable) return std::nullopt;
  WritePlan plan;
  plan.table = source->name;
  plan.endOfList = select->endOfList;
  plan.afterTable = select->afterTable;
  plan.ordered = select->ordered;
  plan.stored = catalogueColumns(plan.table);
  if (plan.stored.empty()) return std::nullopt;

  // The result is what the statement's text says: "*" shows the table's
  // stored columns in their order (and the columns it computes, which the
  // catalogue does not name), a name the column it names.
  size_t stars = 0;
  for (const PlainSelect::Item& item : select->items) stars += item.allColumns ? 1 : 0;
  const size_t named = select->items.size() - stars;
  if (result.size() < named || (stars == 0 ? result.size() != named : (result.size() - named) % stars != 0))
    return std::nullopt;
  const size_t perStar = stars == 0 ? 0 : (result.size() - named) / stars;
  std::vector<std::string> sources;
  size_t c = 0;
  for (const PlainSelect::Item& item : select->items) {
    if (!item.allColumns) {
      if (!equalsIgnoringCase(result[c++].label, item.label)) return std::nullopt;
      plan.shownStored.push_back(storedIndex(plan.stored, item.column));
      sources.push_back(item.column);
      continue;
    }
    size_t next = 0;
    for (size_t k = 0; k < perStar; ++k) {
      const std::string& label = result[c++].label;
      int index = -1;
      if (next < plan.stored.size() && equalsIgnoringCase(label, plan.stored[next].name)) index = static_cast<int>(next++);
      else if (storedIndex(plan.stored, label) >= 0) return std::nullopt;
      plan.shownStored.push_back(index);
      sources.push_back(label);
    }
    if (next != plan.stored.size()) return std::nullopt;
  }
  // Every name a write uses must be one the driver can quote.
  std::optional<std::string> table = quoted(plan.table);
  if (!table) return std::nullopt;
  plan.quotedTable = *table;
  for (const std::string& name : sources) {
    std::optional<std::string> q = quoted(name);
    if (!q) return std::nullopt;
    plan.quoted.push_back(*q);
  }

  // What finds a row: the driver's row identifier (SQLite's row number,
  // where the table has one and no column takes its name), else a key.
  for (const std::string& name : keyNames(plan.table)) {
    const int index = storedIndex(plan.stored, name);
    if (index < 0) {
      plan.primaryKey.clear();
      break;
    }
    plan.primaryKey.push_back(index);
  }
  std::string own;
  std::vector<std::string> identifying;
  rowIdentifier(plan.table, &own, &identifying);
  if (link().sqlite) {
    own.clear();
    for (const char* name : kSqliteRowidNames) {
      if (storedIndex(plan.stored, name) >= 0) continue;
      if (link().run(std::string("SELECT ") + name + " FROM " + plan.quotedTable + " WHERE 1 = 0", {}, nullptr)) {
        own = name;
        break;
      }
    }
    link().error = keptError;
  }
  if (!own.empty()) {
    bool plain = true;
    for (char ch : own) plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
    std::optional<std::string> q = plain ? own : quoted(own);
    if (!q) return std::nullopt;
    plan.rowid = *q;
    for (size_t r = 0; r < result.size() && plan.rowidShownAt < 0; ++r) {
      const bool byName = plan.shownStored[r] < 0 && equalsIgnoringCase(sources[r], own);
      bool sqliteName = false;
      for (const char* name : kSqliteRowidNames) sqliteName = sqliteName || equalsIgnoringCase(sources[r], name);
      // SQLite's "INTEGER" key is its row number.
      const bool key = link().sqlite && plan.primaryKey.size() == 1 && plan.shownStored[r] == plan.primaryKey[0] &&
                       equalsIgnoringCase(plan.stored[static_cast<size_t>(plan.primaryKey[0])].typeName, "INTEGER");
      if (byName || (link().sqlite && plan.shownStored[r] < 0 && sqliteName) || key) plan.rowidShownAt = static_cast<int>(r);
    }
  }
  std::vector<std::vector<int>> candidates = {plan.primaryKey, {}};
  for (const std::string& name : identifying) {
    const int index = storedIndex(plan.stored, name);
    if (index < 0) {
      candidates[1].clear();
      break;
    }
    candidates[1].push_back(index);
  }
  for (const std::vector<int>& candidate : candidates) {
    Key key;
    for (int index : candidate) {
      auto at = std::find(plan.shownStored.begin(), plan.shownStored.end(), index);
      if (at == plan.shownStored.end()) break;
      key.shownAt.push_back(static_cast<int>(at - plan.shownStored.begin()));
    }
    if (!candidate.empty() && key.shownAt.size() == candidate.size()) plan.keys.push_back(std::move(key));
  }
  return plan;
}

Status Recordset::Impl::run(const std::string& sql) {
  cursor = Statement(link().dbc);
  if (!cursor) return fail("cannot create a statement: " + link().diagnostics(SQL_HANDLE_DBC, link().dbc));
  if (!succeeded(SQLSetStmtAttr(cursor.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0)))
    return failOn("the driver offers no scrollable result", cursor.get());
  std::string text = sql;
  if (!succeeded(SQLExecDirect(cursor.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
    return failOn("the query failed", cursor.get());
  SQLSMALLINT n = 0;
  if (!succeeded(SQLNumResultCols(cursor.get(), &n))) return failOn("the query's columns cannot be read", cursor.get());
  if (n <= 0) return fail("the statement gives no rows");
  result.assign(static_cast<size_t>(n), ResultColumn());
  columns.clear();
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(n); ++i) {
    ResultColumn& c = result[i - 1u];
    SQLCHAR name[257] = {0};
    SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
    SQLULEN size = 0;
    if (!succeeded(SQLDescribeCol(cursor.get(), i, name, sizeof name, &nameLength, &type, &size, &decimals, &nullable)))
      return failOn("column " + std::to_string(i) + " cannot be described", cursor.get());
    c.label = reinterpret_cast<char*>(name);
    c.driverType = type;
    c.size = size;
    c.bytes = isBinaryType(type);
    SQLLEN numbered = SQL_FALSE;
    if (succeeded(SQLColAttribute(cursor.get(), i, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &numbered)))
      c.numbered = numbered == SQL_TRUE;
    columns.push_back({c.label, odbc2Type(type), static_cast<uint64_t>(size), decimals, nullable != SQL_NO_NULLS});
  }
  return Status::ok();
}

void Recordset::Impl::adopt(WritePlan plan) {
  table = std::move(plan.table);
  quotedTable = std::move(plan.quotedTable);
  stored = std::move(plan.stored);
  primaryKey = std::move(plan.primaryKey);
  for (size_t c = 0; c < result.size(); ++c) {
    ResultColumn& column = result[c];
    column.stored = plan.shownStored[c];
    column.quotedName = plan.quoted[c];
    if (column.stored < 0) continue;
    const StoredColumn& source = stored[static_cast<size_t>(column.stored)];
    column.typeName = source.typeName;
    column.compare = compareOf(column, source);
  }
  keys = std::move(plan.keys);
  rowid = std::move(plan.rowid);
  rowidShownAt = plan.rowidShownAt;
  endOfList = plan.endOfList;
  afterTable = plan.afterTable;
  ordered = plan.ordered;
}
Status Recordset::Impl::bindColumns() {
  SQLUINTEGER extensions = 0;
  SQLGetInfo(link().dbc, SQL_GETDATA_EXTENSIONS, &extensions, 0, nullptr);
  // Binding some columns and reading the others (and the longer values of
  // bound ones) in pieces needs a driver that reads any column in any order.
  const SQLUINTEGER needed = SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BOUND;
  const bool binds = (extensions & needed) == needed;
  size_t size = 0;
  for (ResultColumn& c : result) {
    // A text takes up to four bytes a character.
    const bool number = isRealType(c.driverType) || isIntegerType(c.driverType);
    c.bound = binds && c.size > 0 && (number || c.size <= kLongestBound / 4);
    if (!c.bound) continue;
    size = (size + 7) / 8 * 8;
    c.offset = size;
    c.capacity = number ? 64 : c.size * 4 + 1;
    size += c.capacity;
  }
  rowBuffer.assign(size, '\0');
  indicators.assign(result.size(), SQL_NULL_DATA);
  pieces.assign(result.size(), std::nullopt);
  pieceRead.assign(result.size(), 0);
  for (size_t c = 0; c < result.size(); ++c) {
    const ResultColumn& column = result[c];
    if (!column.bound) continue;
    if (!succeeded(SQLBindCol(cursor.get(), static_cast<SQLUSMALLINT>(c + 1), column.bytes ? SQL_C_BINARY : SQL_C_CHAR,
                              rowBuffer.data() + column.offset, static_cast<SQLLEN>(column.capacity), &indicators[c])))
      return failOn("column " + std::to_string(c + 1) + " cannot be bound", cursor.get());
  }
  return Status::ok();
}

// The driver does not tell how many rows a result has: the last one that
// can be fetched is found by doubling, then halving.
Status Recordset::Impl::countRows() {
  auto exists = [&](long n, bool* found) -> Status {
    SQLRETURN rc = SQLFetchScroll(cursor.get(), SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(n));
    if (rc == SQL_NO_DATA) {
      *found = false;
      return Status::ok();
    }
    if (!succeeded(rc)) return failOn("the rows cannot be read", cursor.get());
    *found = true;
    return Status::ok();
  };
  long low = 0, high = 1;
  for (bool found = true;;) {
    if (Status s = exists(high, &found); !s) return s;
    if (!found) break;
    low = high;
    if (high > (1L << 40)) return fail("the result has too many rows");
    high *= 2;
  }
  while (high - low > 1) {
    const long middle = low + (high - low) / 2;
    bool found = false;
    if (Status s = exists(middle, &found); !s) return s;
    (found ? low : high) = middle;
  }
  driverRows = low;
  fetched = 0;
  return Status::ok();
}

Status Recordset::Impl::readPiece(SQLHSTMT statement, const ResultColumn& column, SQLUSMALLINT number,
                                  std::optional<std::string>* out) {
  std::string value;
  char chunk[kPiece];
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc =
        SQLGetData(statement, number, column.bytes ? SQL_C_BINARY : SQL_C_CHAR, chunk, sizeof chunk, &indicator);
    if (rc == SQL_NO_DATA) break;
    if (!succeeded(rc)) return failOn("column " + std::to_string(number) + " cannot be read", statement);
    if (indicator == SQL_NULL_DATA) {
      out->reset();
      return Status::ok();
    }
    const size_t room = column.bytes ? sizeof chunk : sizeof chunk - 1;
    const bool more = indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(room);
    value.append(chunk, more ? room : static_cast<size_t>(indicator));
    if (rc == SQL_SUCCESS || !more) break;
  }
  *out = std::move(value);
  return Status::ok();
}

bool Recordset::Impl::fetch(long target) {
  if (!open) return fail("the result is not open"), false;
  between = false;
  if (target < 1) {
    row = 0;
    return false;
  }
  if (target > count()) {
    row = count() + 1;
    return false;
  }
  const long driverRow = ownRow(target) ? 0 : driverRowAt(target);
  if (driverRow != 0 && !load(driverRow)) return false;
  row = target;
  return true;
}

bool Recordset::Impl::load(long driverRow) {
  if (driverRow == fetched) return true;
  fetched = 0;
  SQLRETURN rc = SQLFetchScroll(cursor.get(), SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(driverRow));
  if (!succeeded(rc)) return failOn("row " + std::to_string(driverRow) + " cannot be read", cursor.get()), false;
  for (size_t c = 0; c < result.size(); ++c) {
    const ResultColumn& column = result[c];
    const size_t room = column.bytes ? column.capacity : column.capacity - 1;
    const bool whole = column.bound && indicators[c] != SQL_NO_TOTAL &&
                       (indicators[c] == SQL_NULL_DATA || indicators[c] <= static_cast<SQLLEN>(room));
    pieceRead[c] = !whole;
    if (!whole && !readPiece(cursor.get(), column, static_cast<SQLUSMALLINT>(c + 1), &pieces[c])) return false;
  }
  fetched = driverRow;
  return true;
}

std::optional<std::string> Recordset::Impl::bufferValue(size_t c) const {
  if (pieceRead[c]) return pieces[c];
  if (indicators[c] == SQL_NULL_DATA) return std::nullopt;
  return std::string(rowBuffer.data() + result[c].offset, static_cast<size_t>(indicators[c]));
}

Row Recordset::Impl::bufferRow() const {
  Row values(result.size());
  for (size_t c = 0; c < result.size(); ++c) values[c] = bufferValue(c);
  return values;
}

Row Recordset::Impl::currentRow() const {
  if (const Row* own = ownRow(row)) return *own;
  return bufferRow();
}

void Recordset::Impl::replaceCurrent(Row values) {
  if (Row* own = ownRow(row)) *own = std::move(values);
  else changed[driverRowAt(row)] = std::move(values);
}

bool Recordset::Impl::stale(long p) const {
  if (p < 1 || p > count()) return false;
  if (p > shownDriverRows()) return staleAdded[static_cast<size_t>(p - shownDriverRows() - 1)] != 0;
  return staleRows.count(driverRowAt(p)) != 0;
}

void Recordset::Impl::setStale(long p, bool value) {
  if (p < 1 || p > count()) return;
  if (p > shownDriverRows()) staleAdded[static_cast<size_t>(p - shownDriverRows() - 1)] = value;
  else if (value) staleRows.insert(driverRowAt(p));
  else staleRows.erase(driverRowAt(p));
}

Row Recordset::Impl::shownRow() {
  if (stale(row)) {
    setStale(row, false);
    std::vector<Row> found;
    std::vector<int64_t> identifiers;
    Place place;
    const Row held = currentRow();
    if (rowidShownAt >= 0 && held[static_cast<size_t>(rowidShownAt)] &&
        isPrintedInteger(*held[static_cast<size_t>(rowidShownAt)]))
      place.rowid = std::stoll(*held[static_cast<size_t>(rowidShownAt)]);
    else if (const int64_t* identifier = identifierOf(row))
      place.rowid = *identifier;
    if (place.rowid != kUnknown && selectRows(where(place), 2, &found, &identifiers) && found.size() == 1)
      replaceCurrent(std::move(found[0]));
    error.clear();
  }
  return currentRow();
}

Argument Recordset::Impl::written(size_t c, const std::optional<std::string>& value) const {
  const ResultColumn& column = result[c];
  Argument argument{value, Argument::As::Text, column.driverType, column.size};
  if (column.compare == Compare::Bytes) argument.as = Argument::As::Bytes;
  // Into a column without a type, a number goes as a number where the
  // column's values are numbers (else SQLite keeps it as a text).
  if (column.compare == Compare::Untyped) {
    argument.sqlType = SQL_VARCHAR;
    if (value && (isIntegerType(column.driverType) || isRealType(column.driverType)))
      argument.as = isPrintedInteger(*value) ? Argument::As::Integer
                    : realRange(*value)      ? Argument::As::Real
                                             : Argument::As::Text;
  }
  return argument;
}

void Recordset::Impl::compareTyped(Condition* condition, const ResultColumn& column,
                                    const std::optional<std::string>& value) {
  const std::string& name = column.quotedName;
  if (!value) {
    condition->add(name + " IS NULL");
    return;
  }
  auto text = [&](SQLSMALLINT type) { return Argument{value, Argument::As::Text, type, column.size}; };
  auto as = [&](Argument::As kind, const std::string& v) { return Argument{v, kind, SQL_VARCHAR, 0}; };
  const std::optional<std::pair<std::string, std::string>> range = realRange(*value);
  switch (column.compare) {
    case Compare::Bytes:
      condition->add(name + " = ?");
      condition->arguments.push_back(as(Argument::As::Bytes, *value));
      return;
    case Compare::Real:
      if (range) {
        condition->add(name + " BETWEEN ? AND ?");
        condition->arguments.push_back(as(Argument::As::Real, range->first));
        condition->arguments.push_back(as(Argument::As::Real, range->second));
        return;
      }
      // A text in a real column ("12,50") is compared as the text it is.
      condition->add(name + " = ?");
      condition->arguments.push_back(text(SQL_VARCHAR));
      return;
    case Compare::Integer:
      condition->add(name + " = ?");
      condition->arguments.push_back(isPrintedInteger(*value) ? as(Argument::As::Integer, *value)
                                                              : text(column.driverType));
      return;
    case Compare::Untyped: {
      std::optional<std::string> blob = column.bytes ? value : printedBlob(*value);
      if (isPrintedInteger(*value)) {
        condition->add("(" + name + " = ? OR " + name + " = ?)");
        condition->arguments.push_back(as(Argument::As::Integer, *value));
      } else if (range) {
        condition->add("(" + name + " = ? OR " + name + " BETWEEN ? AND ?)");
        condition->arguments.push_back(as(Argument::As::Text, *value));
        condition->arguments.push_back(as(Argument::As::Real, range->first));
        condition->arguments.push_back(as(Argument::As::Real, range->second));
        return;
      } else if (blob) {
        condition->add("(" + name + " = ? OR " + name + " = ?)");
        condition->arguments.push_back(as(Argument::As::Bytes, *blob));
      } else {
        condition->add(name + " = ?");
      }
      condition->arguments.push_back(as(Argument::As::Text, *value));
      return;
    }
    case Compare::Text:
      condition->add(name + " = ?");
      condition->arguments.push_back(text(column.driverType));
      return;
  }
}

// SQLite compares what the driver gives out: a value's text as SQLite
// prints it (its reals to 15 digits, as the driver reads them), a blob in
// a text column as the driver prints it (X'…'), the bytes of a column read
// as bytes. Other databases compare by the column's type.
void Recordset::Impl::compare(Condition* condition, const ResultColumn& column,
                              const std::optional<std::string>& value) {
  if (!link().sqlite) {
    if (column.stored >= 0) compareTyped(condition, column, value);
    return;
  }
  const std::string& name = column.quotedName;
  if (!value) {
    condition->add(name + " IS NULL");
    return;
  }
  auto as = [&](Argument::As kind) { return Argument{value, kind, SQL_VARCHAR, 0}; };
  if (column.bytes) {
    condition->add("CAST(" + name + " AS BLOB) = ?");
    condition->arguments.push_back(as(Argument::As::Bytes));
  } else if (printedBlob(*value)) {
    condition->add("(CAST(" + name + " AS TEXT) = ? COLLATE BINARY OR quote(" + name + ") = ?)");
    condition->arguments.push_back(as(Argument::As::Text));
    condition->arguments.push_back(as(Argument::As::Text));
  } else {
    condition->add("CAST(" + name + " AS TEXT) = ? COLLATE BINARY");
    condition->arguments.push_back(as(Argument::As::Text));
  }
}

std::optional<Argument> Recordset::Impl::exactly(const ResultColumn& column,
                                                 const std::optional<std::string>& value) const {
  if (!value || column.stored < 0) return std::nullopt;
  const SQLSMALLINT type = stored[static_cast<size_t>(column.stored)].type;
  if (isIntegerType(type) && isPrintedInteger(*value)) return Argument{value, Argument::As::Integer, SQL_BIGINT, 0};
  // A text column holds texts, except a blob (printed as X'…').
  if (isCharacterType(type) && !column.typeName.empty() && !column.bytes && !printedBlob(*value))
    return Argument{value, Argument::As::Text, SQL_VARCHAR, column.size};
  return std::nullopt;
}

Condition Recordset::Impl::where(const Place& place) {
  if (place.rowid == kUnknown) return place.key;
  Condition condition;
  condition.add(rowid + " = ?");
  condition.arguments.push_back({std::to_string(place.rowid), Argument::As::Integer, SQL_BIGINT, 0});
  return condition;
}

int64_t* Recordset::Impl::identifierOf(long position) {
  if (rowid.empty() || position < 1 || position > count()) return nullptr;
  if (position > shownDriverRows()) return &addedRowids[static_cast<size_t>(position - shownDriverRows() - 1)];
  if (rowids.empty()) rowids.assign(static_cast<size_t>(driverRows) + 1, kUnknown);
  return &rowids[static_cast<size_t>(driverRowAt(position))];
}

ResultColumn Recordset::Impl::storedColumn(int index) {
  const StoredColumn& source = stored[static_cast<size_t>(index)];
  ResultColumn column;
  column.label = source.name;
  column.driverType = source.type;
  column.bytes = isBinaryType(source.type);
  column.stored = index;
  column.quotedName = quoted(source.name).value_or(source.name);
  column.typeName = source.typeName;
  column.compare = compareOf(column, source);
  return column;
}

Status Recordset::Impl::selectRows(const Condition& condition, size_t limit, std::vector<Row>* found,
                                   std::vector<int64_t>* identifiers, const std::vector<int>& extra) {
  found->clear();
  identifiers->clear();
  std::vector<ResultColumn> read = result;
  for (int index : extra) read.push_back(storedColumn(index));
  std::string list = rowid.empty() ? "" : rowid;
  for (const ResultColumn& column : read) list += (list.empty() ? "" : ", ") + column.quotedName;
  Statement statement(link().dbc);
  if (!statement) return fail("cannot create a statement");
  BoundArguments storage;
  if (Status s = link().bind(statement.get(), condition.arguments, &storage); !s) return failFrom(s);
  std::string text = "SELECT " + list + " FROM " + quotedTable + condition.clause();
  if (!succeeded(SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
    return failOn("the current row cannot be found again", statement.get());
  const SQLUSMALLINT first = rowid.empty() ? 1 : 2;
  while (found->size() < limit && succeeded(SQLFetch(statement.get()))) {
    int64_t identifier = kUnknown;
    SQLLEN indicator = 0;
    if (!rowid.empty() &&
        (!succeeded(SQLGetData(statement.get(), 1, SQL_C_SBIGINT, &identifier, 0, &indicator)) ||
         indicator == SQL_NULL_DATA))
      identifier = kUnknown;
    Row values(read.size());
    for (size_t c = 0; c < read.size(); ++c)
      if (Status s = readPiece(statement.get(), read[c], static_cast<SQLUSMALLINT>(c + first), &values[c]); !s)
        return s;
    found->push_back(std::move(values));
    identifiers->push_back(identifier);
  }
  return Status::ok();
}

bool Recordset::Impl::scansInRowidOrder() {
  if (!link().sqlite || ordered) return false;
  Statement plan(link().dbc);
  std::string text = "EXPLAIN QUERY PLAN " + statement;
  if (!plan || !succeeded(SQLExecDirect(plan.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) return false;
  std::vector<std::string> steps;
  while (succeeded(SQLFetch(plan.get()))) {
    char detail[512] = {0};
    SQLLEN length = 0;
    if (!succeeded(SQLGetData(plan.get(), 4, SQL_C_CHAR, detail, sizeof detail, &length))) return false;
    steps.emplace_back(detail);
  }
  // One step, a scan of the table itself (no index, no sorting).
  return steps.size() == 1 && steps[0].rfind("SCAN ", 0) == 0 && steps[0].find(' ', 5) == std::string::npos;
}

void Recordset::Impl::readIdentifiers() {
  if (identifiersRead || rowid.empty() || statement.empty() || endOfList == 0) return;
  identifiersRead = true;
  const bool inOrder = scansInRowidOrder();
  // All rows of a table in the order of their numbers, the first and the
  // last as many apart as the result has rows: the n-th row's number is the
  // first one's and n - 1.
  const size_t rest = statement.find_first_not_of(" \t\r\n;", afterTable);
  if (inOrder && rest == std::string::npos && deleted.empty() && added.empty()) {
    Statement span(link().dbc);
    std::string text = "SELECT (SELECT min(" + rowid + ") FROM " + quotedTable + "), (SELECT max(" + rowid +
                       ") FROM " + quotedTable + ")";
    int64_t first = 0, last = 0;
    SQLLEN indicator = 0;
    if (span && succeeded(SQLExecDirect(span.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)) &&
        succeeded(SQLFetch(span.get())) &&
        succeeded(SQLGetData(span.get(), 1, SQL_C_SBIGINT, &first, 0, &indicator)) && indicator != SQL_NULL_DATA &&
        succeeded(SQLGetData(span.get(), 2, SQL_C_SBIGINT, &last, 0, &indicator)) && indicator != SQL_NULL_DATA &&
        last >= first &&
        static_cast<uint64_t>(last) - static_cast<uint64_t>(first) + 1 == static_cast<uint64_t>(driverRows)) {
      if (rowids.empty()) rowids.assign(static_cast<size_t>(driverRows) + 1, kUnknown);
      for (long r = 1; r <= driverRows; ++r)
        if (rowids[static_cast<size_t>(r)] == kUnknown) rowids[static_cast<size_t>(r)] = first + r - 1;
      error.clear();
      return;
    }
    error.clear();
  }
  // The statement once more, for its rows' identifiers in the same order:
  // where it scans the table in the order of its row numbers, those alone
  // (so does the same scan that uses no index); else the statement as it
  // was run, with the identifier joined to its columns.
  const std::string text =
      inOrder
          ? "SELECT " + rowid + " " + statement.substr(endOfList, afterTable - endOfList) + " NOT INDEXED " +
                statement.substr(afterTable)
          : statement.substr(0, endOfList) + ", " + rowid + " " + statement.substr(endOfList);
  Statement again(link().dbc);
  SQLSMALLINT n = 0;
  std::string copy = text;
  if (!again || !succeeded(SQLExecDirect(again.get(), reinterpret_cast<SQLCHAR*>(copy.data()), SQL_NTS)) ||
      !succeeded(SQLNumResultCols(again.get(), &n)) || n < 1) {
    error.clear();
    return;
  }
  // Read a block of rows at a time where the driver can.
  constexpr SQLULEN kBlock = 1024;
  SQLULEN size = kBlock, got = 0;
  if (!succeeded(SQLSetStmtAttr(again.get(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(size), 0)))
    size = 1;
  std::vector<int64_t> block(size);
  std::vector<SQLLEN> indicators(size);
  if (!succeeded(SQLSetStmtAttr(again.get(), SQL_ATTR_ROWS_FETCHED_PTR, &got, 0)) ||
      !succeeded(SQLBindCol(again.get(), static_cast<SQLUSMALLINT>(n), SQL_C_SBIGINT, block.data(), 0,
                            indicators.data()))) {
    error.clear();
    return;
  }
  std::vector<int64_t> order;
  order.reserve(static_cast<size_t>(shownDriverRows()));
  SQLRETURN rc;
  while (succeeded(rc = SQLFetch(again.get()))) {
    if (size == 1) got = 1;
    for (SQLULEN i = 0; i < got; ++i) {
      const int64_t identifier = indicators[i] == SQL_NULL_DATA ? kUnknown : block[i];
      // Rows added through this result are its own.
      if (std::find(addedRowids.begin(), addedRowids.end(), identifier) == addedRowids.end()) order.push_back(identifier);
    }
  }
  error.clear();
  // Rows that came or went since the result was read leave its rows without identifiers.
  if (rc != SQL_NO_DATA || static_cast<long>(order.size()) != shownDriverRows()) return;
  if (rowids.empty()) rowids.assign(static_cast<size_t>(driverRows) + 1, kUnknown);
  long next = 1;
  auto gone = deleted.begin();
  for (int64_t identifier : order) {
    while (gone != deleted.end() && *gone == next) {
      ++gone;
      ++next;
    }
    int64_t& known = rowids[static_cast<size_t>(next++)];
    if (known == kUnknown) known = identifier;
  }
}

Status Recordset::Impl::locate(const Row& values, Place* place, Conflict* conflict) {
  *place = Place();
  if (!rowid.empty() && rowidShownAt >= 0) {
    const std::optional<std::string>& shown = values[static_cast<size_t>(rowidShownAt)];
    if (shown && isPrintedInteger(*shown)) {
      place->rowid = std::stoll(*shown);
      return Status::ok();
    }
  }
  int64_t* identifier = identifierOf(row);
  if (identifier && *identifier != kUnknown) {
    place->rowid = *identifier;
    place->kept = true;
    return Status::ok();
  }
  // A key whose values the result shows, none of them NULL, each as the
  // database holds it.
  for (const Key& key : keys) {
    Condition condition;
    for (int at : key.shownAt) {
      const ResultColumn& column = result[static_cast<size_t>(at)];
      std::optional<Argument> argument = exactly(column, values[static_cast<size_t>(at)]);
      if (!argument) break;
      condition.add(column.quotedName + " = ?");
      condition.arguments.push_back(std::move(*argument));
    }
    if (condition.terms.size() != key.shownAt.size()) continue;
    place->key = std::move(condition);
    return Status::ok();
  }
  // From the second row on that the result does not place itself (from
  // the first where they come cheaply: in the order of their numbers), the
  // identifiers of all its rows are read once.
  if (identifier && (lookups++ > 0 || scansInRowidOrder())) {
    readIdentifiers();
    if (*identifier != kUnknown) {
      place->rowid = *identifier;
      place->kept = true;
      return Status::ok();
    }
  }
  return locateByValues(values, place, conflict);
}

Status Recordset::Impl::locateByValues(const Row& values, Place* place, Conflict* conflict) {
  *place = Place();
  int64_t* identifier = identifierOf(row);
  Condition shown;
  for (size_t c = 0; c < result.size(); ++c) compare(&shown, result[c], values[c]);
  std::vector<Row> found;
  std::vector<int64_t> identifiers;
  auto showsValues = [&](const Row& r) { return std::equal(values.begin(), values.end(), r.begin()); };
  // Without a row identifier: the primary key of the one row that shows the values.
  if (!identifier) {
    if (primaryKey.empty() || !selectRows(shown, 2, &found, &identifiers, primaryKey))
      return fail("the current row cannot be told apart from other rows of table \"" + table + "\"");
    found.erase(std::remove_if(found.begin(), found.end(), [&](const Row& r) { return !showsValues(r); }), found.end());
    if (found.empty()) {
      *conflict = Conflict::Deleted;
      return fail("the current row no longer exists in table \"" + table + "\"");
    }
    for (size_t k = 0; k < primaryKey.size() && found.size() == 1; ++k) {
      const ResultColumn column = storedColumn(primaryKey[k]);
      std::optional<Argument> argument = exactly(column, found[0][result.size() + k]);
      if (!argument) break;
      place->key.add(column.quotedName + " = ?");
      place->key.arguments.push_back(std::move(*argument));
    }
    if (found.size() != 1 || place->key.terms.size() != primaryKey.size())
      return fail("the current row cannot be told apart from other rows of table \"" + table + "\"");
    return Status::ok();
  }
  *identifier = kUnknown;
  if (Status s = selectRows(shown, SIZE_MAX, &found, &identifiers); !s) return s;
  size_t same = 0;
  for (size_t r = 0; r < found.size(); ++r)
    if (found[r] == values && same++ == 0) *identifier = identifiers[r];
  if (same == 0) {
    *conflict = Conflict::Deleted;
    return fail("the current row no longer exists in table \"" + table + "\"");
  }
  // Rows that show the same values are told apart by their place in the result.
  if (same > 1) {
    *identifier = kUnknown;
    readIdentifiers();
  }
  if (*identifier == kUnknown)
    return fail("the current row cannot be told apart from other rows of table \"" + table + "\"");
  place->rowid = *identifier;
  return Status::ok();
}

Status Recordset::Impl::write(const Row& values, const std::string& statement, const std::vector<Argument>& arguments,
                              int64_t* identifier, Conflict* conflict) {
  Place place;
  if (Status s = locate(values, &place, conflict); !s) return s;
  bool misplaced = false;
  Status written = writeAt(place, values, statement, arguments, identifier, conflict, &misplaced);
  if (!misplaced) return written;
  // The identifier kept for the row found another row there: the row is
  // found again by its values.
  if (Status s = locateByValues(values, &place, conflict); !s) return s;
  return writeAt(place, values, statement, arguments, identifier, conflict, &misplaced);
}

Status Recordset::Impl::writeAt(const Place& place, const Row& values, const std::string& write,
                                std::vector<Argument> arguments, int64_t* identifier, Conflict* conflict,
                                bool* misplaced) {
  *misplaced = false;
  // One statement that finds its row by the row's number changes at most
  // that row: it commits itself. A write that finds its row otherwise, or
  // reads it first, runs in a transaction.
  std::optional<Transaction> transaction;
  if (!link().sqlite || place.rowid == kUnknown) {
    transaction.emplace(link());
    if (!transaction->began()) return failFrom(link().fail("the change cannot be made in a transaction"));
  }
  const Condition at = where(place);
  std::vector<Row> found;
  std::vector<int64_t> identifiers;
  // The row must still show what it showed: SQLite compares in the write's
  // own condition; other databases' rows are read again first.
  Condition held = at;
  if (link().sqlite) {
    for (size_t c = 0; c < result.size(); ++c) compare(&held, result[c], values[c]);
  } else {
    if (Status s = selectRows(at, 2, &found, &identifiers); !s) return s;
    if (found.size() != 1 || found[0] != values) held.terms.clear();
  }
  long rows = 0;
  if (!held.terms.empty()) {
    arguments.insert(arguments.end(), held.arguments.begin(), held.arguments.end());
    if (Status s = link().run(write + held.clause(), arguments, &rows); !s) return failFrom(s);
  }
  if (rows > 1)
    return fail("the change of the current row would change " + std::to_string(rows) + " rows of table \"" + table +
                "\"");
  if (rows == 1) {
    if (transaction)
      if (Status s = transaction->commit(); !s) return failFrom(s);
    *identifier = place.rowid;
    return Status::ok();
  }
  // Nothing changed: why.
  if (found.empty())
    if (Status s = selectRows(at, 2, &found, &identifiers); !s) return s;
  if (place.kept && (found.size() != 1 || found[0] != values)) {
    *misplaced = true;
    return fail("the current row is not where it was");
  }
  if (found.empty()) {
    *conflict = Conflict::Deleted;
    return fail("the current row no longer exists in table \"" + table + "\"");
  }
  if (found.size() > 1) return fail("the current row cannot be told apart from other rows of table \"" + table + "\"");
  if (found[0] != values) {
    replaceCurrent(std::move(found[0]));
    *conflict = Conflict::Changed;
    return fail("the current row was changed in table \"" + table + "\" since it was read");
  }
  return fail("the current row of table \"" + table + "\" cannot be found by the values it shows");
}

Recordset::Recordset(Connection& connection) : impl_(std::make_unique<Impl>(connection)) {}
Recordset::~Recordset() { close(); }

Status Recordset::open(std::string_view sql) {
  close();
  Impl& d = *impl_;
  if (!d.connection.isOpen()) return d.fail("no data source is connected");
  const std::string text(sql);
  d.link().recordsets.push_back(this);
  d.open = true;
  d.statement = text;
  Status status = d.run(text);
  if (status) {
    std::optional<WritePlan> plan = d.planWrites(text);
    if (plan) d.adopt(std::move(*plan));
  }
  if (status) status = d.bindColumns();
  if (status) status = d.countRows();
  if (!status) {
    std::string message = d.error, cause = d.cause;
    close();
    d.error = message;
    d.cause = cause;
    return status;
  }
  return Status::ok();
}

Status Recordset::openTable(std::string_view name) {
  close();
  Impl& d = *impl_;
  auto found = d.connection.findSource(name);
  if (!found) return d.fail(d.connection.lastError());
  auto quoted = d.quoted(found->name);
  if (!quoted) return d.fail("table \"" + found->name + "\" cannot be named in a statement");
  // The rows of a view are read, never written: which table they come from
  // is the view's own business.
  return open("SELECT * FROM " + *quoted);
}

void Recordset::close() {
  Impl& d = *impl_;
  auto& list = d.link().recordsets;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  d.open = false;
  d.cursor.reset();
  d.statement.clear();
  d.table.clear();
  d.quotedTable.clear();
  d.stored.clear();
  d.primaryKey.clear();
  d.columns.clear();
  d.result.clear();
  d.keys.clear();
  d.rowid.clear();
  d.rowidShownAt = -1;
  d.endOfList = d.afterTable = 0;
  d.ordered = false;
  d.rowids.clear();
  d.addedRowids.clear();
  d.staleRows.clear();
  d.staleAdded.clear();
  d.identifiersRead = false;
  d.lookups = 0;
  d.rowBuffer.clear();
  d.indicators.clear();
  d.pieces.clear();
  d.pieceRead.clear();
  d.driverRows = 0;
  d.fetched = 0;
  d.deleted.clear();
  d.changed.clear();
  d.added.clear();
  d.row = 0;
  d.between = false;
}

bool Recordset::isOpen() const { return impl_->open; }
const std::string& Recordset::lastError() const { return impl_->error; }
const std::string& Recordset::lastCause() const { return impl_->cause; }
const std::vector<Column>& Recordset::columns() const { return impl_->columns; }
const std::string& Recordset::table() const { return impl_->table; }

bool Recordset::canChange() const { return impl_->open && !impl_->table.empty(); }

bool Recordset::writable(int column) const {
  const Impl& d = *impl_;
  return canChange() && column >= 0 && static_cast<size_t>(column) < d.result.size() &&
         d.result[static_cast<size_t>(column)].stored >= 0;
}

bool Recordset::numberedByDatabase(int column) const {
  const Impl& d = *impl_;
  if (!writable(column)) return false;
  const ResultColumn& c = d.result[static_cast<size_t>(column)];
  if (c.numbered) return true;
  return d.primaryKey.size() == 1 && d.primaryKey[0] == c.stored &&
         equalsIgnoringCase(d.stored[static_cast<size_t>(c.stored)].typeName, "INTEGER");
}

std::optional<int> Recordset::columnIndex(std::string_view name) const {
  const auto& columns = impl_->columns;
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].name == name) return static_cast<int>(c);
  for (size_t c = 0; c < columns.size(); ++c)
    if (equalsIgnoringCase(columns[c].name, name)) return static_cast<int>(c);
  return std::nullopt;
}

bool Recordset::first() { return impl_->fetch(1); }
bool Recordset::last() { return impl_->fetch(rowCount()); }
bool Recordset::next() { return impl_->fetch(impl_->between ? impl_->row : impl_->row + 1); }
bool Recordset::previous() { return impl_->fetch(impl_->row - 1); }
bool Recordset::move(long row) { return impl_->fetch(row); }

bool Recordset::hasRow() const {
  const Impl& d = *impl_;
  return d.open && !d.between && d.row >= 1 && d.row <= rowCount();
}
bool Recordset::isBeforeFirst() const { return impl_->open && !impl_->between && impl_->row == 0; }
bool Recordset::isAfterLast() const { return impl_->open && impl_->row > rowCount(); }
long Recordset::rowNumber() const { return impl_->row; }
long Recordset::rowCount() const { return impl_->open ? impl_->count() : 0; }

std::optional<std::string> Recordset::value(int column) const {
  const Impl& d = *impl_;
  if (!hasRow() || column < 0 || static_cast<size_t>(column) >= d.result.size()) return std::nullopt;
  // A row written since it was read shows what the table holds now.
  if (d.stale(d.row)) impl_->shownRow();
  const size_t c = static_cast<size_t>(column);
  const Row* own = d.ownRow(d.row);
  std::optional<std::string> v = own ? (*own)[c] : d.bufferValue(c);
  // A real in its shortest form ("100", not "100.0"); a text in a real column as it is.
  double number = 0;
  if (v && isRealType(d.result[c].driverType) &&
      std::from_chars(v->data(), v->data() + v->size(), number).ptr == v->data() + v->size() && std::isfinite(number))
    return printed(number);
  if (!v || v->size() <= kLongestValue || d.result[c].bytes) return v;
  v->resize(wholeCharacters(v->data(), kLongestValue));
  return v;
}

Status Recordset::addRow(const Values& values) {
  Impl& d = *impl_;
  if (!canChange()) return d.fail("this result cannot be changed");
  if (values.empty()) return d.fail("a new row needs at least one value");
  std::string names, markers;
  std::vector<Argument> arguments;
  Row added(d.result.size());
  for (const auto& [c, v] : values) {
    if (!writable(c)) return d.fail("column " + std::to_string(c) + " cannot be written");
    const size_t i = static_cast<size_t>(c);
    names += (names.empty() ? "" : ", ") + d.result[i].quotedName;
    markers += markers.empty() ? "?" : ", ?";
    arguments.push_back(d.written(i, v));
    for (size_t other = 0; other < d.result.size(); ++other)
      if (d.result[other].stored == d.result[i].stored) added[other] = v;
  }
  if (Status s = d.link().run("INSERT INTO " + d.quotedTable + " (" + names + ") VALUES (" + markers + ")",
                              arguments, nullptr);
      !s)
    return d.failFrom(s);
  // The new row joins the end of the result (the position stays), found
  // by the row identifier the database gave it, else by the key it was given.
  Place place;
  if (!d.rowid.empty() && d.link().sqlite) {
    Statement last(d.link().dbc);
    SQLLEN indicator = 0;
    int64_t identifier = kUnknown;
    std::string text = "SELECT last_insert_rowid()";
    if (last && succeeded(SQLExecDirect(last.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)) &&
        succeeded(SQLFetch(last.get())) &&
        succeeded(SQLGetData(last.get(), 1, SQL_C_SBIGINT, &identifier, 0, &indicator)) && indicator != SQL_NULL_DATA)
      place.rowid = identifier;
  }
  for (size_t k = 0; place.rowid == kUnknown && k < d.keys.size() && place.key.terms.empty(); ++k) {
    Condition condition;
    for (int at : d.keys[k].shownAt) {
      std::optional<Argument> argument = d.exactly(d.result[static_cast<size_t>(at)], added[static_cast<size_t>(at)]);
      if (!argument) break;
      condition.add(d.result[static_cast<size_t>(at)].quotedName + " = ?");
      condition.arguments.push_back(std::move(*argument));
    }
    if (condition.terms.size() == d.keys[k].shownAt.size()) place.key = std::move(condition);
  }
  std::vector<Row> found;
  std::vector<int64_t> identifiers;
  const bool placed = place.rowid != kUnknown || !place.key.terms.empty();
  if (placed && d.selectRows(d.where(place), 2, &found, &identifiers) && found.size() == 1) {
    d.added.push_back(std::move(found[0]));
    d.addedRowids.push_back(identifiers[0]);
  } else {
    d.added.push_back(std::move(added));
    d.addedRowids.push_back(place.rowid);
  }
  d.staleAdded.push_back(0);
  d.error.clear();
  return Status::ok();
}

Status Recordset::updateRow(const Values& values, Conflict* conflict) {
  Impl& d = *impl_;
  Conflict ignored = Conflict::None;
  if (!conflict) conflict = &ignored;
  *conflict = Conflict::None;
  if (!hasRow()) return d.fail("there is no current row");
  if (!canChange()) return d.fail("this result cannot be changed");
  if (values.empty()) return Status::ok();
  std::string assignments;
  std::vector<Argument> arguments;
  const Row shown = d.shownRow();
  Row written = shown;
  for (const auto& [c, v] : values) {
    if (!writable(c)) return d.fail("column " + std::to_string(c) + " cannot be written");
    const size_t i = static_cast<size_t>(c);
    assignments += (assignments.empty() ? "" : ", ") + d.result[i].quotedName + " = ?";
    arguments.push_back(d.written(i, v));
    // A column shown twice shows the value written twice.
    for (size_t other = 0; other < d.result.size(); ++other)
      if (d.result[other].stored == d.result[i].stored) written[other] = v;
  }
  int64_t identifier = kUnknown;
  if (Status s = d.write(shown, "UPDATE " + d.quotedTable + " SET " + assignments, arguments, &identifier, conflict); !s)
    return s;
  // Where the row is now: at its identifier (SQLite's "INTEGER" key is its
  // number, so a new value there moves it), else at its key as written.
  Place now;
  if (d.rowidShownAt >= 0 && d.result[static_cast<size_t>(d.rowidShownAt)].stored >= 0) {
    const std::optional<std::string>& number = written[static_cast<size_t>(d.rowidShownAt)];
    if (number && isPrintedInteger(*number)) now.rowid = std::stoll(*number);
  } else {
    now.rowid = identifier;
  }
  if (now.rowid == kUnknown) {
    for (const Key& key : d.keys) {
      Condition condition;
      for (int at : key.shownAt) {
        std::optional<Argument> argument = d.exactly(d.result[static_cast<size_t>(at)], written[static_cast<size_t>(at)]);
        if (!argument) break;
        condition.add(d.result[static_cast<size_t>(at)].quotedName + " = ?");
        condition.arguments.push_back(std::move(*argument));
      }
      if (condition.terms.size() != key.shownAt.size()) continue;
      now.key = std::move(condition);
      break;
    }
  }
  if (d.rowidShownAt < 0)
    if (int64_t* known = d.identifierOf(d.row)) *known = now.rowid;
  // The row shows what the table holds: read back when it is next read
  // where its identifier finds it, else now by its key.
  std::vector<Row> found;
  std::vector<int64_t> identifiers;
  const bool byKey = now.rowid == kUnknown && !now.key.terms.empty();
  if (byKey && d.selectRows(d.where(now), 2, &found, &identifiers) && found.size() == 1) written = std::move(found[0]);
  d.error.clear();
  d.replaceCurrent(std::move(written));
  d.setStale(d.row, now.rowid != kUnknown);
  return Status::ok();
}

Status Recordset::deleteRow(Conflict* conflict) {
  Impl& d = *impl_;
  Conflict ignored = Conflict::None;
  if (!conflict) conflict = &ignored;
  *conflict = Conflict::None;
  if (!hasRow()) return d.fail("there is no current row");
  if (!canChange()) return d.fail("this result cannot be changed");
  const Row shown = d.shownRow();
  int64_t identifier = kUnknown;
  if (Status s = d.write(shown, "DELETE FROM " + d.quotedTable, {}, &identifier, conflict); !s) return s;
  d.setStale(d.row, false);
  if (d.row > d.shownDriverRows()) {
    const size_t at = static_cast<size_t>(d.row - d.shownDriverRows() - 1);
    d.added.erase(d.added.begin() + static_cast<ptrdiff_t>(at));
    d.addedRowids.erase(d.addedRowids.begin() + static_cast<ptrdiff_t>(at));
    d.staleAdded.erase(d.staleAdded.begin() + static_cast<ptrdiff_t>(at));
  } else {
    const long driverRow = d.driverRowAt(d.row);
    d.changed.erase(driverRow);
    d.deleted.insert(std::upper_bound(d.deleted.begin(), d.deleted.end(), driverRow), driverRow);
  }
  d.between = true;
  return Status::ok();
}

}  // namespace kav::odbc
