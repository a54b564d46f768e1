// Finding one row of the result in its table, and writing it there: the
// arguments and conditions that name its values, its place (row identifier
// or key, else its values), and the one statement that changes it.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/odbc/recordset_impl.h"

namespace kav::odbc {

using detail::compareOf;
using detail::isPrintedInteger;
using detail::printed;

namespace {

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

}  // namespace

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

}  // namespace kav::odbc
