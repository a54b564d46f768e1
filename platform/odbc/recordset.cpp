#include "platform/odbc/recordset.h"

#include <algorithm>

#include "platform/base/textcase.h"
#include "platform/odbc/connect_string.h"
#include "platform/odbc/odbc_handles.h"

namespace kav::odbc {

namespace {

constexpr size_t kLongestValue = 65536;

int odbc2Type(SQLSMALLINT type) {
  switch (type) {
    case SQL_TYPE_DATE: return SQL_DATE;
    case SQL_TYPE_TIME: return SQL_TIME;
    case SQL_TYPE_TIMESTAMP: return SQL_TIMESTAMP;
    default: return type;
  }
}

size_t bufferSize(SQLSMALLINT type, SQLULEN size) {
  switch (type) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR:
    case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR:
      return (size == 0 ? kLongestValue : std::min<size_t>(size * 4, kLongestValue)) + 1;
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
      return (size == 0 ? kLongestValue : std::min<size_t>(size * 2, kLongestValue)) + 1;
    default:
      return 128;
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

}  // namespace

struct Recordset::Impl {
  explicit Impl(Connection& c) : connection(c) {}

  Connection& connection;
  Statement statement;
  std::string sql;
  std::string table;
  std::vector<Column> columns;
  std::vector<SQLSMALLINT> driverTypes;
  std::vector<std::string> baseColumns;
  std::vector<std::vector<char>> buffers;
  std::vector<SQLLEN> indicators;
  long count = 0;
  long row = 0;
  bool between = false;  // after a delete: between row - 1 and row
  std::string error;

  Connection::Impl& link() { return *connection.impl_; }

  Status fail(const std::string& message) {
    error = maskSecret(message, link().secret);
    return Status::error(error);
  }
  Status failOn(const std::string& context) {
    return fail(context + ": " + link().diagnostics(SQL_HANDLE_STMT, statement.get()));
  }
  Status failFrom(Status s) { return fail(s.message()); }

