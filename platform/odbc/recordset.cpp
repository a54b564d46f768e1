#include "platform/odbc/recordset.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/select_words.h"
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

// The longest prefix of `bytes` that does not end inside a UTF-8 character.
size_t wholeCharacters(const char* bytes, size_t length) {
  size_t lead = length;
  while (lead > 0 && length - lead < 4 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) return length;
  unsigned char c = static_cast<unsigned char>(bytes[lead - 1]);
  size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return length - (lead - 1) >= need ? length : lead - 1;
}

// A driver may hand out a real rounded to fewer digits than it holds (the
// SQLite driver gives 15): a real is found again by every number that
// rounds to the value read, as texts of the bounds; nullopt for other
// columns and for texts that are no number.
std::optional<std::pair<std::string, std::string>> realRange(SQLSMALLINT type, const std::string& text) {
  if (!isRealType(type)) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  // Half a unit of the 15th significant digit, and a little more for the
  // rounding of the value read itself.
  const double magnitude = value == 0 ? 0 : std::floor(std::log10(std::fabs(value)));
  const double half = value == 0 ? 0 : 0.5000001 * std::pow(10.0, magnitude - 14);
  auto print = [](double v) {
    char buffer[32];
    auto [last, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, error == std::errc() ? last : buffer);
  };
  return std::make_pair(print(value - half), print(value + half));
}

}  // namespace

using Row = std::vector<std::optional<std::string>>;
using Types = std::vector<std::pair<SQLSMALLINT, SQLULEN>>;

// A row as the table is asked for it: a WHERE clause and its parameters.
struct RowFilter {
  std::string clause;
  std::vector<Parameter> parameters;
  Types types;
};

struct Recordset::Impl {
  explicit Impl(Connection& c) : connection(c) {}

  Connection& connection;
  bool open = false;
  std::string sql;
  std::string table;
  std::vector<Column> columns;
  std::vector<SQLSMALLINT> driverTypes;
  std::vector<std::string> baseColumns;
  std::optional<std::vector<int>> keys;  // found at the first write
  std::vector<Row> rows;
  long row = 0;
  bool between = false;  // after a delete: between row - 1 and row
  std::string error;

  Connection::Impl& link() { return *connection.impl_; }

  Status fail(const std::string& message) {
    error = maskSecret(message, link().secret);
    return Status::error(error);
  }
  Status failOn(const std::string& context, SQLHSTMT statement) {
    return fail(context + ": " + link().diagnostics(SQL_HANDLE_STMT, statement));
  }
  Status failFrom(Status s) { return fail(s.message()); }

  Status execute();
  bool fetch(long target);
  Status readValue(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT type, std::optional<std::string>* out);
  std::optional<std::string> quoted(const std::string& name) { return connection.quoteIdentifier(name); }
  std::pair<SQLSMALLINT, SQLULEN> typeOf(int column) const {
    return {driverTypes[static_cast<size_t>(column)], static_cast<SQLULEN>(columns[static_cast<size_t>(column)].size)};
  }
  const std::vector<int>& keyColumns();
  std::vector<int> writableColumns() const;
  Status filterFor(const Row& values, RowFilter* filter);
  // The same by `columns` instead of the key.
  Status filterOn(const Row& values, const std::vector<int>& columns, RowFilter* filter);
  // The table's rows that `filter` finds (at most `limit`), as values of the writable columns.
  Status rowsOf(const RowFilter& filter, size_t limit, std::vector<Row>* found);
  // Finds the current row in the table: it must be there once and still
  // hold what the result shows; when it holds something else, the result
  // shows that from now on.
  Status findCurrent(RowFilter* filter, Conflict* conflict);
  // The result's row `index` as the table holds it now, found by `values`
  // (by `given` alone when the key is not among them, as for a new row the
  // table numbers itself, and only when that row is the only one); the
  // values themselves when the table does not tell.
  void refresh(size_t index, const Row& values, const std::vector<int>& given = {});
};

Status Recordset::Impl::readValue(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT type,
                                  std::optional<std::string>* out) {
  SQLLEN indicator = 0;
  if (isRealType(type)) {
    double value = 0;
    if (!succeeded(SQLGetData(statement, number, SQL_C_DOUBLE, &value, 0, &indicator)))
      return failOn("column " + std::to_string(number) + " cannot be read", statement);
    if (indicator == SQL_NULL_DATA) {
      out->reset();
      return Status::ok();
    }
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out->emplace(text, ec == std::errc() ? end : text);
    return Status::ok();
  }
  std::string value;
  char chunk[8192];
  for (;;) {
    SQLRETURN rc = SQLGetData(statement, number, SQL_C_CHAR, chunk, sizeof chunk, &indicator);
    if (rc == SQL_NO_DATA) break;
    if (!succeeded(rc)) return failOn("column " + std::to_string(number) + " cannot be read", statement);
    if (indicator == SQL_NULL_DATA) {
      out->reset();
      return Status::ok();
    }
    const bool more = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof chunk);
    value.append(chunk, more ? sizeof chunk - 1 : static_cast<size_t>(indicator));
    if (rc == SQL_SUCCESS || !more) break;
  }
  *out = std::move(value);
  return Status::ok();
}

