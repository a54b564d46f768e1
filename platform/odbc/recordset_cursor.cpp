// Reading the rows of the driver's snapshot: preparing and running the
// statement, binding its columns, counting its rows and, where they are
// told apart so, reading their numbers, fetching one into the row buffer,
// and the rows the result holds itself (written since, or added).

#include "platform/odbc/recordset_impl.h"
#include "platform/odbc/shown_value.h"

namespace kav::odbc {

using detail::isPrintedInteger;

namespace {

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

}  // namespace

Status Recordset::Impl::prepare(const std::string& sql) {
  cursor = Statement(link().dbc);
  if (!cursor) return fail("cannot create a statement: " + link().diagnostics(SQL_HANDLE_DBC, link().dbc));
  if (!succeeded(SQLSetStmtAttr(cursor.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0)))
    return failOn("the driver offers no scrollable result", cursor.get());
  std::string text = sql;
  if (!succeeded(SQLPrepare(cursor.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
    return failOn("the query failed", cursor.get());
  SQLSMALLINT n = 0;
  if (!succeeded(SQLNumResultCols(cursor.get(), &n))) return failOn("the query's columns cannot be read", cursor.get());
  if (n > 0) return describe(n);
  // A statement without rows runs all the same, as given.
  if (!succeeded(SQLExecute(cursor.get()))) return failOn("the query failed", cursor.get());
  return fail("the statement gives no rows");
}

// A driver may know a column's type only once it has read a value of it.
Status Recordset::Impl::describe(SQLSMALLINT count) {
  result.assign(static_cast<size_t>(count), ResultColumn());
  columns.clear();
  for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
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
    SQLCHAR typeName[129] = {0};
    SQLSMALLINT typeNameLength = 0;
    if (!succeeded(SQLColAttribute(cursor.get(), i, SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &typeNameLength,
                                   nullptr)))
      typeName[0] = 0;
    columns.push_back({c.label, odbc2Type(type), static_cast<uint64_t>(size), decimals, nullable != SQL_NO_NULLS,
                       reinterpret_cast<char*>(typeName)});
  }
  return Status::ok();
}

Status Recordset::Impl::execute(std::optional<WritePlan> plan) {
  const auto shown = static_cast<SQLSMALLINT>(result.size());
  // A whole table is read in the order of its row numbers, and the numbers
  // read after it in the same order, both in one snapshot.
  std::optional<Snapshot> snapshot;
  if (plan && plan->identity == Identity::Numbered) {
    snapshot.emplace(link());
    if (!snapshot->began()) {
      snapshot.reset();
      plan->identity = Identity::Hidden;
    }
  }
  // Else each row's identifier, where the result does not show it, and the
  // values of the stored columns it does not show are read with it, as
  // columns after those the result shows. A statement that does not take
  // them is read only.
  std::string text;
  SQLSMALLINT extras = 0;
  if (plan) {
    // The statement with the select list that reads through kav_shown.
    std::string read = statement;
    size_t endOfList = plan->endOfList, endOfTable = plan->endOfTable;
    if (!plan->shownList.empty()) {
      read = statement.substr(0, plan->startOfList) + plan->shownList + " " + statement.substr(plan->endOfList);
      endOfList = plan->startOfList + plan->shownList.size() + 1;
      endOfTable = endOfTable - plan->endOfList + endOfList;
    }
    std::string extra;
    if (plan->identity == Identity::Hidden) {
      extra += ", " + plan->rowid;
      ++extras;
    }
    if (!plan->recordRead.empty()) {
      extra += ", " + plan->recordRead;
      ++extras;
    }
    if (plan->identity == Identity::Numbered)
      read = read.substr(0, endOfTable) + " ORDER BY " + plan->rowid + read.substr(endOfTable);
    if (!extra.empty() || read != statement) text = read.substr(0, endOfList) + extra + " " + read.substr(endOfList);
  }
  // What the driver tells of the columns read through kav_shown is what it
  // tells of the columns themselves.
  const bool shownThrough = plan && !plan->shownList.empty();
  const std::vector<ResultColumn> described = shownThrough ? result : std::vector<ResultColumn>();
  const std::vector<Column> describedColumns = shownThrough ? columns : std::vector<Column>();
  if (!text.empty()) {
    SQLSMALLINT n = 0;
    if (!succeeded(SQLPrepare(cursor.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)) ||
        !succeeded(SQLNumResultCols(cursor.get(), &n)) || n != shown + extras) {
      plan.reset();
      snapshot.reset();
      if (Status s = prepare(statement); !s) return s;
    }
  }
  if (!succeeded(SQLExecute(cursor.get()))) return failOn("the query failed", cursor.get());
  if (Status s = describe(shown); !s) return s;
  if (plan && shownThrough)
    for (size_t c = 0; c < plan->shownExactAt.size() && c < result.size(); ++c)
      if (plan->shownExactAt[c] >= 0) {
        result[c] = described[c];
        columns[c] = describedColumns[c];
      }
  if (plan) adopt(std::move(*plan));
  if (Status s = bindColumns(); !s) return s;
  if (Status s = countRows(); !s) return s;
  if (snapshot) {
    // Rows whose numbers cannot be read with them are read, never written.
    const bool numbered = static_cast<bool>(numberRows());
    if (!snapshot->end() || !numbered) table.clear();
    error.clear();
  }
  return Status::ok();
}

std::optional<std::vector<int64_t>> Recordset::Impl::integers(const std::string& sql,
                                                              const std::vector<Argument>& arguments) {
  Run query(link());
  if (!query.start(sql, arguments)) return std::nullopt;
  SQLSMALLINT n = 0;
  if (!succeeded(SQLNumResultCols(query.statement(), &n)) || !succeeded(SQLFetch(query.statement()))) {
    link().fail("the result cannot be read", SQL_HANDLE_STMT, query.statement());
    return std::nullopt;
  }
  std::vector<int64_t> values(static_cast<size_t>(n), kUnknown);
  for (SQLSMALLINT c = 0; c < n; ++c) {
    SQLLEN indicator = 0;
    if (!succeeded(SQLGetData(query.statement(), static_cast<SQLUSMALLINT>(c + 1), SQL_C_SBIGINT, &values[c], 0,
                              &indicator)))
      return std::nullopt;
    if (indicator == SQL_NULL_DATA) values[c] = kUnknown;
  }
  return values;
}

Status Recordset::Impl::numberRows() {
  if (driverRows == 0) return Status::ok();
  // The first and the last number as many apart as the table has rows: the
  // n-th row's number is the first one's and n - 1.
  const std::optional<std::vector<int64_t>> span = integers(
      "SELECT (SELECT min(" + rowid + ") FROM " + quotedTable + "), (SELECT max(" + rowid + ") FROM " + quotedTable + ")",
      {});
  if (!span) return fail("the numbers of the rows of table \"" + table + "\" cannot be read");
  const int64_t first = (*span)[0], last = (*span)[1];
  if (first != kUnknown && last != kUnknown && last >= first &&
      static_cast<uint64_t>(last) - static_cast<uint64_t>(first) + 1 == static_cast<uint64_t>(driverRows)) {
    firstRowid = first;
    return Status::ok();
  }
  // Else every row's number, a piece of the table at a time.
  constexpr SQLULEN kBlock = 1024;
  constexpr long kPieceRows = 65536;
  rowids.assign(1, kUnknown);
  rowids.reserve(static_cast<size_t>(driverRows) + 1);
  for (bool more = true; more;) {
    Statement piece(link().dbc);
    const bool firstPiece = rowids.size() == 1;
    std::string text = "SELECT " + rowid + " FROM " + quotedTable + (firstPiece ? "" : " WHERE " + rowid + " > ?") +
                       " ORDER BY " + rowid + " LIMIT " + std::to_string(kPieceRows);
    BoundArguments storage;
    SQLULEN got = 0;
    std::vector<int64_t> block(kBlock);
    std::vector<SQLLEN> indicators(kBlock);
    if (!piece ||
        !link().bind(piece.get(), firstPiece ? std::vector<Argument>()
                                            : std::vector<Argument>{{std::to_string(rowids.back()), Argument::As::Integer,
                                                                     SQL_BIGINT, 0}},
                     &storage) ||
        !succeeded(SQLSetStmtAttr(piece.get(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0)) ||
        !succeeded(SQLSetStmtAttr(piece.get(), SQL_ATTR_ROWS_FETCHED_PTR, &got, 0)) ||
        !succeeded(SQLExecDirect(piece.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)) ||
        !succeeded(SQLBindCol(piece.get(), 1, SQL_C_SBIGINT, block.data(), 0, indicators.data())))
      return fail("the numbers of the rows of table \"" + table + "\" cannot be read");
    const size_t before = rowids.size();
    SQLRETURN rc;
    while (succeeded(rc = SQLFetch(piece.get())))
      for (SQLULEN i = 0; i < got; ++i) rowids.push_back(indicators[i] == SQL_NULL_DATA ? kUnknown : block[i]);
    if (rc != SQL_NO_DATA) return fail("the numbers of the rows of table \"" + table + "\" cannot be read");
    more = rowids.size() - before == static_cast<size_t>(kPieceRows);
  }
  if (static_cast<long>(rowids.size()) != driverRows + 1)
    return fail("the rows of table \"" + table + "\" changed while they were read");
  return Status::ok();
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
  const SQLSMALLINT type = column.bytes ? SQL_C_BINARY : SQL_C_CHAR;
  const size_t terminator = column.bytes ? 0 : 1;
  char first[kPiece];
  char* piece = first;
  size_t size = sizeof first;
  std::string value, rest;
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(statement, number, type, piece, static_cast<SQLLEN>(size), &indicator);
    if (rc == SQL_NO_DATA) break;
    if (!succeeded(rc)) return failOn("column " + std::to_string(number) + " cannot be read", statement);
    if (indicator == SQL_NULL_DATA) {
      out->reset();
      return Status::ok();
    }
    const size_t room = size - terminator;
    const bool more = indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(room);
    value.append(piece, more ? room : static_cast<size_t>(indicator));
    if (rc == SQL_SUCCESS || !more) break;
    // The rest in one piece where the driver tells how long it is: a driver
    // may go through the whole value again for every piece.
    if (indicator != SQL_NO_TOTAL) {
      rest.resize(static_cast<size_t>(indicator) - room + terminator);
      piece = rest.data();
      size = rest.size();
    }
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
  auto extra = static_cast<SQLUSMALLINT>(result.size() + 1);
  if (identity == Identity::Hidden && !table.empty()) {
    SQLLEN indicator = 0;
    if (!succeeded(SQLGetData(cursor.get(), extra++, SQL_C_SBIGINT, &loadedRowid, 0, &indicator)) ||
        indicator == SQL_NULL_DATA)
      loadedRowid = kUnknown;
  }
  if (!record.empty() && !table.empty()) {
    ResultColumn text;
    loadedRecord.emplace();
    // A record that cannot be read is none: no write finds it.
    if (recordColumn && !readPiece(cursor.get(), text, extra, &loadedRecord)) loadedRecord.reset();
    else if (!loadedRecord && recordReadsNull) loadedRecord.emplace();
  }
  if (shownReals > 0) takeShownReals();
  fetched = driverRow;
  return true;
}

// The values read through kav_shown as the driver shows them, and the
// record's part of their reals as kav_unheld_reals gives it.
void Recordset::Impl::takeShownReals() {
  std::vector<std::string> exact;
  for (size_t c = 0; c < result.size(); ++c) {
    const ResultColumn& column = result[c];
    if (column.exactAt < 0) continue;
    std::optional<ShownValue> taken;
    if (pieceRead[c]) {
      if (pieces[c]) taken = readShownValue(*pieces[c]);
    } else if (indicators[c] != SQL_NULL_DATA) {
      taken = readShownValue(std::string_view(rowBuffer.data() + column.offset, static_cast<size_t>(indicators[c])));
    }
    if (!taken) continue;
    pieces[c] = std::move(taken->shown);
    pieceRead[c] = 1;
    if (!taken->exact) continue;
    exact.resize(shownReals);
    exact[static_cast<size_t>(column.exactAt)] = std::move(*taken->exact);
  }
  if (record.empty() || table.empty() || !loadedRecord) return;
  if (recordColumn) loadedRecord->push_back(',');
  for (size_t r = 0; r < exact.size(); ++r) {
    if (r > 0) loadedRecord->push_back(',');
    loadedRecord->append(exact[r]);
  }
}

std::optional<std::string> Recordset::Impl::bufferValue(size_t c) const {
  if (pieceRead[c]) return pieces[c];
  if (indicators[c] == SQL_NULL_DATA) return std::nullopt;
  return std::string(rowBuffer.data() + result[c].offset, static_cast<size_t>(indicators[c]));
}

Row Recordset::Impl::bufferRow() const {
  Row values(rowWidth());
  for (size_t c = 0; c < result.size(); ++c) values[c] = bufferValue(c);
  if (!record.empty()) values[result.size()] = loadedRecord;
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

}  // namespace kav::odbc
