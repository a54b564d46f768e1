#include "platform/dao/table_schema.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/base/sql_tokens.h"
#include "platform/dao/statement_cache.h"

namespace kav::dao {

namespace {

// What is known of a table, as the file was when it was asked.
struct Known {
  unsigned fileVersion = 0;
  TableSchema schema;
  std::optional<bool> soleKey;  // asked when first needed
  std::optional<std::vector<std::string>> stored;  // likewise
  // Its CREATE statement where it computes no column: its columns are read
  // from it when first needed.
  std::string statement;
};

// The database file's data version: it changes with every change of the
// file, by this connection or another. nullopt where the file has none.
std::optional<unsigned> fileVersion(sqlite3* db, const char* database) {
  unsigned version = 0;
  if (sqlite3_file_control(db, database, SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK) return std::nullopt;
  return version;
}

bool identifierCharacter(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x80 || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z') || u == '_' || u == '$';
}

// Whether a CREATE TABLE statement has the word AS, which every column the
// table computes is declared with ("c AS (a + b)", "GENERATED ALWAYS AS").
bool saysAs(std::string_view sql) {
  for (size_t i = 0; i + 1 < sql.size(); ++i)
    if ((sql[i] | 0x20) == 'a' && (sql[i + 1] | 0x20) == 's' && (i == 0 || !identifierCharacter(sql[i - 1])) &&
        (i + 2 == sql.size() || !identifierCharacter(sql[i + 2])))
      return true;
  return false;
}

// The columns a CREATE TABLE statement declares, in their order, where it
// computes none (says no AS); nullopt where its text does not read so.
std::optional<std::vector<std::string>> declaredColumns(std::string_view sql) {
  SqlTokens tokens(sql);
  SqlToken t = tokens.next();
  if (!t.isWord("CREATE")) return std::nullopt;
  while ((t = tokens.next()).kind != SqlToken::Kind::End && !t.isSign('('))
    if (t.isWord("AS")) return std::nullopt;
  std::vector<std::string> names;
  int depth = 1;
  bool atStart = true;
  for (t = tokens.next(); t.kind != SqlToken::Kind::End && depth > 0; t = tokens.next()) {
    if (t.isSign('(')) {
      ++depth;
    } else if (t.isSign(')')) {
      --depth;
    } else if (depth == 1 && t.isSign(',')) {
      atStart = true;
      continue;
    } else if (t.isWord("AS")) {
      return std::nullopt;
    } else if (atStart) {
      // The table's own constraints follow its columns.
      for (std::string_view word : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (t.isWord(word)) return tokens.readAlike() ? std::optional(names) : std::nullopt;
      if (!t.isName()) return std::nullopt;
      names.push_back(t.name());
    }
    atStart = false;
  }
  if (depth != 0 || names.empty() || !tokens.readAlike()) return std::nullopt;
  return names;
}

// Whether the table's CREATE statement lets it compute columns: reading the
// statement costs a sixth of asking for the columns, which most tables can
// do without. True where the statement cannot be read. The statement of one
// that does not in `statement`.
bool mayCompute(sqlite3* db, const char* database, const char* table, std::string* statement) {
  // The database's name comes from SQLite itself; quoted all the same.
  char* sql = sqlite3_mprintf("SELECT sql FROM \"%w\".sqlite_schema WHERE type = 'table' AND name = ?1", database);
  sqlite3_stmt* stmt = sql ? takeStatement(db, sql) : nullptr;
  sqlite3_free(sql);
  if (!stmt) return true;
  sqlite3_bind_text(stmt, 1, table, -1, SQLITE_TRANSIENT);
  bool may = true;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    may = !text || saysAs(text);
    if (!may) *statement = text;
  }
  giveBackStatement(stmt);
  return may;
}

// The table's columns as SQLite lists them: those it computes, and its key.
void askColumns(sqlite3* db, const char* database, const char* table, Known* known) {
  sqlite3_stmt* stmt = takeStatement(db, "SELECT name, hidden, pk FROM pragma_table_xinfo(?1, ?2)");
  if (!stmt) return;
  sqlite3_bind_text(stmt, 1, table, -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, database, -1, SQLITE_TRANSIENT);
  int keyColumns = 0;
  known->schema.generated.clear();
  known->stored.emplace();
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const int hidden = sqlite3_column_int(stmt, 1);
    if (hidden >= 2 && name) known->schema.generated.emplace_back(name);
    if (hidden == 0 && name) known->stored->emplace_back(name);
    if (sqlite3_column_int(stmt, 2) > 0) ++keyColumns;
  }
  // Columns that could not be read (another connection's lock) are not known.
  if (sqlite3_errcode(db) != SQLITE_OK && sqlite3_errcode(db) != SQLITE_DONE) known->stored.reset();
  known->soleKey = keyColumns == 1;
  giveBackStatement(stmt);
}

class SchemaCache {
 public:
  const TableSchema& schema(sqlite3* db, const char* database, const char* table) {
    std::lock_guard<std::mutex> lock(mutex_);
    return known(db, database, table).schema;
  }

  bool soleKey(sqlite3* db, const char* database, const char* table) {
    std::lock_guard<std::mutex> lock(mutex_);
    Known& k = known(db, database, table);
    if (!k.soleKey) askColumns(db, database, table, &k);
    return k.soleKey.value_or(false);
  }

  std::optional<std::vector<std::string>> stored(sqlite3* db, const char* database, const char* table) {
    std::lock_guard<std::mutex> lock(mutex_);
    Known& k = known(db, database, table);
    if (!k.stored && !k.statement.empty()) k.stored = declaredColumns(k.statement);
    if (!k.stored) askColumns(db, database, table, &k);
    return k.stored;
  }

  void forget(sqlite3* db) {
    std::lock_guard<std::mutex> lock(mutex_);
    known_.erase(db);
  }

 private:
  using Name = std::pair<std::string, std::string>;  // database, table

  // What is known of the table as the file is now: asked anew where the
  // file changed since, its columns only where its statement may compute some.
  Known& known(sqlite3* db, const char* database, const char* table) {
    const std::optional<unsigned> version = fileVersion(db, database);
    std::map<Name, Known>& tables = known_[db];
    Name name{database, table};
    auto it = tables.find(name);
    if (it != tables.end() && version && it->second.fileVersion == *version) return it->second;
    Known fresh;
    fresh.fileVersion = version.value_or(0);
    if (mayCompute(db, database, table, &fresh.statement)) askColumns(db, database, table, &fresh);
    return tables.insert_or_assign(std::move(name), std::move(fresh)).first->second;
  }

  std::mutex mutex_;
  std::unordered_map<sqlite3*, std::map<Name, Known>> known_;
};

// Never destroyed: connections may close while the program ends.
SchemaCache& cache() {
  static SchemaCache* schemas = new SchemaCache;
  return *schemas;
}

}  // namespace

bool TableSchema::computes(const char* column) const {
  for (const std::string& name : generated)
    if (sqlite3_stricmp(name.c_str(), column) == 0) return true;
  return false;
}

const TableSchema& tableSchema(sqlite3* db, const char* database, const char* table) {
  return cache().schema(db, database, table);
}

bool soleKeyColumn(sqlite3* db, const char* database, const char* table) {
  return cache().soleKey(db, database, table);
}

std::optional<std::vector<std::string>> storedColumns(sqlite3* db, const char* database, const char* table) {
  return cache().stored(db, database, table);
}

void forgetTableSchemas(sqlite3* db) { cache().forget(db); }

}  // namespace kav::dao
