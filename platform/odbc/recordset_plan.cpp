// What makes a result writable: the table its statement reads, that
// table's stored columns and keys, its row identifier, which of them the
// result shows and how its rows are told apart (planWrites), taken over by
// the result once it has run (adopt).

#include <algorithm>
#include <cctype>

#include "platform/base/textcase.h"
#include "platform/odbc/plain_select.h"
#include "platform/odbc/recordset_impl.h"
#include "platform/odbc/shown_value.h"
#include "platform/odbc/unheld_reals.h"

namespace kav::odbc {

using detail::compareOf;

namespace {

// Whether a column of the declared type holds only texts (and blobs, which
// the driver prints apart) in SQLite: one of text affinity, by SQLite's
// rules ("INT" first, then "CHAR", "CLOB" or "TEXT" in the name).
bool holdsTextsOnly(std::string_view declaredType) {
  std::string upper(declaredType);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper.find("INT") != std::string::npos) return false;
  return upper.find("CHAR") != std::string::npos || upper.find("CLOB") != std::string::npos ||
         upper.find("TEXT") != std::string::npos;
}

// The names by which SQLite reaches a row's number where no column takes them.
constexpr const char* kSqliteRowidNames[] = {"_ROWID_", "ROWID", "OID"};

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

bool Recordset::Impl::keyIsRowNumber(const std::string& name) {
  const std::optional<std::vector<int64_t>> indexes =
      integers("SELECT count(*) FROM pragma_index_list(?) WHERE origin = 'pk'",
               {{name, Argument::As::Text, SQL_VARCHAR, 0}});
  return indexes && indexes->at(0) == 0;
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
  plan.startOfList = select->startOfList;
  plan.endOfList = select->endOfList;
  plan.endOfTable = select->endOfTable;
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
    // SQLite's INTEGER PRIMARY KEY is its row number (never one declared
    // DESC, nor any key of a table without row numbers).
    plan.rowidIsKey = !own.empty() && plan.primaryKey.size() == 1 &&
                      equalsIgnoringCase(plan.stored[static_cast<size_t>(plan.primaryKey[0])].typeName, "INTEGER") &&
                      keyIsRowNumber(plan.table);
    if (plan.rowidIsKey &&
        std::find(plan.shownStored.begin(), plan.shownStored.end(), plan.primaryKey[0]) != plan.shownStored.end())
      plan.rowidColumn = plan.primaryKey[0];
    // The stored columns the result does not show are read with each row,
    // in their storage form: quote() prints each kind of value apart (a
    // text between apostrophes, a blob as X'…', a real to every digit it
    // holds), so that one text holds them all without ambiguity. So are
    // the reals of shown columns that 15 digits do not hold, which the
    // driver gives out to 15 digits only (1.0 and 1.0000000000000002
    // alike); every other value it gives out as it is stored. A text
    // column holds no reals.
    //
    // A result of every column of the table ("*", in the table's order)
    // reads its columns of numbers through kav_shown (shown_value.h), which
    // gives the driver the text it would make itself, and beside it the
    // exact text of a real those digits do not hold: that part of the
    // record is then put together from the row's values.
    plan.shownExactAt.assign(result.size(), -1);
    const bool everyColumn = select->items.size() == 1 && select->items[0].allColumns && !select->ordered &&
                             std::find(plan.shownStored.begin(), plan.shownStored.end(), -1) == plan.shownStored.end();
    std::vector<std::string> parts, readReals, shownReals;
    std::string unshown;
    for (size_t s = 0; s < plan.stored.size(); ++s) {
      const auto at = std::find(plan.shownStored.begin(), plan.shownStored.end(), static_cast<int>(s));
      const bool shown = at != plan.shownStored.end();
      if (shown && holdsTextsOnly(plan.stored[s].typeName)) continue;
      std::optional<std::string> q = quoted(plan.stored[s].name);
      if (!q) return std::nullopt;
      if (shown && link().unheldReals) {
        const ResultColumn& column = result[static_cast<size_t>(at - plan.shownStored.begin())];
        const bool number = column.driverType != SQL_BIT &&
                            (isIntegerType(column.driverType) || isRealType(column.driverType));
        if (everyColumn && number) {
          plan.shownExactAt[static_cast<size_t>(at - plan.shownStored.begin())] = static_cast<int>(shownReals.size());
          shownReals.push_back(*q);
        } else {
          readReals.push_back(*q);
        }
        continue;
      }
      const std::string value = shown ? "ifnull(CASE WHEN typeof(" + *q + ") = 'real' AND CAST(CAST(" + *q +
                                            " AS TEXT) AS REAL) <> " + *q + " THEN quote(" + *q + ") END, '')"
                                      : "quote(" + *q + ")";
      unshown += (unshown.empty() ? "" : " || ',' || ") + value;
    }
    auto call = [](const std::vector<std::string>& arguments) {
      std::string text = std::string(kUnheldRealsFunction) + "(";
      for (size_t r = 0; r < arguments.size(); ++r) text += (r == 0 ? "" : ", ") + arguments[r];
      return text + ")";
    };
    auto joined = [](const std::vector<std::string>& terms) {
      std::string text;
      for (const std::string& term : terms) text += (text.empty() ? "" : " || ',' || ") + term;
      return text;
    };
    if (!unshown.empty()) parts.push_back(unshown);
    if (!readReals.empty()) parts.push_back("ifnull(" + call(readReals) + ", '')");
    // Where the record read is only the reals of shown columns, NULL for
    // most rows costs the driver least.
    plan.recordReadsNull = parts.size() == 1 && unshown.empty();
    plan.recordRead = plan.recordReadsNull ? call(readReals) : joined(parts);
    if (!shownReals.empty()) {
      parts.push_back("ifnull(" + call(shownReals) + ", '')");
      plan.shownReals = shownReals.size();
      for (size_t r = 0; r < result.size(); ++r) {
        const std::string& name = plan.quoted[r];
        plan.shownList += (r == 0 ? "" : ", ") +
                          (plan.shownExactAt[r] < 0 ? name
                                                    : std::string(kShownValueFunction) + "(" + name + ") AS " + name);
      }
    }
    plan.record = joined(parts);
  }
  // Keys the result shows whose every value the table holds as it is
  // shown (whole numbers, texts): they find the rows that have no identifier.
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
      const StoredColumn& column = plan.stored[static_cast<size_t>(index)];
      const bool held = isIntegerType(column.type) || (isCharacterType(column.type) && !column.typeName.empty());
      if (at == plan.shownStored.end() || !held) break;
      key.shownAt.push_back(static_cast<int>(at - plan.shownStored.begin()));
    }
    if (!candidate.empty() && key.shownAt.size() == candidate.size()) plan.keys.push_back(std::move(key));
  }
  if (own.empty()) {
    // Rows that nothing tells apart are read, never written.
    if (plan.keys.empty()) return std::nullopt;
    plan.identity = Identity::Key;
    return plan;
  }
  bool plain = true;
  for (char ch : own) plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
  std::optional<std::string> q = plain ? own : quoted(own);
  if (!q) return std::nullopt;
  plan.rowid = *q;
  for (size_t r = 0; r < result.size() && plan.rowidShownAt < 0; ++r) {
    const bool byName = plan.shownStored[r] < 0 && equalsIgnoringCase(sources[r], own);
    bool sqliteName = false;
    for (const char* name : kSqliteRowidNames) sqliteName = sqliteName || equalsIgnoringCase(sources[r], name);
    const bool key = plan.rowidColumn >= 0 && plan.shownStored[r] == plan.rowidColumn;
    if (byName || (link().sqlite && plan.shownStored[r] < 0 && sqliteName) || key) plan.rowidShownAt = static_cast<int>(r);
  }
  // A result that does not show the identifier reads it with each row, one
  // more value the driver keeps for each; but a whole table is read in the
  // order of its row numbers, and the numbers apart in the same snapshot. Never from the order in which a statement happens
  // to read its rows. (An order by a name that the result gives a column
  // would be that column's.)
  const bool wholeTable = sql.find_first_not_of(" \t\r\n;", select->afterTable) == std::string::npos;
  bool numbered = link().sqlite && wholeTable;
  for (const ResultColumn& column : result) numbered = numbered && !equalsIgnoringCase(column.label, own);
  plan.identity = plan.rowidShownAt >= 0 ? Identity::Shown : numbered ? Identity::Numbered : Identity::Hidden;
  return plan;
}

void Recordset::Impl::adopt(WritePlan plan) {
  table = std::move(plan.table);
  quotedTable = std::move(plan.quotedTable);
  stored = std::move(plan.stored);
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
  rowidColumn = plan.rowidColumn;
  rowidIsKey = plan.rowidIsKey;
  recordReadsNull = plan.recordReadsNull;
  recordColumn = !plan.recordRead.empty();
  shownReals = plan.shownReals;
  for (size_t c = 0; c < result.size(); ++c)
    result[c].exactAt = c < plan.shownExactAt.size() ? plan.shownExactAt[c] : -1;
  record = std::move(plan.record);
  identity = plan.identity;
}

}  // namespace kav::odbc
