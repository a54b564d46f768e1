// The database build tool: a database is replaced only when every source
// ran and every column follows the declared-type convention.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "tests/editions/edition_db.h"

namespace kav::editiontest {
namespace {

namespace fs = std::filesystem;

// Test fixture for the database build tool KAV_MKMDB, run as a shell command. SetUp gives each
// process its own empty temporary folder, source writes SQL files into it, run calls the tool on
// them, and rowsOf opens the built out.mdb to count a table's rows. TearDown deletes the folder
// again.
class MkMdb : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs apart; remove_all clears what an aborted earlier run
    // left.
    dir_ = fs::temp_directory_path() / ("kavmkmdb_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string source(const std::string& name, const std::string& sql) {
    const fs::path path = dir_ / name;
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is returned.
    std::ofstream(path) << sql;
    return path.string();
  }
  int run(const std::string& output, const std::string& sources) {
    // Sources come as one space-separated string; the tool's error output is discarded, so only
    // the status from system tells success (zero) from failure.
    const std::string command = std::string(KAV_MKMDB) + " " + output + " " + sources + " 2>/dev/null";
    return std::system(command.c_str());
  }
  std::string output() const { return (dir_ / "out.mdb").string(); }
  int rowsOf(const std::string& table) {
    Db db(output());
    const auto rows = db.rows("SELECT COUNT(*) AS n FROM " + table);
    return rows.empty() ? -1 : std::stoi(rows[0].at("n"));
  }

  fs::path dir_;
};

TEST_F(MkMdb, BuildsFromSeveralSourcesInOrder) {
  const std::string a = source("a.sql", "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                        "Name VARCHAR(20) COLLATE NOCASE, Memo LONGTEXT COLLATE NOCASE, Flag BIT);");
  // The memo '007' checks that leading zeros survive as text rather than becoming a number.
  const std::string b = source("b.sql", "INSERT INTO T (Name, Memo, Flag) VALUES ('x', '007', -1);");
  ASSERT_EQ(run(output(), a + " " + b), 0);
  EXPECT_EQ(rowsOf("T"), 1);
  Db db(output());
  EXPECT_EQ(db.rows("SELECT Memo FROM T")[0].at("Memo"), "007");  // a memo keeps its text
}

TEST_F(MkMdb, FailureLeavesTheEarlierDatabaseInPlace) {
  const std::string good = source("good.sql", "CREATE TABLE T (Name VARCHAR(20) COLLATE NOCASE); "
                                              "INSERT INTO T VALUES ('a');");
  ASSERT_EQ(run(output(), good), 0);
  struct Case {
    const char* what;
    const char* sql;
  };
  const Case cases[] = {
      {"SQL error", "CREATE TABLE T (Name VARCHAR(20) COLLATE NOCASE); INSERT INTO Missing VALUES (1);"},
      {"memo declared MEMO", "CREATE TABLE T (Text MEMO);"},
      {"unknown type", "CREATE TABLE T (Text STRING);"},
      {"text without NOCASE", "CREATE TABLE T (Name VARCHAR(20));"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites bad.sql, must be refused, and must leave the one-row table and no
    // out.mdb.tmp.
    EXPECT_NE(run(output(), source("bad.sql", c.sql)), 0);
    EXPECT_EQ(rowsOf("T"), 1);
    EXPECT_FALSE(fs::exists(output() + ".tmp"));
  }
  // A source file that does not exist must also fail the build.
  EXPECT_NE(run(output(), (dir_ / "missing.sql").string()), 0);
  EXPECT_EQ(rowsOf("T"), 1);
}

}  // namespace
}  // namespace kav::editiontest