Status Recordset::Impl::execute() {
  Statement statement(link().dbc);
  if (!statement) return fail("cannot create a statement: " + link().diagnostics(SQL_HANDLE_DBC, link().dbc));
  std::string text = sql;
  if (!succeeded(SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
    return failOn("the query failed", statement.get());
  SQLSMALLINT n = 0;
  if (!succeeded(SQLNumResultCols(statement.get(), &n))) return failOn("the query's columns cannot be read", statement.get());
  if (n <= 0) return fail("the statement gives no rows");
  columns.assign(static_cast<size_t>(n), Column());
  driverTypes.assign(static_cast<size_t>(n), 0);
  baseColumns.assign(static_cast<size_t>(n), std::string());
  std::string baseTable;
  bool oneTable = true;
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(n); ++i) {
    size_t c = i - 1u;
    SQLCHAR name[257] = {0};
    SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
    SQLULEN size = 0;
    if (!succeeded(SQLDescribeCol(statement.get(), i, name, sizeof name, &nameLength, &type, &size, &decimals, &nullable)))
      return failOn("column " + std::to_string(i) + " cannot be described", statement.get());
    columns[c] = {reinterpret_cast<char*>(name), odbc2Type(type), static_cast<uint64_t>(size), decimals,
                  nullable != SQL_NO_NULLS};
    driverTypes[c] = type;
    char attribute[257] = {0};
    SQLSMALLINT length = 0;
    if (succeeded(SQLColAttribute(statement.get(), i, SQL_DESC_BASE_COLUMN_NAME, attribute, sizeof attribute, &length,
                                  nullptr)))
      baseColumns[c] = attribute;
    attribute[0] = 0;
    SQLColAttribute(statement.get(), i, SQL_DESC_BASE_TABLE_NAME, attribute, sizeof attribute, &length, nullptr);
    if (c == 0) baseTable = attribute;
    oneTable = oneTable && !baseTable.empty() && baseTable == attribute && !baseColumns[c].empty();
  }
  // Rows of a union, a join, a grouping or DISTINCT are no records of one
  // table, whatever their columns' origin says.
  if (table.empty() && oneTable && selectReadsOneTable(sql)) table = baseTable;
  rows.clear();
  SQLRETURN rc;
  while (succeeded(rc = SQLFetch(statement.get()))) {
    Row values(columns.size());
    for (size_t c = 0; c < columns.size(); ++c)
      if (Status s = readValue(statement.get(), static_cast<SQLUSMALLINT>(c + 1), driverTypes[c], &values[c]); !s)
        return s;
    rows.push_back(std::move(values));
  }
  if (rc != SQL_NO_DATA) return failOn("the rows cannot be read", statement.get());
  row = 0;
  between = false;
  return Status::ok();
}

bool Recordset::Impl::fetch(long target) {
  if (!open) return fail("the result is not open"), false;
  between = false;
  const long count = static_cast<long>(rows.size());
  if (target < 1) {
    row = 0;
    return false;
  }
  if (target > count) {
    row = count + 1;
    return false;
  }
  row = target;
  return true;
}

const std::vector<int>& Recordset::Impl::keyColumns() {
  if (keys) return *keys;
  keys.emplace();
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
      else keys->push_back(static_cast<int>(it - baseColumns.begin()));
    }
    if (complete && !keys->empty()) return *keys;
  }
  *keys = writableColumns();
  return *keys;
}

std::vector<int> Recordset::Impl::writableColumns() const {
  std::vector<int> out;
  for (size_t c = 0; c < columns.size(); ++c)
    if (!baseColumns[c].empty()) out.push_back(static_cast<int>(c));
  return out;
}

Status Recordset::Impl::filterFor(const Row& values, RowFilter* filter) { return filterOn(values, keyColumns(), filter); }