  Status execute();
  bool fetch(long target);
  Status requery(bool between);
  std::optional<std::string> quoted(const std::string& name) { return connection.quoteIdentifier(name); }
  std::pair<SQLSMALLINT, SQLULEN> typeOf(int column) const {
    return {driverTypes[static_cast<size_t>(column)], static_cast<SQLULEN>(columns[static_cast<size_t>(column)].size)};
  }
  Status whereCurrentRow(std::string* where, std::vector<Parameter>* parameters,
                         std::vector<std::pair<SQLSMALLINT, SQLULEN>>* types);
  std::vector<int> keyColumns();
  std::optional<std::string> currentValue(int column) const;
};

Status Recordset::Impl::execute() {
  statement = Statement(link().dbc);
  if (!statement) return fail("cannot create a statement: " + link().diagnostics(SQL_HANDLE_DBC, link().dbc));
  if (!succeeded(SQLSetStmtAttr(statement.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0)))
    return failOn("the driver offers no scrollable result");
  std::string text = sql;
  if (!succeeded(SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
    return failOn("the query failed");
  SQLSMALLINT n = 0;
  if (!succeeded(SQLNumResultCols(statement.get(), &n))) return failOn("the query's columns cannot be read");
  if (n <= 0) return fail("the statement gives no rows");
  columns.assign(static_cast<size_t>(n), Column());
  driverTypes.assign(static_cast<size_t>(n), 0);
  baseColumns.assign(static_cast<size_t>(n), std::string());
  buffers.assign(static_cast<size_t>(n), std::vector<char>());
  indicators.assign(static_cast<size_t>(n), SQL_NULL_DATA);
  std::string baseTable;
  bool oneTable = true;
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(n); ++i) {
    size_t c = i - 1u;
    SQLCHAR name[257] = {0};
    SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
    SQLULEN size = 0;
    if (!succeeded(SQLDescribeCol(statement.get(), i, name, sizeof name, &nameLength, &type, &size, &decimals, &nullable)))
      return failOn("column " + std::to_string(i) + " cannot be described");
    columns[c] = {reinterpret_cast<char*>(name), odbc2Type(type), static_cast<uint64_t>(size), decimals,
                  nullable != SQL_NO_NULLS};
    driverTypes[c] = type;
    char text[257] = {0};
    SQLSMALLINT length = 0;
    if (succeeded(SQLColAttribute(statement.get(), i, SQL_DESC_BASE_COLUMN_NAME, text, sizeof text, &length, nullptr)))
      baseColumns[c] = text;
    text[0] = 0;
    SQLColAttribute(statement.get(), i, SQL_DESC_BASE_TABLE_NAME, text, sizeof text, &length, nullptr);
    if (c == 0) baseTable = text;
    oneTable = oneTable && !baseTable.empty() && baseTable == text && !baseColumns[c].empty();
    buffers[c].assign(bufferSize(type, size), '\0');
    if (!succeeded(SQLBindCol(statement.get(), i, SQL_C_CHAR, buffers[c].data(), static_cast<SQLLEN>(buffers[c].size()),
                              &indicators[c])))
      return failOn("column " + std::to_string(i) + " cannot be bound");
  }
  if (table.empty() && oneTable) table = baseTable;
  count = 0;
  SQLRETURN rc;
  for (rc = SQLFetchScroll(statement.get(), SQL_FETCH_FIRST, 0); succeeded(rc);
       rc = SQLFetchScroll(statement.get(), SQL_FETCH_NEXT, 0))
    ++count;
  if (rc != SQL_NO_DATA) return failOn("the rows cannot be read");
  row = 0;
  between = false;
  return Status::ok();
}

bool Recordset::Impl::fetch(long target) {
  if (!statement) return fail("the result is not open"), false;
  between = false;
  if (target < 1) {
    row = 0;
    return false;
  }
  if (target > count) {
    row = count + 1;
    return false;
  }
  SQLRETURN rc = SQLFetchScroll(statement.get(), SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(target));
  if (rc == SQL_NO_DATA) {
    row = count + 1;
    return false;
  }
  if (!succeeded(rc)) return failOn("row " + std::to_string(target) + " cannot be read"), false;
  row = target;
  return true;
}

Status Recordset::Impl::requery(bool betweenRows) {
  long keep = row;
  std::string keepTable = table;
  if (Status s = execute(); !s) return s;
  table = keepTable;
  if (betweenRows) {
    row = std::min(keep, count + 1);
    between = true;
  } else if (keep >= 1) {
    fetch(keep);
  }
  return Status::ok();
}

std::optional<std::string> Recordset::Impl::currentValue(int column) const {
  size_t c = static_cast<size_t>(column);
  SQLLEN indicator = indicators[c];
  if (indicator == SQL_NULL_DATA) return std::nullopt;
  size_t room = buffers[c].size() - 1;
  if (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > room)
    return std::string(buffers[c].data(), wholeCharacters(buffers[c].data(), room));
  return std::string(buffers[c].data(), static_cast<size_t>(indicator));
}

std::vector<int> Recordset::Impl::keyColumns() {
  std::vector<int> keys;
  Statement lookup(link().dbc);
  std::string name = table;
  if (lookup && succeeded(SQLPrimaryKeys(lookup.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                                         SQL_NTS))) {
    bool complete = true;
    while (succeeded(SQLFetch(lookup.get()))) {
      char column[257] = {0};
      SQLLEN length = 0;
      SQLGetData(lookup.get(), 4, SQL_C_CHAR, column, sizeof column, &length);
      auto it = std::find_if(baseColumns.begin(), baseColumns.end(),
                             [&](const std::string& b) { return equalsIgnoringCase(b, column); });
      if (it == baseColumns.end()) complete = false;
      else keys.push_back(static_cast<int>(it - baseColumns.begin()));
    }
    if (complete && !keys.empty()) return keys;
  }
  keys.clear();
  for (size_t c = 0; c < columns.size(); ++c)
    if (!baseColumns[c].empty()) keys.push_back(static_cast<int>(c));
  return keys;
}

Status Recordset::Impl::whereCurrentRow(std::string* where, std::vector<Parameter>* parameters,
                                        std::vector<std::pair<SQLSMALLINT, SQLULEN>>* types) {
  std::vector<Parameter> keyValues;
  std::vector<std::pair<SQLSMALLINT, SQLULEN>> keyTypes;
  std::string clause;
  for (int c : keyColumns()) {
    auto column = quoted(baseColumns[static_cast<size_t>(c)]);
    if (!column) return fail("column \"" + baseColumns[static_cast<size_t>(c)] + "\" cannot be named in a statement");
    clause += clause.empty() ? " WHERE " : " AND ";
    std::optional<std::string> value = currentValue(c);
    if (!value) {
      clause += *column + " IS NULL";
      continue;
    }
    clause += *column + " = ?";
    keyValues.push_back(value);
    keyTypes.push_back(typeOf(c));
  }
  auto quotedTable = quoted(table);
  if (clause.empty() || !quotedTable) return fail("the rows of this result cannot be told apart");

  // The row must be the only one with these values.
  Statement counting(link().dbc);
  BoundParameters storage;
  std::string text = "SELECT COUNT(*) FROM " + *quotedTable + clause;
  if (!counting) return fail("cannot create a statement");
  if (Status s = link().bind(counting.get(), keyValues, &storage, keyTypes); !s) return failFrom(s);
  long matches = -1;
  if (succeeded(SQLExecDirect(counting.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)) &&
      succeeded(SQLFetch(counting.get()))) {
    SQLINTEGER n = 0;
    SQLLEN length = 0;
    if (succeeded(SQLGetData(counting.get(), 1, SQL_C_SLONG, &n, 0, &length))) matches = n;
  }
  if (matches != 1)
    return fail(matches < 0 ? "the current row cannot be found again: " + link().diagnostics(SQL_HANDLE_STMT, counting.get())
                            : "the current row cannot be told apart from " + std::to_string(matches - 1) + " other rows");
  *where = clause;
  parameters->insert(parameters->end(), keyValues.begin(), keyValues.end());
  types->insert(types->end(), keyTypes.begin(), keyTypes.end());
  return Status::ok();
}

Recordset::Recordset(Connection& connection) : impl_(std::make_unique<Impl>(connection)) {}
Recordset::~Recordset() { close(); }

Status Recordset::open(std::string_view sql) {
  close();
  Impl& d = *impl_;
  if (!d.connection.isOpen()) return d.fail("no data source is connected");
  d.sql = std::string(sql);
  d.link().recordsets.push_back(this);
  if (Status s = d.execute(); !s) {
    std::string message = d.error;
    close();
    d.error = message;
    return s;
  }
  return Status::ok();
}

Status Recordset::openTable(std::string_view name) {
  close();
  Impl& d = *impl_;
  auto found = d.connection.findTable(name);
  if (!found) return d.fail(d.connection.lastError());
  auto quoted = d.quoted(*found);
  if (!quoted) return d.fail("table \"" + *found + "\" cannot be named in a statement");
  Status s = open("SELECT * FROM " + *quoted);
  if (s) d.table = *found;
  return s;
}

void Recordset::close() {
  Impl& d = *impl_;
  auto& list = d.link().recordsets;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  d.statement.reset();
  d.table.clear();
  d.columns.clear();
  d.buffers.clear();
  d.indicators.clear();
  d.count = d.row = 0;
  d.between = false;
}

bool Recordset::isOpen() const { return static_cast<bool>(impl_->statement); }
const std::string& Recordset::lastError() const { return impl_->error; }
const std::vector<Column>& Recordset::columns() const { return impl_->columns; }
const std::string& Recordset::table() const { return impl_->table; }

std::optional<int> Recordset::columnIndex(std::string_view name) const {
  const auto& columns = impl_->columns;
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].name == name) return static_cast<int>(c);
  for (size_t c = 0; c < columns.size(); ++c)
    if (equalsIgnoringCase(columns[c].name, name)) return static_cast<int>(c);
  return std::nullopt;
}

bool Recordset::first() { return impl_->fetch(1); }
bool Recordset::last() { return impl_->fetch(impl_->count); }
bool Recordset::next() { return impl_->fetch(impl_->between ? impl_->row : impl_->row + 1); }
bool Recordset::previous() { return impl_->fetch(impl_->row - 1); }
bool Recordset::move(long row) { return impl_->fetch(row); }

bool Recordset::hasRow() const {
  const Impl& d = *impl_;
  return d.statement && !d.between && d.row >= 1 && d.row <= d.count;
}
bool Recordset::isBeforeFirst() const { return impl_->statement && !impl_->between && impl_->row == 0; }
bool Recordset::isAfterLast() const { return impl_->statement && impl_->row > impl_->count; }
long Recordset::rowNumber() const { return impl_->row; }
long Recordset::rowCount() const { return impl_->count; }

std::optional<std::string> Recordset::value(int column) const {
  if (!hasRow() || column < 0 || static_cast<size_t>(column) >= impl_->columns.size()) return std::nullopt;
  return impl_->currentValue(column);
}

Status Recordset::addRow(const Values& values) {
  Impl& d = *impl_;
  if (!isOpen() || d.table.empty()) return d.fail("this result cannot be changed");
  if (values.empty()) return d.fail("a new row needs at least one value");
  auto table = d.quoted(d.table);
  std::string names, markers;
  std::vector<Parameter> parameters;
  std::vector<std::pair<SQLSMALLINT, SQLULEN>> types;
  for (const auto& [c, v] : values) {
    if (c < 0 || static_cast<size_t>(c) >= d.columns.size() || d.baseColumns[static_cast<size_t>(c)].empty())
      return d.fail("column " + std::to_string(c) + " cannot be written");
    auto column = d.quoted(d.baseColumns[static_cast<size_t>(c)]);
    if (!table || !column) return d.fail("the table or a column cannot be named in a statement");
    names += (names.empty() ? "" : ", ") + *column;
    markers += markers.empty() ? "?" : ", ?";
    parameters.push_back(v);
    types.push_back(d.typeOf(c));
  }
  if (Status s = d.link().run("INSERT INTO " + *table + " (" + names + ") VALUES (" + markers + ")", parameters, types,
                              nullptr);
      !s)
    return d.failFrom(s);
  return d.requery(false);
}

Status Recordset::updateRow(const Values& values) {
  Impl& d = *impl_;
  if (!hasRow()) return d.fail("there is no current row");
  if (d.table.empty()) return d.fail("this result cannot be changed");
  if (values.empty()) return Status::ok();
  auto table = d.quoted(d.table);
  std::string assignments;
  std::vector<Parameter> parameters;
  std::vector<std::pair<SQLSMALLINT, SQLULEN>> types;
  for (const auto& [c, v] : values) {
    if (c < 0 || static_cast<size_t>(c) >= d.columns.size() || d.baseColumns[static_cast<size_t>(c)].empty())
      return d.fail("column " + std::to_string(c) + " cannot be written");
    auto column = d.quoted(d.baseColumns[static_cast<size_t>(c)]);
    if (!table || !column) return d.fail("the table or a column cannot be named in a statement");
    assignments += (assignments.empty() ? "" : ", ") + *column + " = ?";
    parameters.push_back(v);
    types.push_back(d.typeOf(c));
  }
  std::string where;
  if (Status s = d.whereCurrentRow(&where, &parameters, &types); !s) return s;
  if (Status s = d.link().run("UPDATE " + *table + " SET " + assignments + where, parameters, types, nullptr); !s)
    return d.failFrom(s);
  return d.requery(false);
}

Status Recordset::deleteRow() {
  Impl& d = *impl_;
  if (!hasRow()) return d.fail("there is no current row");
  if (d.table.empty()) return d.fail("this result cannot be changed");
  auto table = d.quoted(d.table);
  if (!table) return d.fail("the table cannot be named in a statement");
  std::string where;
  std::vector<Parameter> parameters;
  std::vector<std::pair<SQLSMALLINT, SQLULEN>> types;
  if (Status s = d.whereCurrentRow(&where, &parameters, &types); !s) return s;
  if (Status s = d.link().run("DELETE FROM " + *table + where, parameters, types, nullptr); !s) return d.failFrom(s);
  return d.requery(true);
}

}  // namespace kav::odbc
