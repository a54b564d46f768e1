// Compacting an Access database: the engine writes a compacted copy beside
// the file, which then takes the file's place in one rename. The original
// stays untouched until the copy is complete and on the disk.
//
// The file is compacted only while this compaction has it alone, so that
// nobody reading or writing it loses it to the copy: every database and
// ODBC connection of the program holds its file while open (file_hold.h),
// which the compaction's exclusive hold refuses, in this program or in
// another; a program of SQLite's own (which takes no such hold) stops it by
// its journals and its locks, which the compaction takes exclusively for
// the copy and the rename. A copy a killed compaction left is a stale
// temporary file (atomic_file.h), cleared by the next one.

#include <limits.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/base/atomic_file.h"
#include "platform/base/file_hold.h"
#include "platform/base/paths.h"
#include "platform/base/read_file.h"
#include "platform/base/textcase.h"
#include "platform/dao/database_files.h"
#include "platform/dao/idle_connections.h"
#include "platform/dao/sqlite_runtime.h"
#include "tableserver/full_members.h"

namespace kav::tableserver {

namespace {

constexpr size_t kMaxPath = 259;

// The file SQLite opens for `file` (through links), beside which its journals lie.
std::string linkTarget(const std::string& file) {
  char target[PATH_MAX];
  return ::realpath(file.c_str(), target) ? std::string(target) : file;
}

bool journalBeside(const std::string& file) {
  std::error_code ec;
  const std::string database = linkTarget(file);
  return std::filesystem::exists(database + "-journal", ec) || std::filesystem::exists(database + "-wal", ec);
}

// A connection that has the database alone: its exclusive lock, taken at
// once, kept until it closes (whatever it reads or writes meanwhile).
class ExclusiveConnection {
 public:
  ~ExclusiveConnection() { sqlite3_close(db_); }
  // SQLITE_BUSY or SQLITE_LOCKED where another connection has the file.
  int open(const std::string& file) {
    dao::prepareSqliteRuntime();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, dao::regularFilesVfs());
    if (rc == SQLITE_OK)
      rc = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
    return rc;
  }
  std::string error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }
  // Writes the compacted database into the empty file `copy`.
  Status compactInto(const std::string& copy) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(statement, 1, copy.c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? Status::ok() : Status::error(error());
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace

Status compactDatabase(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  std::filesystem::path file(p);
  if (compareIgnoringCase(file.extension().string(), ".mdb") != 0) return Status::ok();
  std::string copy = (file.parent_path() / "COPY.MDB").string();
  if (copy.size() > kMaxPath) copy.resize(kMaxPath);
  const Status inUse = Status::error("The database '" + path + "' is open and cannot be compacted.");

  // An ODBC connection of this process holds the file it is attached to
  // without holding it as its own.
  bool attached = odbcGlobalConnection() && connectionHoldsFile(*odbcGlobalConnection(), p);
  handles().forEach([&](const TableHandle& h) { attached = attached || h.holdsDatabaseFile(p); });
  if (attached) return inUse;
  std::error_code ec;
  if (std::filesystem::exists(copy, ec)) return Status::error("The file '" + copy + "' already exists.");

  const std::string database = resolvePath(p);
  FileHold alone;
  switch (alone.take(database, FileHold::Kind::Exclusive)) {
    case FileHold::Result::Held: break;
    case FileHold::Result::Taken: return inUse;
    case FileHold::Result::Unopened: {
      const int error = errno;
      if (error == ENOENT || error == ENOTDIR) return Status::error("The database '" + path + "' does not exist.");
      return Status::error("The database '" + path + "' cannot be opened. " + readErrorText(error));
    }
  }
  // Connections this process keeps for the next open would read the old
  // file (and a kept one keeps a write-ahead log beside it).
  dao::closeIdleConnections(database);
  // A journal beside the file belongs to a connection that has it open (a
  // write-ahead log lasts as long as any), or to a write that broke off
  // and is still to be rolled back.
  if (journalBeside(database)) return inUse;
  ExclusiveConnection connection;
  if (const int rc = connection.open(database); rc != SQLITE_OK) {
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return inUse;
    return Status::error(connection.error());
  }
  // The copy is made beside the file it replaces and is on the disk before
  // the rename puts it there.
  return makeFileAtomically(database, [&](const std::string& temporary) { return connection.compactInto(temporary); });
}

}  // namespace kav::tableserver
