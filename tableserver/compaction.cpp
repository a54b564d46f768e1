// Compacting an Access database: the engine writes a compacted copy beside
// the file, which then takes the file's place in one rename. The original
// stays untouched until the copy is complete and on the disk.
//
// The file is compacted only while this compaction has it alone, so that
// nobody reading or writing it loses it to the copy: every database and
// ODBC connection of the program holds its file while open (file_hold.h),
// which the compaction's exclusive hold refuses, in this program or in
// another; a program of SQLite's own (which takes no such hold) stops it by
// its journals and its locks, whose exclusive one the compaction holds for
// the copy and the rename. A copy a killed compaction left is a stale
// temporary file (atomic_file.h), cleared by the next one.

#include <fcntl.h>
#include <limits.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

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

// A connection that has the database alone: SQLite's exclusive lock on
// it, taken at once and kept (whatever it reads meanwhile) until it closes.
class ExclusiveConnection {
 public:
  ~ExclusiveConnection() { close(); }
  // SQLITE_BUSY or SQLITE_LOCKED where another connection has the file.
  int open(const std::string& file) {
    dao::prepareSqliteRuntime();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, dao::regularFilesVfs());
    if (rc == SQLITE_OK)
      rc = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
    return rc;
  }
  void close() {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  std::string error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }
  // Writes the compacted database into the empty file `copy`, in the
  // database's journal mode (a database with a write-ahead log keeps it).
  Status compactInto(const std::string& copy) {
    if (Status s = run("VACUUM INTO ?", copy); !s) return s;
    if (!keepsLog()) return Status::ok();
    sqlite3* made = nullptr;
    int rc = sqlite3_open_v2(copy.c_str(), &made, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, dao::regularFilesVfs());
    if (rc == SQLITE_OK) rc = sqlite3_exec(made, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    Status status = rc == SQLITE_OK ? Status::ok() : Status::error(made ? sqlite3_errmsg(made) : "out of memory");
    sqlite3_close(made);
    return status;
  }

 private:
  Status run(const char* sql, const std::string& argument) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(statement, 1, argument.c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? Status::ok() : Status::error(error());
  }
  bool keepsLog() {
    sqlite3_stmt* statement = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      wal = mode && sqlite3_stricmp(mode, "wal") == 0;
    }
    sqlite3_finalize(statement);
    return wal;
  }

  sqlite3* db_ = nullptr;
};

// SQLite's exclusive lock on a database file as its file system for this
// system takes it (a write lock on the pending, the reserved and the shared
// bytes), held through a lock of the open file itself: no connection of any
// program reads or writes the file meanwhile, and it leaves no journal
// beside the file, as an open connection does. Released with the object.
class SqliteExclusiveLock {
 public:
  ~SqliteExclusiveLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool take(const std::string& file) {
    constexpr off_t kPendingByte = 0x40000000;
    constexpr off_t kLockBytes = 2 + 510;  // pending, reserved, shared
    fd_ = openRegularFile(file, O_RDWR);
    if (fd_ < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kPendingByte;
    lock.l_len = kLockBytes;
    return ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
  }

 private:
  int fd_ = -1;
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
  // the rename puts it there. The connection's lock gives way to the same
  // lock held without a connection, which would leave its write-ahead log
  // behind once the file it opened had been replaced.
  SqliteExclusiveLock locked;
  return makeFileAtomically(database, [&](const std::string& temporary) {
    if (Status made = connection.compactInto(temporary); !made) return made;
    connection.close();
    if (!locked.take(database) || journalBeside(database)) return inUse;
    return Status::ok();
  });
}

}  // namespace kav::tableserver
