#include "platform/dao/database.h"

#include <sqlite3.h>

#include <cerrno>

#include "platform/base/file_error.h"
#include "platform/base/file_hold.h"
#include "platform/base/lock_wait.h"
#include "platform/base/paths.h"
#include "platform/base/read_file.h"
#include "platform/base/textcase.h"
#include "platform/dao/database_files.h"
#include "platform/dao/idle_connections.h"
#include "platform/dao/sqlite_runtime.h"
#include "platform/dao/statement_cache.h"

namespace kav::dao {

namespace {

bool isSystemTable(std::string_view name) {
  return name.substr(0, 4) == "MSys" || equalsIgnoringCase(name.substr(0, 7), "sqlite_");
}

// Why a database could not be opened, as the user reads it.
std::string openFailure(const std::string& file, int code, int error) {
  switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "Die Datenbank " + file + " ist von einem anderen Programm gesperrt. Bitte schließen Sie das andere "
             "Programm oder warten Sie, bis es fertig ist, und versuchen Sie es dann erneut.";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return "Die Datei " + file + " ist keine Datenbank oder sie ist beschädigt.";
    case SQLITE_NOMEM: return "Die Datenbank " + file + " konnte nicht geöffnet werden: zu wenig Arbeitsspeicher.";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      if (error != 0) return "Die Datenbank " + file + " konnte nicht geöffnet werden. " + fileErrorText(error);
      [[fallthrough]];
    default: return "Die Datenbank " + file + " konnte nicht geöffnet werden (Fehler " + std::to_string(code) + ").";
  }
}

}  // namespace

Database::~Database() { close(); }

Status Database::open(std::string_view path) {
  close();
  if (path.empty()) return Status::error("Es ist kein Dateiname für die Datenbank angegeben.");
  std::string file = resolvePath(path);
  FileStamp stamp;
  // Only regular files are handed to SQLite, the database and the journals
  // it reads (database_files.h): a pipe would hold its first read until
  // some other program wrote to it.
  const std::string named = "Die Datenbank " + std::string(path);
  if (!isRegularFile(file)) {
    if (errno == ENOENT || errno == ENOTDIR) return Status::error(named + " wurde nicht gefunden.");
    return Status::error(named + " konnte nicht geöffnet werden. " + readErrorText(errno));
  }
  if (std::string journal = journalProblem(file); !journal.empty())
    return Status::error(named + " konnte nicht geöffnet werden. " + journal);
  // Held while open, so that nothing replaces the file under it (a
  // compaction, which holds it alone, refuses it meanwhile).
  FileHold hold;
  switch (hold.take(file, FileHold::Kind::Shared)) {
    case FileHold::Result::Held: break;
    case FileHold::Result::Taken: return Status::error(openFailure(file, SQLITE_BUSY, 0));
    case FileHold::Result::Unopened: {
      const int error = errno;
      return Status::error(named + " konnte nicht geöffnet werden. " + readErrorText(error));
    }
  }
  if (!stampOf(file, &stamp)) return Status::error(named + " wurde nicht gefunden.");
  // A kept connection serves a file unchanged since it proved a database.
  if (sqlite3* kept = takeIdleConnection(file, stamp)) {
    db_ = kept;
    hold_ = std::move(hold);
    path_ = file;
    opened_ = stamp;
    changesAtOpen_ = sqlite3_total_changes64(kept);
    return Status::ok();
  }
  prepareSqliteRuntime();
  sqlite3* db = nullptr;
  // A connection serves one thread at a time (the program's): SQLite need
  // not lock it around every call.
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, regularFilesVfs());
  if (rc == SQLITE_OK) {
    // Another handle or program may be writing the same file.
    sqlite3_busy_timeout(db, kLockWaitMilliseconds);
    const std::string cacheSize = "PRAGMA cache_size = -" + std::to_string(kPageCacheKiB);
    sqlite3_exec(db, cacheSize.c_str(), nullptr, nullptr, nullptr);
    // Reading the schema proves that the file is a database.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
    const int error = db ? sqlite3_system_errno(db) : 0;
    sqlite3_close(db);
    return Status::error(openFailure(file, code, error));
  }
  db_ = db;
  hold_ = std::move(hold);
  path_ = file;
  opened_ = stamp;
  changesAtOpen_ = sqlite3_total_changes64(db);
  return Status::ok();
}

void Database::close() {
  if (db_) keepIdleConnection(path_, opened_, sqlite3_total_changes64(db_) != changesAtOpen_, db_);
  db_ = nullptr;
  hold_.release();
  path_.clear();
}

std::vector<std::string> Database::tableNames() const {
  std::vector<std::string> names;
  if (!db_) return names;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", -1, &stmt,
                         nullptr) != SQLITE_OK)
    return names;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (name && !isSystemTable(name)) names.emplace_back(name);
  }
  sqlite3_finalize(stmt);
  return names;
}

std::optional<std::string> Database::findTable(std::string_view name) const {
  if (!db_) return std::nullopt;
  sqlite3_stmt* stmt = takeStatement(db_, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')");
  if (!stmt) return std::nullopt;
  std::optional<std::string> found;
  while (!found && sqlite3_step(stmt) == SQLITE_ROW) {
    const char* candidate = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (candidate && equalsIgnoringCase(candidate, name)) found = candidate;
  }
  giveBackStatement(stmt);
  return found;
}

Status Database::execute(std::string_view sql) {
  if (!db_) return Status::error("Database is not open.");
  std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    return Status::error(message);
  }
  return Status::ok();
}

std::string Database::lastError() const { return db_ ? sqlite3_errmsg(db_) : "Database is not open."; }

}  // namespace kav::dao
