#include "platform/odbc/recordset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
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

}  // namespace

using Row = std::vector<std::optional<std::string>>;

// How a column's values are compared in a condition: as texts the database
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

// A column of the result, or one that finds a row again: how it is read,
// and, in a writable result, what it is in the table.
struct ResultColumn {
  std::string label;
  SQLSMALLINT driverType = 0;
  SQLULEN size = 0;
  bool bytes = false;  // read as bytes, not text
  bool bound = false;  // in the row buffer, else read in pieces
  size_t offset = 0;
  size_t capacity = 0;
  bool numbered = false;  // the driver says the database numbers it
  int stored = -1;        // the stored column (-1: the driver's row identifier)
  std::string name;
  std::string quotedName;  // as statements name it
  Compare compare = Compare::Text;
  int shownAt = -1;  // a locating column: where the result shows it, -1 nowhere
};

// A condition and the values its "?" stand for.
struct Condition {
  std::vector<std::string> terms;
  std::vector<Argument> arguments;
  void add(std::string term) { terms.push_back(std::move(term)); }
  void join(const Condition& other) {
    terms.insert(terms.end(), other.terms.begin(), other.terms.end());
    arguments.insert(arguments.end(), other.arguments.begin(), other.arguments.end());
  }
  // " WHERE a AND b", empty without terms.
  std::string clause() const {
    std::string out;
    for (const std::string& term : terms) out += (out.empty() ? " WHERE " : " AND ") + term;
    return out;
  }
};

// What makes a result writable, found before it is run.
struct WritePlan {
  std::string table;
  std::string quotedTable;
  std::vector<StoredColumn> stored;
  std::vector<int> key;          // the primary key's stored columns
  std::vector<int> shownStored;  // per column of the result, its stored column
  std::vector<std::string> labels;
  // The columns that find a row again: the driver's row identifier, else the primary key.
  std::vector<ResultColumn> locator;
};

struct Recordset::Impl {
  explicit Impl(Connection& c) : connection(c) {}

  Connection& connection;
  bool open = false;
  Statement cursor;  // the driver's snapshot
  std::string table;
  std::string quotedTable;
  std::vector<StoredColumn> stored;
  std::vector<int> key;
  std::vector<Column> columns;
  std::vector<ResultColumn> result;
  std::vector<ResultColumn> locator;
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
  std::vector<ResultColumn> rowIdentifier(const std::string& name, const std::vector<StoredColumn>& columns);
  Status run(const std::string& sql);
  bool matches(const WritePlan& plan) const;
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
  Status readPiece(SQLHSTMT statement, const ResultColumn& column, SQLUSMALLINT number,
                   std::optional<std::string>* out);
  std::optional<std::string> bufferValue(size_t column) const;
  Row currentRow() const;
  void replaceCurrent(Row values);

  // Writing.
  Argument written(size_t column, const std::optional<std::string>& value) const;
  void compare(Condition* condition, const ResultColumn& column, const std::optional<std::string>& value);
  std::vector<size_t> allShown() const;
  Condition valueCondition(const Row& values, const std::vector<size_t>& which);
  Condition locatorCondition(const Row& at);
  // The rows of the table that `condition` finds (at most `limit`), as the
  // values of `which` (the result's columns or the locating ones).
  Status selectRows(const std::vector<ResultColumn>& which, const Condition& condition, size_t limit,
                    std::vector<Row>* found);
  // Where the current row, shown as `values`, is in the table: the values
  // of its locating columns (nullopt when there are none), found by the
  // values it shows when the result does not show them; it must be the
  // only row that holds those values.
  Status locate(const Row& values, std::optional<Row>* at, Conflict* conflict);
  // What a write of the current row holds to: where it is, and every value it shows.
  Condition writeCondition(const Row& values, const std::optional<Row>& at) {
    Condition condition = at ? locatorCondition(*at) : Condition();
    condition.join(valueCondition(values, allShown()));
    return condition;
  }
  // Why a write of the current row, shown as `values`, changed nothing.
  Status whyUnchanged(const Row& values, const std::optional<Row>& at, Conflict* conflict);
  // The table's row after it was written as `values`: found where it is
  // (`at`; with the values of the columns `sure` unless the write left its
  // place as it was), else by those values alone when no other row holds
  // them; nullopt when neither tells.
  std::optional<Row> readBack(const Row& values, const std::optional<Row>& at, bool placeHolds,
                              const std::vector<size_t>& sure);
};

