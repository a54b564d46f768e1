// Compacting an Access database: the engine writes a compacted copy
// "COPY.MDB" beside the file, which then takes the file's place in one
// rename. The original stays untouched until the copy is complete.

#include <sqlite3.h>

#include <filesystem>

#include "platform/dao/database.h"
#include "platform/base/textcase.h"
#include "tableserver/full_members.h"

namespace kav::tableserver {

namespace {

constexpr size_t kMaxPath = 259;

}  // namespace

Status compactDatabase(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  std::filesystem::path file(p);
  if (compareIgnoringCase(file.extension().string(), ".mdb") != 0) return Status::ok();
  std::string copy = (file.parent_path() / "COPY.MDB").string();
  if (copy.size() > kMaxPath) copy.resize(kMaxPath);

  // A file that a handle or the process-wide ODBC connection holds open
  // is not replaced under it.
  bool inUse = odbcGlobalConnection() && connectionHoldsFile(*odbcGlobalConnection(), p);
  handles().forEach([&](const TableHandle& h) { inUse = inUse || h.holdsDatabaseFile(p); });
  if (inUse) return Status::error("The database '" + path + "' is open and cannot be compacted.");
  std::error_code ec;
  if (std::filesystem::exists(copy, ec)) return Status::error("The file '" + copy + "' already exists.");

  dao::Database db;
  if (Status s = db.open(p); !s) return s;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db.handle(), "VACUUM INTO ?", -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(statement, 1, copy.c_str(), -1, SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  std::string message = db.lastError();
  const std::string opened = db.path();
  db.close();
  if (rc != SQLITE_DONE) {
    std::filesystem::remove(copy, ec);
    return Status::error(message);
  }
  // One rename replaces the file; until then the original is whole.
  std::filesystem::rename(copy, opened, ec);
  if (ec) {
    std::filesystem::remove(copy, ec);
    return Status::error("The compacted copy cannot replace '" + path + "'.");
  }
  return Status::ok();
}

}  // namespace kav::tableserver
