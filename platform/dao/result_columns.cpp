#include "platform/dao/result_columns.h"

#include <optional>

#include "platform/dao/column_type.h"
#include "platform/dao/field_value.h"
#include "platform/dao/jet_sql.h"
#include "platform/dao/table_schema.h"

namespace kav::dao {

namespace {

// The record beyond what a result of one table shows: the columns of the
// table it does not show, and the text that reads them after the rowid;
// for a statement that reads them already (`first` > 1), whether they are
// still those. A statement whose words show every column of the table
// (`everyColumnOf` names it) leaves none unshown.
void describeRecord(sqlite3* h, sqlite3_stmt* stmt, int first, std::string_view everyColumnOf, ColumnsNote* note) {
  if (first == 1 && everyColumnOf.size() == note->table.size() && !everyColumnOf.empty() &&
      sqlite3_strnicmp(everyColumnOf.data(), note->table.c_str(), static_cast<int>(everyColumnOf.size())) == 0)
    return;
  const char* database = sqlite3_column_database_name(stmt, 0);
  if (!database || note->table.empty()) return;
  const std::optional<std::vector<std::string>> stored = storedColumns(h, database, note->table.c_str());
  if (!stored) {
    note->recordUnknown = sqlite3_extended_errcode(h);
    if (note->recordUnknown == SQLITE_OK) note->recordUnknown = SQLITE_ERROR;
    return;
  }
  for (const std::string& name : *stored) {
    bool shown = false;
    for (const FieldInfo& f : note->fields) shown = shown || sqlite3_stricmp(f.column.c_str(), name.c_str()) == 0;
    if (!shown) note->unshown.push_back(name);
  }
  if (first > 1) {
    bool same = note->unshown.size() == static_cast<size_t>(first - 1);
    for (int i = 1; same && i < first; ++i) {
      const char* origin = sqlite3_column_origin_name(stmt, i);
      const char* from = sqlite3_column_table_name(stmt, i);
      same = origin && from && sqlite3_stricmp(from, note->table.c_str()) == 0 &&
             sqlite3_stricmp(origin, note->unshown[static_cast<size_t>(i - 1)].c_str()) == 0;
    }
    note->recordHolds = same;
    return;
  }
  if (note->unshown.empty()) return;
  const std::string sql = sqlite3_sql(stmt);
  const std::string after = std::string(kRowidColumn) + ",";
  const size_t at = sql.find(after);
  if (at == std::string::npos) return;
  std::string columns;
  for (const std::string& name : note->unshown) columns += " " + quoteIdentifier(name) + ",";
  note->withRecord = sql.substr(0, at + after.size()) + columns + sql.substr(at + after.size());
}

}  // namespace

std::shared_ptr<const ColumnsNote> describeAsShown(sqlite3* h, sqlite3_stmt* stmt, int first,
                                                   const ColumnsNote& shown) {
  auto note = std::make_shared<ColumnsNote>();
  note->reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
  note->fields = shown.fields;
  note->writableFields = shown.writableFields;
  note->computed = shown.computed;
  note->table = shown.table;
  note->oneTable = shown.oneTable;
  note->rowidIsKey = shown.rowidIsKey;
  describeRecord(h, stmt, first, {}, note.get());
  return note;
}

std::shared_ptr<const ColumnsNote> describeColumns(sqlite3* h, sqlite3_stmt* stmt, int first,
                                                   std::string_view everyColumnOf) {
  auto note = std::make_shared<ColumnsNote>();
  note->reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
  const int count = sqlite3_column_count(stmt);
  // A statement that reads the rowid first names, as that column's origin,
  // the column that is the rowid (a table's sole INTEGER PRIMARY KEY), or
  // "rowid" when the table has none.
  const char* rowidTable = first > 0 ? sqlite3_column_table_name(stmt, 0) : nullptr;
  const char* rowidColumn = first > 0 ? sqlite3_column_origin_name(stmt, 0) : nullptr;
  // The schema of the table the columns come from, asked once a table.
  const TableSchema* schema = nullptr;
  std::pair<std::string, std::string> schemaOf;  // database, table
  for (int i = first; i < count; ++i) {
    FieldInfo f;
    f.name = sqlite3_column_name(stmt, i);
    const char* origin = sqlite3_column_origin_name(stmt, i);
    const char* from = sqlite3_column_table_name(stmt, i);
    const char* declared = sqlite3_column_decltype(stmt, i);
    ColumnType type = declared ? columnTypeOf(declared) : ColumnType{};
    f.type = type.type;
    f.size = type.size;
    f.numericStorage = declared && hasNumericAffinity(declared);
    if (origin && from) {
      f.column = origin;
      if (note->table.empty()) note->table = from;
      else if (note->table != from) note->oneTable = false;
      int autoinc = 0, primaryKey = 0;
      const char* columnType = nullptr;
      if (sqlite3_table_column_metadata(h, nullptr, from, origin, &columnType, nullptr, nullptr, &primaryKey,
                                        &autoinc) == SQLITE_OK) {
        if (autoinc) f.attributes |= kAutoIncrField;
        const char* database = sqlite3_column_database_name(stmt, i);
        if (!schema || schemaOf.first != database || schemaOf.second != from) {
          schema = &tableSchema(h, database, from);
          schemaOf = {database, from};
        }
        f.computedByTable = schema->computes(origin);
        if (rowidTable && rowidColumn)
          f.rowidKey = sqlite3_stricmp(from, rowidTable) == 0 && sqlite3_stricmp(origin, rowidColumn) == 0;
        else
          f.rowidKey = primaryKey && columnType && sqlite3_stricmp(columnType, "INTEGER") == 0 &&
                       soleKeyColumn(h, database, from);
      }
    }
    note->computed = note->computed || f.type == kNoType;
    note->fields.push_back(std::move(f));
  }
  // A record is written back by its rowid: only into the table the rowid
  // belongs to. Columns that all come from another table (a subquery's, as
  // in "SELECT (SELECT Name FROM P ...) AS Name FROM A") are not that
  // record's.
  if (first > 0 && !note->table.empty() && (!rowidTable || sqlite3_stricmp(rowidTable, note->table.c_str()) != 0))
    note->oneTable = false;
  // The rowid of a table without an INTEGER PRIMARY KEY has the origin "rowid".
  note->rowidIsKey = rowidColumn && sqlite3_stricmp(rowidColumn, "rowid") != 0;
  if (first > 0 && note->oneTable) describeRecord(h, stmt, first, everyColumnOf, note.get());
  note->writableFields = note->fields;
  for (FieldInfo& f : note->writableFields)
    if (!f.column.empty() && !(f.attributes & kAutoIncrField) && !f.computedByTable) f.attributes |= kUpdatableField;
  return note;
}

}  // namespace kav::dao
