#pragma once
// What a recordset knows of the columns of a statement's result: their
// fields, the one table they come from, and the record of that table
// beyond what they show. Noted with the statement in the statement cache,
// so that its next taker reads them while the schema is the same.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/recordset.h"
#include "platform/dao/statement_cache.h"

namespace kav::dao {

// The name a statement that reads the rowid first gives that column.
inline constexpr const char* kRowidColumn = "kav_rowid__";

// The fields of a statement's result columns from `first` on (their types
// as declared; computed ones are typed by their first value later), and the
// table they come from.
struct ColumnsNote : StatementNote {
  std::vector<FieldInfo> fields;
  // The same fields of a recordset that can write its records back: the
  // table's columns but autoincrement ones are updatable.
  std::vector<FieldInfo> writableFields;
  bool computed = false;  // some field's type comes from the values
  std::string table;
  bool oneTable = true;  // all from `table`
  bool rowidIsKey = false;  // the rowid read first is the table's INTEGER PRIMARY KEY
  // The table's columns that the result does not show (its columns that
  // it computes aside), and, for a statement that reads the rowid but not
  // them, the text that reads them too, right after the rowid ("" when it
  // shows them all).
  std::vector<std::string> unshown;
  std::string withRecord;
  // For a statement that reads them: they are still those the table does
  // not show (else the schema changed since its text was made).
  bool recordHolds = true;
  // Why the table's columns could not be asked (another connection's
  // lock): a result that cannot show what it writes is not read so.
  int recordUnknown = SQLITE_OK;
};

// The fields of `stmt`'s columns from `first` on (before them the rowid
// where `first` > 0, and the record's columns the result does not show
// where `first` > 1); `everyColumnOf` names the table whose every column
// the statement's words show, if so.
std::shared_ptr<const ColumnsNote> describeColumns(sqlite3* h, sqlite3_stmt* stmt, int first,
                                                   std::string_view everyColumnOf);
// The fields of a statement that reads the same ones as `shown`'s, with the
// record beyond them (`first` > 1): taken over, the record checked.
std::shared_ptr<const ColumnsNote> describeAsShown(sqlite3* h, sqlite3_stmt* stmt, int first,
                                                   const ColumnsNote& shown);

}  // namespace kav::dao
