#pragma once
// An Access database: an SQLite file opened by path. Opening never creates a
// file; a file that is not an SQLite database does not open. Closing keeps
// the connection for the next open of the same file (idle_connections.h).
// An open database holds its file (file_hold.h) until it closes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/file_hold.h"
#include "platform/base/status.h"
#include "platform/dao/idle_connections.h"

struct sqlite3;

namespace kav::dao {

class Database {
 public:
  // The pages a connection keeps, in KiB: a price list read again through a
  // kept connection comes from memory while the file is unchanged (SQLite
  // drops them when another connection changes it).
  static constexpr int kPageCacheKiB = 16384;

  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // `path` may use "\" and differ in letter case from the file's name.
  Status open(std::string_view path);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // The file's path as opened ("" when closed).
  const std::string& path() const { return path_; }

  // The user tables in the order the schema lists them, without the engine's
  // own tables ("MSys..." and "sqlite_...").
  std::vector<std::string> tableNames() const;
  // The table's name as the schema spells it, matched without regard to
  // letter case; nullopt when there is no such table or view.
  std::optional<std::string> findTable(std::string_view name) const;

  // Runs statements without results (test fixtures, set-up scripts).
  Status execute(std::string_view sql);

  // The engine's message for its last failure.
  std::string lastError() const;
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
  FileHold hold_;
  std::string path_;
  FileStamp opened_;  // the file as it was opened (zero when it could not be read)
  int64_t changesAtOpen_ = 0;  // records the connection had changed by then
};

}  // namespace kav::dao