namespace {

Compare compareOf(const ResultColumn& column, const std::vector<StoredColumn>& stored, SQLSMALLINT type) {
  if (column.stored >= 0 && stored[static_cast<size_t>(column.stored)].typeName.empty()) return Compare::Untyped;
  if (column.bytes || isBinaryType(type)) return Compare::Bytes;
  if (isRealType(type)) return Compare::Real;
  if (isIntegerType(type)) return Compare::Integer;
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

// The columns by which the driver finds a row of the table again (a
// column of the table, or one of its own such as SQLite's row number);
// empty when it names none or one it cannot tell about.
std::vector<ResultColumn> Recordset::Impl::rowIdentifier(const std::string& name,
                                                         const std::vector<StoredColumn>& columns) {
  std::vector<ResultColumn> out;
  Statement lookup(link().dbc);
  std::string copy = name;
  if (!lookup || !succeeded(SQLSpecialColumns(lookup.get(), SQL_BEST_ROWID, nullptr, 0, nullptr, 0,
                                              reinterpret_cast<SQLCHAR*>(copy.data()), SQL_NTS, SQL_SCOPE_SESSION,
                                              SQL_NULLABLE)))
    return out;
  while (succeeded(SQLFetch(lookup.get()))) {
    char column[512] = {0};
    SQLSMALLINT type = 0, pseudo = SQL_PC_UNKNOWN;
    SQLLEN length = 0;
    if (!succeeded(SQLGetData(lookup.get(), 2, SQL_C_CHAR, column, sizeof column, &length)) || length <= 0) return {};
    SQLGetData(lookup.get(), 3, SQL_C_SSHORT, &type, 0, &length);
    if (!succeeded(SQLGetData(lookup.get(), 8, SQL_C_SSHORT, &pseudo, 0, &length)) || length == SQL_NULL_DATA)
      pseudo = SQL_PC_UNKNOWN;
    ResultColumn c;
    c.stored = storedIndex(columns, column);
    if (c.stored < 0 && pseudo != SQL_PC_PSEUDO) return {};
    c.name = c.stored < 0 ? std::string(column) : columns[static_cast<size_t>(c.stored)].name;
    c.driverType = c.stored < 0 ? type : columns[static_cast<size_t>(c.stored)].type;
    c.bytes = isBinaryType(c.driverType);
    out.push_back(std::move(c));
  }
  return out;
}

std::optional<WritePlan> Recordset::Impl::planWrites(const std::string& sql) {
  std::optional<PlainSelect> select = readPlainSelect(sql);
  if (!select) return std::nullopt;
  const std::string keptError = link().error;
  std::optional<Connection::Source> source = connection.findSource(select->table);
  link().error = keptError;
  if (!source || !source->isTable) return std::nullopt;
  WritePlan plan;
  plan.table = source->name;
  plan.stored = catalogueColumns(plan.table);
  if (plan.stored.empty()) return std::nullopt;
  for (const PlainSelect::Item& item : select->items) {
    if (item.allColumns) {
      for (size_t i = 0; i < plan.stored.size(); ++i) {
        plan.shownStored.push_back(static_cast<int>(i));
        plan.labels.push_back(plan.stored[i].name);
      }
      continue;
    }
    // A name that is no column of the table (SQLite reads a quoted one as a text) writes nowhere.
    const int index = storedIndex(plan.stored, item.column);
    if (index < 0) return std::nullopt;
    plan.shownStored.push_back(index);
    plan.labels.push_back(item.label);
  }
  for (const std::string& name : keyNames(plan.table)) {
    const int index = storedIndex(plan.stored, name);
    if (index < 0) {
      plan.key.clear();
      break;
    }
    plan.key.push_back(index);
  }
  // A row is found by columns the result shows where it can be (its key
  // first, then the driver's identifier); else by the driver's identifier
  // or its key, looked up by the values it shows.
  std::vector<ResultColumn> byKey;
  for (int index : plan.key) {
    ResultColumn c;
    c.stored = index;
    c.name = plan.stored[static_cast<size_t>(index)].name;
    c.driverType = plan.stored[static_cast<size_t>(index)].type;
    c.bytes = isBinaryType(c.driverType);
    byKey.push_back(std::move(c));
  }
  std::vector<ResultColumn> byIdentifier = rowIdentifier(plan.table, plan.stored);
  auto shown = [&](const std::vector<ResultColumn>& locator) {
    for (const ResultColumn& c : locator)
      if (std::find(plan.shownStored.begin(), plan.shownStored.end(), c.stored) == plan.shownStored.end()) return false;
    return !locator.empty();
  };
  plan.locator = shown(byKey) || byIdentifier.empty() ? std::move(byKey) : std::move(byIdentifier);
  // Every name a write uses must be one the driver can quote.
  std::optional<std::string> table = quoted(plan.table);
  if (!table) return std::nullopt;
  plan.quotedTable = *table;
  for (ResultColumn& column : plan.locator) {
    std::optional<std::string> name = quoted(column.name);
    if (!name) return std::nullopt;
    column.quotedName = *name;
  }
  for (int index : plan.shownStored)
    if (!quoted(plan.stored[static_cast<size_t>(index)].name)) return std::nullopt;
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

// The result is what the statement's text said: its columns in number and name.
bool Recordset::Impl::matches(const WritePlan& plan) const {
  if (result.size() != plan.labels.size()) return false;
  for (size_t c = 0; c < result.size(); ++c)
    if (!equalsIgnoringCase(result[c].label, plan.labels[c])) return false;
  return true;
}

void Recordset::Impl::adopt(WritePlan plan) {
  table = std::move(plan.table);
  quotedTable = std::move(plan.quotedTable);
  stored = std::move(plan.stored);
  key = std::move(plan.key);
  for (size_t c = 0; c < result.size(); ++c) {
    ResultColumn& column = result[c];
    column.stored = plan.shownStored[c];
    column.name = stored[static_cast<size_t>(column.stored)].name;
    column.quotedName = quoted(column.name).value_or("");
    column.compare = compareOf(column, stored, stored[static_cast<size_t>(column.stored)].type);
  }
  locator = std::move(plan.locator);
  for (ResultColumn& column : locator) {
    column.compare = compareOf(column, stored, column.driverType);
    for (size_t c = 0; c < result.size() && column.shownAt < 0; ++c)
      if (column.stored >= 0 && result[c].stored == column.stored) column.shownAt = static_cast<int>(c);
  }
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
  if (driverRow != 0 && driverRow != fetched) {
    fetched = 0;
    SQLRETURN rc = SQLFetchScroll(cursor.get(), SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(driverRow));
    if (!succeeded(rc)) return failOn("row " + std::to_string(target) + " cannot be read", cursor.get()), false;
    for (size_t c = 0; c < result.size(); ++c) {
      const ResultColumn& column = result[c];
      const size_t room = column.bytes ? column.capacity : column.capacity - 1;
      const bool whole = column.bound && indicators[c] != SQL_NO_TOTAL &&
                         (indicators[c] == SQL_NULL_DATA || indicators[c] <= static_cast<SQLLEN>(room));
      pieceRead[c] = !whole;
      if (!whole && !readPiece(cursor.get(), column, static_cast<SQLUSMALLINT>(c + 1), &pieces[c])) return false;
    }
    fetched = driverRow;
  }
  row = target;
  return true;
}

std::optional<std::string> Recordset::Impl::bufferValue(size_t c) const {
  if (pieceRead[c]) return pieces[c];
  if (indicators[c] == SQL_NULL_DATA) return std::nullopt;
  return std::string(rowBuffer.data() + result[c].offset, static_cast<size_t>(indicators[c]));
}

Row Recordset::Impl::currentRow() const {
  if (const Row* own = ownRow(row)) return *own;
  Row values(result.size());
  for (size_t c = 0; c < result.size(); ++c) values[c] = bufferValue(c);
  return values;
}

void Recordset::Impl::replaceCurrent(Row values) {
  if (Row* own = ownRow(row)) *own = std::move(values);
  else changed[driverRowAt(row)] = std::move(values);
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

void Recordset::Impl::compare(Condition* condition, const ResultColumn& column, const std::optional<std::string>& value) {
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

std::vector<size_t> Recordset::Impl::allShown() const {
  std::vector<size_t> out(result.size());
  for (size_t c = 0; c < out.size(); ++c) out[c] = c;
  return out;
}

Condition Recordset::Impl::valueCondition(const Row& values, const std::vector<size_t>& which) {
  Condition condition;
  for (size_t c : which) compare(&condition, result[c], values[c]);
  return condition;
}

Condition Recordset::Impl::locatorCondition(const Row& at) {
  Condition condition;
  for (size_t k = 0; k < locator.size(); ++k) compare(&condition, locator[k], at[k]);
  return condition;
}

Status Recordset::Impl::selectRows(const std::vector<ResultColumn>& which, const Condition& condition, size_t limit,
                                   std::vector<Row>* found) {
  found->clear();
  std::string list;
  for (const ResultColumn& column : which) list += (list.empty() ? "" : ", ") + column.quotedName;
  Statement statement(link().dbc);
  if (!statement) return fail("cannot create a statement");
  BoundArguments storage;
  if (Status s = link().bind(statement.get(), condition.arguments, &storage); !s) return failFrom(s);
  std::string text = "SELECT " + list + " FROM " + quotedTable + condition.clause();
  if (!succeeded(SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
    return failOn("the current row cannot be found again", statement.get());
  while (found->size() < limit && succeeded(SQLFetch(statement.get()))) {
    Row values(which.size());
    for (size_t c = 0; c < which.size(); ++c)
      if (Status s = readPiece(statement.get(), which[c], static_cast<SQLUSMALLINT>(c + 1), &values[c]); !s) return s;
    found->push_back(std::move(values));
  }
  return Status::ok();
}

Status Recordset::Impl::locate(const Row& values, std::optional<Row>* at, Conflict* conflict) {
  at->reset();
  bool shown = !locator.empty();
  for (const ResultColumn& column : locator) shown = shown && column.shownAt >= 0;
  if (shown) {
    Row place;
    for (const ResultColumn& column : locator) place.push_back(values[static_cast<size_t>(column.shownAt)]);
    *at = std::move(place);
    return Status::ok();
  }
  std::vector<Row> found;
  if (Status s = selectRows(locator.empty() ? result : locator, valueCondition(values, allShown()), 2, &found); !s)
    return s;
  if (found.empty()) return whyUnchanged(values, std::nullopt, conflict);
  if (found.size() > 1)
    return fail("the current row cannot be told apart from other rows of table \"" + table + "\"");
  if (!locator.empty()) *at = std::move(found[0]);
  return Status::ok();
}

Status Recordset::Impl::whyUnchanged(const Row& values, const std::optional<Row>& at, Conflict* conflict) {
  std::vector<Row> found;
  if (at) {
    if (Status s = selectRows(result, locatorCondition(*at), 1, &found); !s) return s;
  }
  // Without a place of its own, a row that no longer holds its values is gone.
  if (found.empty()) {
    *conflict = Conflict::Deleted;
    return fail("the current row no longer exists in table \"" + table + "\"");
  }
  if (found[0] != values) {
    replaceCurrent(std::move(found[0]));
    *conflict = Conflict::Changed;
    return fail("the current row was changed in table \"" + table + "\" since it was read");
  }
  return fail("the current row of table \"" + table + "\" cannot be found by the values it shows");
}

std::optional<Row> Recordset::Impl::readBack(const Row& values, const std::optional<Row>& at, bool placeHolds,
                                             const std::vector<size_t>& sure) {
  std::vector<Row> found;
  if (at) {
    Condition condition = locatorCondition(*at);
    if (!placeHolds) condition.join(valueCondition(values, sure));
    if (selectRows(result, condition, 1, &found) && !found.empty()) return found[0];
  }
  if (!sure.empty() && selectRows(result, valueCondition(values, sure), 2, &found) && found.size() == 1)
    return found[0];
  error.clear();
  return std::nullopt;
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
  Status status = d.run(text);
  if (status) {
    std::optional<WritePlan> plan = d.planWrites(text);
    if (plan && d.matches(*plan)) d.adopt(std::move(*plan));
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
  d.table.clear();
  d.quotedTable.clear();
  d.stored.clear();
  d.key.clear();
  d.columns.clear();
  d.result.clear();
  d.locator.clear();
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

bool Recordset::writable(int column) const {
  const Impl& d = *impl_;
  return !d.table.empty() && column >= 0 && static_cast<size_t>(column) < d.result.size();
}

bool Recordset::numberedByDatabase(int column) const {
  const Impl& d = *impl_;
  if (!writable(column)) return false;
  const ResultColumn& c = d.result[static_cast<size_t>(column)];
  if (c.numbered) return true;
  return d.key.size() == 1 && d.key[0] == c.stored &&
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
  if (!isOpen() || d.table.empty()) return d.fail("this result cannot be changed");
  if (values.empty()) return d.fail("a new row needs at least one value");
  std::string names, markers;
  std::vector<Argument> arguments;
  Row added(d.result.size());
  std::vector<size_t> given;
  for (const auto& [c, v] : values) {
    if (!writable(c)) return d.fail("column " + std::to_string(c) + " cannot be written");
    const size_t i = static_cast<size_t>(c);
    names += (names.empty() ? "" : ", ") + d.result[i].quotedName;
    markers += markers.empty() ? "?" : ", ?";
    arguments.push_back(d.written(i, v));
    added[i] = v;
    given.push_back(i);
  }
  if (Status s = d.link().run("INSERT INTO " + d.quotedTable + " (" + names + ") VALUES (" + markers + ")",
                              arguments, nullptr);
      !s)
    return d.failFrom(s);
  // The new row joins the end of the result; the position stays. It shows
  // what the table holds when the values given find it alone.
  std::optional<Row> now = d.readBack(added, std::nullopt, false, given);
  d.added.push_back(now ? std::move(*now) : std::move(added));
  return Status::ok();
}

Status Recordset::updateRow(const Values& values, Conflict* conflict) {
  Impl& d = *impl_;
  Conflict ignored = Conflict::None;
  if (!conflict) conflict = &ignored;
  *conflict = Conflict::None;
  if (!hasRow()) return d.fail("there is no current row");
  if (d.table.empty()) return d.fail("this result cannot be changed");
  if (values.empty()) return Status::ok();
  std::string assignments;
  std::vector<Argument> arguments;
  const Row shown = d.currentRow();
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
  // The row is found and checked in the write's own condition: nothing
  // changes when it no longer holds what it shows.
  std::optional<Row> at;
  if (Status s = d.locate(shown, &at, conflict); !s) return s;
  const Condition where = d.writeCondition(shown, at);
  arguments.insert(arguments.end(), where.arguments.begin(), where.arguments.end());
  long rows = 0;
  if (Status s = d.link().run("UPDATE " + d.quotedTable + " SET " + assignments + where.clause(), arguments, &rows); !s)
    return d.failFrom(s);
  if (rows == 0) return d.whyUnchanged(shown, at, conflict);
  // Where the row is now: a key shown takes the value written; the driver's
  // row identifier may be a key written (SQLite's "INTEGER" key is its
  // row's number), so the values written must hold there too.
  bool placeHolds = true;
  if (at) {
    for (size_t k = 0; k < d.locator.size(); ++k) {
      const ResultColumn& column = d.locator[k];
      if (column.shownAt >= 0) (*at)[k] = written[static_cast<size_t>(column.shownAt)];
      else placeHolds = placeHolds && column.stored >= 0;
    }
  }
  std::optional<Row> now = d.readBack(written, at, placeHolds, d.allShown());
  d.replaceCurrent(now ? std::move(*now) : std::move(written));
  return Status::ok();
}

Status Recordset::deleteRow(Conflict* conflict) {
  Impl& d = *impl_;
  Conflict ignored = Conflict::None;
  if (!conflict) conflict = &ignored;
  *conflict = Conflict::None;
  if (!hasRow()) return d.fail("there is no current row");
  if (d.table.empty()) return d.fail("this result cannot be changed");
  const Row shown = d.currentRow();
  std::optional<Row> at;
  if (Status s = d.locate(shown, &at, conflict); !s) return s;
  const Condition where = d.writeCondition(shown, at);
  long rows = 0;
  if (Status s = d.link().run("DELETE FROM " + d.quotedTable + where.clause(), where.arguments, &rows); !s)
    return d.failFrom(s);
  if (rows == 0) return d.whyUnchanged(shown, at, conflict);
  if (d.row > d.shownDriverRows()) {
    d.added.erase(d.added.begin() + (d.row - d.shownDriverRows() - 1));
  } else {
    const long driverRow = d.driverRowAt(d.row);
    d.changed.erase(driverRow);
    d.deleted.insert(std::upper_bound(d.deleted.begin(), d.deleted.end(), driverRow), driverRow);
  }
  d.between = true;
  return Status::ok();
}

}  // namespace kav::odbc
