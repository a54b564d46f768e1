// Finding one row of the result in its table, and writing it there: the
// arguments and conditions that name its values, its place (the row
// identifier fixed when it was read, or a key it shows), and the one
// statement that changes it.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/odbc/recordset_impl.h"

namespace kav::odbc {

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
    condition->add(name, " IS NULL");
    return;
  }
  auto text = [&](SQLSMALLINT type) { return Argument{value, Argument::As::Text, type, column.size}; };
  auto as = [&](Argument::As kind, const std::string& v) { return Argument{v, kind, SQL_VARCHAR, 0}; };
  const std::optional<std::pair<std::string, std::string>> range = realRange(*value);
  switch (column.compare) {
    case Compare::Bytes:
      condition->add(name, " = ?");
      condition->arguments.push_back(as(Argument::As::Bytes, *value));
      return;
    case Compare::Real:
      if (range) {
        condition->add(name, " BETWEEN ? AND ?");
        condition->arguments.push_back(as(Argument::As::Real, range->first));
        condition->arguments.push_back(as(Argument::As::Real, range->second));
        return;
      }
      // A text in a real column ("12,50") is compared as the text it is.
      condition->add(name, " = ?");
      condition->arguments.push_back(text(SQL_VARCHAR));
      return;
    case Compare::Integer:
      condition->add(name, " = ?");
      condition->arguments.push_back(isPrintedInteger(*value) ? as(Argument::As::Integer, *value)
                                                              : text(column.driverType));
      return;
    case Compare::Untyped: {
      std::optional<std::string> blob = column.bytes ? value : printedBlob(*value);
      if (isPrintedInteger(*value)) {
        condition->add("(", name, " = ? OR ", name, " = ?)");
        condition->arguments.push_back(as(Argument::As::Integer, *value));
      } else if (range) {
        condition->add("(", name, " = ? OR ", name, " BETWEEN ? AND ?)");
        condition->arguments.push_back(as(Argument::As::Text, *value));
        condition->arguments.push_back(as(Argument::As::Real, range->first));
        condition->arguments.push_back(as(Argument::As::Real, range->second));
        return;
      } else if (blob) {
        condition->add("(", name, " = ? OR ", name, " = ?)");
        condition->arguments.push_back(as(Argument::As::Bytes, *blob));
      } else {
        condition->add(name, " = ?");
      }
      condition->arguments.push_back(as(Argument::As::Text, *value));
      return;
    }
    case Compare::Text:
      condition->add(name, " = ?");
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
    condition->add(name, " IS NULL");
    return;
  }
  auto as = [&](Argument::As kind) { return Argument{value, kind, SQL_VARCHAR, 0}; };
  if (column.bytes) {
    condition->add("CAST(", name, " AS BLOB) = ?");
    condition->arguments.push_back(as(Argument::As::Bytes));
  } else if (printedBlob(*value)) {
    condition->add("(CAST(", name, " AS TEXT) = ? COLLATE BINARY OR quote(", name, ") = ?)");
    condition->arguments.push_back(as(Argument::As::Text));
    condition->arguments.push_back(as(Argument::As::Text));
  } else {
    condition->add("CAST(", name, " AS TEXT) = ? COLLATE BINARY");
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

std::optional<Condition> Recordset::Impl::keyCondition(const Key& key, const Row& values) const {
  Condition condition;
  for (int at : key.shownAt) {
    const ResultColumn& column = result[static_cast<size_t>(at)];
    std::optional<Argument> argument = exactly(column, values[static_cast<size_t>(at)]);
    if (!argument) return std::nullopt;
    condition.add(column.quotedName, " = ?");
    condition.arguments.push_back(std::move(*argument));
  }
  return condition;
}

Condition Recordset::Impl::where(const Place& place) {
  if (place.rowid == kUnknown) return place.key;
  Condition condition;
  condition.add(rowid, " = ?");
  condition.arguments.push_back({std::to_string(place.rowid), Argument::As::Integer, SQL_BIGINT, 0});
  return condition;
}

int64_t Recordset::Impl::identifierAt(long position) {
  if (position < 1 || position > count()) return kUnknown;
  if (position > shownDriverRows()) return addedRowids[static_cast<size_t>(position - shownDriverRows() - 1)];
  const long driverRow = driverRowAt(position);
  switch (identity) {
    case Identity::Numbered:
      return rowids.empty() ? firstRowid + (driverRow - 1) : rowids[static_cast<size_t>(driverRow)];
    case Identity::Hidden: return load(driverRow) ? loadedRowid : kUnknown;
    default: return kUnknown;
  }
}

Status Recordset::Impl::selectRows(const Condition& condition, size_t limit, std::vector<Row>* found,
                                   std::vector<int64_t>* identifiers) {
  found->clear();
  identifiers->clear();
  std::string sql = "SELECT ";
  const size_t listStart = sql.size();
  sql += rowid;
  for (const ResultColumn& column : result) {
    if (sql.size() > listStart) sql += ", ";
    sql += column.quotedName;
  }
  if (!record.empty()) sql.append(", ").append(record);
  sql.append(" FROM ").append(quotedTable).append(condition.clause());
  Run query(link());
  if (Status s = query.start(sql, condition.arguments); !s)
    return failFrom(Status::error("the current row cannot be found again: " + s.message()));
  SQLHSTMT statement = query.statement();
  const SQLUSMALLINT first = rowid.empty() ? 1 : 2;
  SQLRETURN rc = SQL_SUCCESS;
  while (found->size() < limit && succeeded(rc = SQLFetch(statement))) {
    int64_t identifier = kUnknown;
    SQLLEN indicator = 0;
    if (!rowid.empty() &&
        (!succeeded(SQLGetData(statement, 1, SQL_C_SBIGINT, &identifier, 0, &indicator)) ||
         indicator == SQL_NULL_DATA))
      identifier = kUnknown;
    Row values(rowWidth());
    for (size_t c = 0; c < result.size(); ++c)
      if (Status s = readPiece(statement, result[c], static_cast<SQLUSMALLINT>(c + first), &values[c]); !s) return s;
    if (!record.empty())
      if (Status s = readPiece(statement, ResultColumn(), static_cast<SQLUSMALLINT>(result.size() + first),
                               &values[result.size()]);
          !s)
        return s;
    found->push_back(std::move(values));
    identifiers->push_back(identifier);
  }
  if (found->size() < limit && rc != SQL_NO_DATA) return failOn("the current row cannot be found again", statement);
  return Status::ok();
}

Status Recordset::Impl::locate(const Row& values, Place* place) {
  *place = Place();
  if (identity == Identity::Shown) {
    const std::optional<std::string>& shown = values[static_cast<size_t>(rowidShownAt)];
    if (shown && isPrintedInteger(*shown)) place->rowid = std::stoll(*shown);
  } else {
    place->rowid = identifierAt(row);
  }
  if (place->rowid != kUnknown) return Status::ok();
  // A key whose values the result shows, none of them NULL, each as the
  // database holds it.
  for (const Key& key : keys) {
    if (std::optional<Condition> condition = keyCondition(key, values)) {
      place->key = std::move(*condition);
      return Status::ok();
    }
  }
  return refuse(kRowNotPlaced);
}

bool Recordset::Impl::sameRecord(const Place& place, const Row& read, const Row& now) const {
  // A row found by a key, or by the row identifier that is the table's
  // INTEGER PRIMARY KEY, is the record of that key.
  if (place.rowid == kUnknown || rowidIsKey) return true;
  for (const Key& key : keys) {
    const std::optional<Condition> wasAt = keyCondition(key, read);
    if (!wasAt) continue;
    bool same = true;
    for (int at : key.shownAt) same = same && read[static_cast<size_t>(at)] == now[static_cast<size_t>(at)];
    if (same) return true;
  }
  return false;
}

Status Recordset::Impl::holdsAsRead(const Condition& at, const Row& values, bool* held, std::vector<Row>* found) {
  std::vector<int64_t> identifiers;
  *held = false;
  found->clear();
  if (!link().sqlite) {
    // Other databases' rows are read again and compared as the driver gives them out.
    if (Status s = selectRows(at, 2, found, &identifiers); !s) return s;
    *held = found->size() == 1 && (*found)[0] == values;
    return Status::ok();
  }
  // SQLite compares in a query of its own, prepared once for rows of the same kinds of values.
  Condition check = at;
  for (size_t c = 0; c < result.size(); ++c) compare(&check, result[c], values[c]);
  // And so must the columns it does not show, as stored.
  if (!record.empty()) {
    if (values[result.size()])
      check.add(record, " = ?");
    else
      check.add("0");
    if (values[result.size()]) check.arguments.push_back({values[result.size()], Argument::As::Text, SQL_VARCHAR, 0});
  }
  const std::optional<std::vector<int64_t>> count = integers("SELECT count(*) FROM " + quotedTable + check.clause(),
                                                             check.arguments);
  if (!count) return failFrom(Status::error(link().error));
  *held = (*count)[0] == 1;
  return Status::ok();
}

Status Recordset::Impl::writeAt(const Place& place, const Row& values, const std::string& write,
                                std::vector<Argument> arguments, Conflict* conflict, const Place* after, Row* written) {
  Transaction transaction(link());
  if (!transaction.began()) return failFrom(link().fail("the change cannot be made in a transaction"));
  const Condition at = where(place);
  // The row must still hold every column as read.
  bool held = false;
  std::vector<Row> found;
  std::vector<int64_t> identifiers;
  if (Status s = holdsAsRead(at, values, &held, &found); !s) return s;
  if (held) {
    long rows = 0;
    arguments.insert(arguments.end(), at.arguments.begin(), at.arguments.end());
    if (Status s = link().run(write + at.clause(), arguments, &rows); !s) return failFrom(s);
    if (rows != 1) return refuse(rows == 0 ? kRowPassedOver : kRowNotPlaced);
    // The record as written, read in the same transaction: no other write
    // comes between.
    if (after && written) {
      if (Status s = selectRows(where(*after), 2, &found, &identifiers); !s) return s;
      if (found.size() == 1) *written = std::move(found[0]);
    }
    if (Status s = transaction.commit(); !s) return failFrom(s);
    return Status::ok();
  }
  // Why not.
  if (found.empty())
    if (Status s = selectRows(at, 2, &found, &identifiers); !s) return s;
  if (found.empty()) {
    *conflict = Conflict::Deleted;
    return fail("the current row no longer exists in table \"" + table + "\"");
  }
  if (found.size() > 1) return refuse(kRowNotPlaced);
  if (found[0] != values) {
    // Another record in the place of the one read: that one is gone.
    if (!sameRecord(place, values, found[0])) {
      *conflict = Conflict::Deleted;
      return fail("the current row no longer exists in table \"" + table + "\": another row holds its place");
    }
    replaceCurrent(std::move(found[0]));
    *conflict = Conflict::Changed;
    return fail("the current row was changed in table \"" + table + "\" since it was read");
  }
  // The row shows what it showed, yet SQLite's comparison does not find
  // it: it holds a value otherwise than the driver gives it out (a text
  // holding a zero byte).
  return refuse(kValueNotWhole);
}

}  // namespace kav::odbc
