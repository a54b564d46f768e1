// The VFS fails exactly the call it is armed for, on the files of its
// folder alone, as SQLite sees it: a write on a plain connection fails at
// every call it makes in turn, and is stored once the disk has room again.

#include "tests/faults/sqlite_faults.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace kav::testfiles {
namespace {

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavfaultsXXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

int run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int count(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM T", -1, &statement, nullptr);
  const int n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  return n;
}

TEST(SqliteFaults, FailTheArmedCallOfTheArmedFolderAlone) {
  SqliteFaults::install();
  struct Case {
    SqliteFault fault;
    int primary;  // the error SQLite answers, without its extension
  } cases[] = {{SqliteFault::DiskFull, SQLITE_FULL}, {SqliteFault::IoError, SQLITE_IOERR}};
  for (const Case& c : cases) {
    Folder folder, elsewhere;
    sqlite3 *db = nullptr, *other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() + "/a.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_open((elsewhere.path() + "/b.db").c_str(), &other), SQLITE_OK);
    sqlite3_extended_result_codes(db, 1);
    ASSERT_EQ(run(db, "CREATE TABLE T (x TEXT)"), SQLITE_OK);
    ASSERT_EQ(run(other, "CREATE TABLE T (x TEXT)"), SQLITE_OK);
    long n = 1;
    for (;; ++n) {
      SqliteFaults::arm(folder.path(), n, c.fault);
      ASSERT_EQ(run(other, "INSERT INTO T VALUES ('elsewhere')"), SQLITE_OK) << "another folder's files";
      const int rc = run(db, "INSERT INTO T VALUES (zeroblob(100000))");
      const bool fired = SqliteFaults::disarm();
      if (!fired) {
        EXPECT_EQ(rc, SQLITE_OK);
        break;
      }
      SCOPED_TRACE("call " + std::to_string(n));
      // SQLite answers an open that fails with its own code, and may go on
      // past a failed read of its journal's absence.
      if (rc != SQLITE_OK) {
        EXPECT_TRUE((rc & 0xff) == c.primary || rc == SQLITE_CANTOPEN) << sqlite3_errstr(rc);
      }
      EXPECT_EQ(count(db), rc == SQLITE_OK ? 1 : 0);
      if (rc == SQLITE_OK) run(db, "DELETE FROM T");
    }
    EXPECT_GT(n, 3) << "a write makes several calls";
    EXPECT_EQ(count(db), 1);
    EXPECT_EQ(count(other), n);
    sqlite3_close(db);
    sqlite3_close(other);
  }
}

}  // namespace
}  // namespace kav::testfiles
