#pragma once
// What every result read from a table needs to know of the table's schema:
// the columns the table computes itself (GENERATED ALWAYS AS), which are
// read and never written, whether its primary key is one column (an
// INTEGER one is then the rowid), and, for a result that can be written
// back, the columns it stores. Asked of SQLite once per connection and
// table, and asked again only after the database file has changed since (a
// change of the schema is a change of the file).

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace kav::dao {

struct TableSchema {
  std::vector<std::string> generated;  // as the schema spells them

  // Whether `column` is one the table computes (names match without regard to case).
  bool computes(const char* column) const;
};

// The schema of `table` in the database `database` ("main", "temp", an
// attached one's name) of the connection `db`. Valid until the next call
// for `db`.
const TableSchema& tableSchema(sqlite3* db, const char* database, const char* table);

// Whether the primary key of that table is one column.
bool soleKeyColumn(sqlite3* db, const char* database, const char* table);

// The columns that table stores (those it computes aside), in their order;
// nullopt where they cannot be read (another connection's lock).
std::optional<std::vector<std::string>> storedColumns(sqlite3* db, const char* database, const char* table);

// Forgets what was asked of `db` (when it closes).
void forgetTableSchemas(sqlite3* db);

}  // namespace kav::dao
