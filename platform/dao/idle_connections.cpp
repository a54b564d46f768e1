#include "platform/dao/idle_connections.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/dao/statement_cache.h"

#include <mutex>
#include <vector>

namespace kav::dao {

namespace {

// Enough for the few databases a program reads at once.
constexpr size_t kKept = 8;

// Set once the kept connections are gone with the program's end: databases
// closed later close their connections at once.
bool idleGone = false;

// Whether a write-ahead log lies beside the connection's database.
bool keepsLog(sqlite3* db) {
  const char* file = sqlite3_db_filename(db, "main");
  if (!file || !*file) return false;
  struct stat st {};
  return ::stat((std::string(file) + "-wal").c_str(), &st) == 0;
}

class IdleConnections {
 public:
  ~IdleConnections() {
    closeAll();
    idleGone = true;
  }

  sqlite3* take(const std::string& path, const FileStamp& stamp) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3* found = nullptr;
    // Connections to a former state of the file are of no further use;
    // further ones to its present state stay for the next handles that read
    // it at the same time (each new connection reads the schema again).
    for (size_t i = idle_.size(); i-- > 0;) {
      if (idle_[i].path != path) continue;
      bool current = idle_[i].stamp == stamp;
      if (current && found) continue;
      if (current) found = idle_[i].db;
      else closeConnection(idle_[i].db);
      idle_.erase(idle_.begin() + static_cast<long>(i));
    }
    return found;
  }

  void keep(const std::string& path, const FileStamp& opened, bool wrote, sqlite3* db) {
    FileStamp stamp = opened;
    // A connection to a database with a write-ahead log keeps the log
    // (and its index) open beside the file, which tells every program that
    // the file is in use: such a connection is not kept.
    bool idle = sqlite3_get_autocommit(db) != 0 && onlyKeptStatements(db) && !keepsLog(db);
    bool same = opened.inode != 0 &&
                (!wrote || (stampOf(path, &stamp) && stamp.device == opened.device && stamp.inode == opened.inode));
    if (!idle || !same) {
      closeConnection(db);
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(Idle{path, stamp, db});
    if (idle_.size() > kKept) {
      closeConnection(idle_.front().db);
      idle_.erase(idle_.begin());
    }
  }

  void close(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = idle_.size(); i-- > 0;) {
      if (idle_[i].path != path) continue;
      closeConnection(idle_[i].db);
      idle_.erase(idle_.begin() + static_cast<long>(i));
    }
  }

  void closeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Idle& c : idle_) closeConnection(c.db);
    idle_.clear();
  }

 private:
  struct Idle {
    std::string path;
    FileStamp stamp;  // the file as the connection left it
    sqlite3* db;
  };
  std::mutex mutex_;
  std::vector<Idle> idle_;  // the latest kept last
};

IdleConnections& idleConnections() {
  static IdleConnections connections;
  return connections;
}

long long nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

}  // namespace

bool stampOf(const std::string& path, FileStamp* out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *out = FileStamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                   static_cast<long long>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
  return true;
}

sqlite3* takeIdleConnection(const std::string& path, const FileStamp& stamp) {
  return idleGone ? nullptr : idleConnections().take(path, stamp);
}

void keepIdleConnection(const std::string& path, const FileStamp& opened, bool wrote, sqlite3* db) {
  if (idleGone) closeConnection(db);
  else idleConnections().keep(path, opened, wrote, db);
}

void closeIdleConnections(const std::string& path) {
  if (!idleGone) idleConnections().close(path);
}

}  // namespace kav::dao