Status Recordset::Impl::filterOn(const Row& values, const std::vector<int>& columns, RowFilter* filter) {
  *filter = RowFilter();
  for (int c : columns) {
    const std::string& base = baseColumns[static_cast<size_t>(c)];
    auto column = quoted(base);
    if (!column) return fail("column \"" + base + "\" cannot be named in a statement");
    filter->clause += filter->clause.empty() ? " WHERE " : " AND ";
    const std::optional<std::string>& value = values[static_cast<size_t>(c)];
    if (!value) {
      filter->clause += *column + " IS NULL";
      continue;
    }
    if (auto range = realRange(driverTypes[static_cast<size_t>(c)], *value)) {
      filter->clause += *column + " BETWEEN ? AND ?";
      filter->parameters.insert(filter->parameters.end(), {range->first, range->second});
      filter->types.insert(filter->types.end(), 2, typeOf(c));
      continue;
    }
    filter->clause += *column + " = ?";
    filter->parameters.push_back(value);
    filter->types.push_back(typeOf(c));
  }
  if (filter->clause.empty()) return fail("the rows of this result cannot be told apart");
  return Status::ok();
}

Status Recordset::Impl::rowsOf(const RowFilter& filter, size_t limit, std::vector<Row>* found) {
  found->clear();
  auto quotedTable = quoted(table);
  if (!quotedTable) return fail("the table cannot be named in a statement");
  const std::vector<int> writable = writableColumns();
  std::string list;
  for (int c : writable) {
    auto column = quoted(baseColumns[static_cast<size_t>(c)]);
    if (!column) return fail("column \"" + baseColumns[static_cast<size_t>(c)] + "\" cannot be named in a statement");
    list += (list.empty() ? "" : ", ") + *column;
  }
  Statement statement(link().dbc);
  if (!statement) return fail("cannot create a statement");
  BoundParameters storage;
  if (Status s = link().bind(statement.get(), filter.parameters, &storage, filter.types); !s) return failFrom(s);
  std::string text = "SELECT " + list + " FROM " + *quotedTable + filter.clause;
  if (!succeeded(SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
    return failOn("the current row cannot be found again", statement.get());
  SQLRETURN rc;
  while (found->size() < limit && succeeded(rc = SQLFetch(statement.get()))) {
    Row values(columns.size());
    for (size_t k = 0; k < writable.size(); ++k) {
      const int c = writable[k];
      if (Status s = readValue(statement.get(), static_cast<SQLUSMALLINT>(k + 1), driverTypes[static_cast<size_t>(c)],
                               &values[static_cast<size_t>(c)]);
          !s)
        return s;
    }
    found->push_back(std::move(values));
  }
  return Status::ok();
}

Status Recordset::Impl::findCurrent(RowFilter* filter, Conflict* conflict) {
  Row& shown = rows[static_cast<size_t>(row - 1)];
  if (Status s = filterFor(shown, filter); !s) return s;
  std::vector<Row> found;
  if (Status s = rowsOf(*filter, 2, &found); !s) return s;
  if (found.empty()) {
    *conflict = Conflict::Deleted;
    return fail("the current row no longer exists in table \"" + table + "\"");
  }
  if (found.size() > 1) return fail("the current row cannot be told apart from other rows of table \"" + table + "\"");
  bool changed = false;
  for (int c : writableColumns()) {
    const size_t i = static_cast<size_t>(c);
    if (found[0][i] != shown[i]) {
      changed = true;
      shown[i] = found[0][i];
    }
  }
  if (changed) {
    *conflict = Conflict::Changed;
    return fail("the current row was changed in table \"" + table + "\" since it was read");
  }
  return Status::ok();
}

void Recordset::Impl::refresh(size_t index, const Row& values, const std::vector<int>& given) {
  Row& target = rows[index];
  RowFilter filter;
  std::vector<Row> found;
  bool told = filterFor(values, &filter) && rowsOf(filter, 1, &found) && !found.empty();
  if (!told && !given.empty())
    told = filterOn(values, given, &filter) && rowsOf(filter, 2, &found) && found.size() == 1;
  for (int c : writableColumns()) {
    const size_t i = static_cast<size_t>(c);
    target[i] = told ? found[0][i] : values[i];
  }
  error.clear();
}

Recordset::Recordset(Connection& connection) : impl_(std::make_unique<Impl>(connection)) {}
Recordset::~Recordset() { close(); }

Status Recordset::open(std::string_view sql) {
  close();
  Impl& d = *impl_;
  if (!d.connection.isOpen()) return d.fail("no data source is connected");
  d.sql = std::string(sql);
  d.link().recordsets.push_back(this);
  d.open = true;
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
  auto found = d.connection.findSource(name);
  if (!found) return d.fail(d.connection.lastError());
  auto quoted = d.quoted(found->name);
  if (!quoted) return d.fail("table \"" + found->name + "\" cannot be named in a statement");
  // The rows of a view are read, never written: which table they come from
  // is the view's own business.
  Status s = open("SELECT * FROM " + *quoted);
  if (s) d.table = found->isTable ? found->name : std::string();
  return s;
}

void Recordset::close() {
  Impl& d = *impl_;
  auto& list = d.link().recordsets;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  d.open = false;
  d.table.clear();
  d.keys.reset();
  d.columns.clear();
  d.rows.clear();
  d.row = 0;
  d.between = false;
}

bool Recordset::isOpen() const { return impl_->open; }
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
long Recordset::rowCount() const { return static_cast<long>(impl_->rows.size()); }

std::optional<std::string> Recordset::value(int column) const {
  if (!hasRow() || column < 0 || static_cast<size_t>(column) >= impl_->columns.size()) return std::nullopt;
  const std::optional<std::string>& v = impl_->rows[static_cast<size_t>(impl_->row - 1)][static_cast<size_t>(column)];
  if (!v || v->size() <= kLongestValue) return v;
  return v->substr(0, wholeCharacters(v->data(), kLongestValue));
}

Status Recordset::addRow(const Values& values) {
  Impl& d = *impl_;
  if (!isOpen() || d.table.empty()) return d.fail("this result cannot be changed");
  if (values.empty()) return d.fail("a new row needs at least one value");
  auto table = d.quoted(d.table);
  std::string names, markers;
  std::vector<Parameter> parameters;
  Types types;
  Row added(d.columns.size());
  for (const auto& [c, v] : values) {
    if (c < 0 || static_cast<size_t>(c) >= d.columns.size() || d.baseColumns[static_cast<size_t>(c)].empty())
      return d.fail("column " + std::to_string(c) + " cannot be written");
    auto column = d.quoted(d.baseColumns[static_cast<size_t>(c)]);
    if (!table || !column) return d.fail("the table or a column cannot be named in a statement");
    names += (names.empty() ? "" : ", ") + *column;
    markers += markers.empty() ? "?" : ", ?";
    parameters.push_back(v);
    types.push_back(d.typeOf(c));
    added[static_cast<size_t>(c)] = v;
  }
  if (Status s = d.link().run("INSERT INTO " + *table + " (" + names + ") VALUES (" + markers + ")", parameters, types,
                              nullptr);
      !s)
    return d.failFrom(s);
  // The new row joins the end of the result; the position stays.
  std::vector<int> given;
  for (const auto& value : values) given.push_back(value.first);
  d.rows.push_back(added);
  d.refresh(d.rows.size() - 1, added, given);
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
  auto table = d.quoted(d.table);
  std::string assignments;
  std::vector<Parameter> parameters;
  Types types;
  Row written = d.rows[static_cast<size_t>(d.row - 1)];
  for (const auto& [c, v] : values) {
    if (c < 0 || static_cast<size_t>(c) >= d.columns.size() || d.baseColumns[static_cast<size_t>(c)].empty())
      return d.fail("column " + std::to_string(c) + " cannot be written");
    auto column = d.quoted(d.baseColumns[static_cast<size_t>(c)]);
    if (!table || !column) return d.fail("the table or a column cannot be named in a statement");
    assignments += (assignments.empty() ? "" : ", ") + *column + " = ?";
    parameters.push_back(v);
    types.push_back(d.typeOf(c));
    written[static_cast<size_t>(c)] = v;
  }
  RowFilter filter;
  if (Status s = d.findCurrent(&filter, conflict); !s) return s;
  parameters.insert(parameters.end(), filter.parameters.begin(), filter.parameters.end());
  types.insert(types.end(), filter.types.begin(), filter.types.end());
  if (Status s = d.link().run("UPDATE " + *table + " SET " + assignments + filter.clause, parameters, types, nullptr);
      !s)
    return d.failFrom(s);
  d.refresh(static_cast<size_t>(d.row - 1), written);
  return Status::ok();
}

Status Recordset::deleteRow(Conflict* conflict) {
  Impl& d = *impl_;
  Conflict ignored = Conflict::None;
  if (!conflict) conflict = &ignored;
  *conflict = Conflict::None;
  if (!hasRow()) return d.fail("there is no current row");
  if (d.table.empty()) return d.fail("this result cannot be changed");
  auto table = d.quoted(d.table);
  if (!table) return d.fail("the table cannot be named in a statement");
  RowFilter filter;
  if (Status s = d.findCurrent(&filter, conflict); !s) return s;
  if (Status s = d.link().run("DELETE FROM " + *table + filter.clause, filter.parameters, filter.types, nullptr); !s)
    return d.failFrom(s);
  d.rows.erase(d.rows.begin() + (d.row - 1));
  d.between = true;
  return Status::ok();
}

}  // namespace kav::odbc
