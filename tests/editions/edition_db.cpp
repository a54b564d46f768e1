/*
 * Locates the demo edition's files from the KAV_PROGRAM_DIR environment variable and reads them
 * read-only through SQLite. manufacturerFolder reads the "OL" row of Hersteller.mdb in the program
 * folder, and priceDatabases then takes the price folder from OL.mdb's Framework table and lists
 * its .mdb files. Db holds one open handle, and every query goes through rows, which returns each
 * result row as text keyed by column name; tables and columns are built on it. Failures do not
 * throw: they give empty results and set the message in error().
 */
#include "tests/editions/edition_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/base/paths.h"

namespace kav::editiontest {

std::string programFolder() {
  // An unset variable gives "", so every later path is relative to the working directory; the
  // slash is added only to a non-empty folder.
  const char* dir = std::getenv("KAV_PROGRAM_DIR");
  std::string folder = dir ? dir : "";
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string manufacturerFolder() {
  // A missing Hersteller.mdb only makes rows return nothing, so the function returns "".
  Db db(programFolder() + "Hersteller.mdb");
  const auto found = db.rows("SELECT HerstellerPath FROM Hersteller WHERE HerstellerID = 'OL'");
  if (found.empty()) return "";
  const auto folder = findPathIgnoringCase(joinPath(programFolder(), found[0].at("HerstellerPath")));
  return folder ? *folder + "/" : "";
}

std::vector<std::string> priceDatabases() {
  std::vector<std::string> paths;
  const std::string folder = manufacturerFolder();
  if (folder.empty()) return paths;
  Db db(folder + "OL.mdb");
  const auto framework = db.rows("SELECT PreisDatenbankPath FROM Framework");
  if (framework.empty()) return paths;
  std::error_code ec;
  // With the error_code overload, a missing or unreadable price folder ends the loop without
  // throwing and leaves the list empty; the extension check is case-sensitive, so ".MDB" files are
  // skipped.
  for (const auto& entry : std::filesystem::directory_iterator(folder + framework[0].at("PreisDatenbankPath"), ec))
    if (entry.path().extension() == ".mdb") paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

Db::Db(const std::string& path) {
  // Without SQLITE_OPEN_CREATE a missing file fails instead of being created; the handle set on
  // failure must still be closed.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

// sqlite3_close accepts a null handle, so a Db that failed to open needs no check here.
Db::~Db() { sqlite3_close(db_); }

std::vector<std::string> Db::tables() {
  std::vector<std::string> names;
  for (const Row& row : rows(
           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"))
    names.push_back(row.at("name"));
  return names;
}

std::vector<Column> Db::columns(const std::string& table) {
  std::vector<Column> result;
  for (const Row& row :
       rows("SELECT name, type FROM pragma_table_info('" + table + "')"))
    result.push_back({row.at("name"), row.at("type")});
  return result;
}

std::vector<Row> Db::rows(const std::string& sql) {
  std::vector<Row> result;
  // A closed Db returns nothing and leaves error() as the open failure set it.
  if (!db_) return result;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    error_ = sqlite3_errmsg(db_);
    return result;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Row row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      // Keys are column names, so two result columns with the same name keep only the last value;
      // NULL and empty text both read as "".
      row[sqlite3_column_name(stmt, i)] = text ? reinterpret_cast<const char*>(text) : "";
    }
    result.push_back(std::move(row));
  }
  // A failing step keeps the rows already read and sets error().
  if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  return result;
}

}  // namespace kav::editiontest
