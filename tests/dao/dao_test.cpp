// Column types, Jet SQL translation and opening databases.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dao/column_type.h"
#include "platform/dao/database.h"
#include "platform/dao/jet_sql.h"

namespace kav::dao {
namespace {

TEST(ColumnType, ConventionNamesGiveDaoCodesAndSizes) {
  struct Case {
    const char* declared;
    int type;
    int size;
  } cases[] = {
      {"BIT", kBoolean, 1},       {"TINYINT", kByte, 1},      {"SMALLINT", kInteger, 2},
      {"INTEGER", kLong, 4},      {"CURRENCY", kCurrency, 8}, {"FLOAT", kSingle, 4},
      {"DOUBLE", kDouble, 8},     {"DATETIME", kDate, 8},     {"VARCHAR(40)", kText, 40},
      {"VARCHAR", kText, 255},    {"varchar(10)", kText, 10}, {"LONGTEXT", kMemo, 0},
      {"BLOB", kLongBinary, 0},
  };
  for (const Case& c : cases) {
    ColumnType t = columnTypeOf(c.declared);
    EXPECT_EQ(t.type, c.type) << c.declared;
    EXPECT_EQ(t.size, c.size) << c.declared;
  }
}

// Declared types of databases made elsewhere follow SQLite's own affinity
// rules; a type of numeric affinity is text, so that its texts survive.
TEST(ColumnType, OtherNamesFollowSqlitesAffinityRules) {
  struct Case {
    const char* declared;
    int type;
    int size;
  } cases[] = {
      {"MEDIUMINT", kLong, 4},      {"UNSIGNED BIG INT", kLong, 4},     {"FLOATING POINT", kLong, 4},
      {"CHARACTER(20)", kText, 20}, {"NATIVE CHARACTER(70)", kText, 70}, {"CLOB", kText, 255},
      {"BINARY BLOB", kLongBinary, 0}, {"", kLongBinary, 0},
      {"DOUBLE PRECISION", kDouble, 8}, {"FLOAT8", kDouble, 8},          {"REAL4", kDouble, 8},
      {"NUMERIC", kText, 255},      {"DECIMAL(10,2)", kText, 255},       {"MEMO", kText, 255},
      {"STRING", kText, 255},       {"HYPERLINK", kText, 255},
  };
  for (const Case& c : cases) {
    ColumnType t = columnTypeOf(c.declared);
    EXPECT_EQ(t.type, c.type) << c.declared;
    EXPECT_EQ(t.size, c.size) << c.declared;
  }
}

TEST(JetSql, TranslatesWhereSqliteDiffers) {
  struct Case {
    const char* jet;
    const char* sqlite;
  } cases[] = {
      {"SELECT * FROM [Dialog Texte]", "SELECT * FROM \"Dialog Texte\""},
      {"SELECT * FROM T WHERE Name LIKE 'Ab*c?'", "SELECT * FROM T WHERE Name LIKE 'Ab%c_'"},
      {"SELECT * FROM T WHERE Name = 'Ab*c?'", "SELECT * FROM T WHERE Name = 'Ab*c?'"},
      {"SELECT * FROM T WHERE Visible = True OR Hidden=False", "SELECT * FROM T WHERE Visible = -1 OR Hidden=0"},
      {"SELECT * FROM DruckATexte WHERE Art = 3 AND Index = 1",
       "SELECT * FROM DruckATexte WHERE Art = 3 AND \"Index\" = 1"},
      {"SELECT * FROM T WHERE Caption = 'True [x] Index'", "SELECT * FROM T WHERE Caption = 'True [x] Index'"},
      {"SELECT * FROM T WHERE Caption = 'it''s'", "SELECT * FROM T WHERE Caption = 'it''s'"},
      {"CREATE INDEX i ON T(a)", "CREATE INDEX i ON T(a)"},
  };
  for (const Case& c : cases) EXPECT_EQ(translateJetSql(c.jet), c.sqlite) << c.jet;
  EXPECT_EQ(quoteIdentifier("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(quoteLiteral("it's"), "'it''s'");
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kav_dao_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(DatabaseTest, OpensOnlyExistingSqliteFiles) {
  Database db;
  EXPECT_FALSE(db.open(path("missing.mdb")));
  EXPECT_FALSE(std::filesystem::exists(path("missing.mdb")));
  EXPECT_FALSE(db.open(""));
  std::ofstream(path("text.mdb")) << "this is not a database, only text long enough to be read";
  EXPECT_FALSE(db.open(path("text.mdb")));
  EXPECT_FALSE(db.isOpen());
}

TEST_F(DatabaseTest, ListsUserTablesAndFindsNamesIgnoringCase) {
  {
    std::ofstream touch(path("Demo.mdb"));
  }
  Database db;
  ASSERT_TRUE(db.open(dir_.string() + "\\demo.MDB")) << "a data path: \\ and any letter case";
  ASSERT_TRUE(db.execute("CREATE TABLE Artikel (a INTEGER); CREATE TABLE MSysObjects (a INTEGER);"
                         "CREATE TABLE msysNotes (a INTEGER); CREATE TABLE \"Dialog Texte\" (a INTEGER);"));
  EXPECT_EQ(db.tableNames(), (std::vector<std::string>{"Artikel", "msysNotes", "Dialog Texte"}));
  EXPECT_EQ(db.findTable("ARTIKEL").value_or(""), "Artikel");
  EXPECT_EQ(db.findTable("dialog texte").value_or(""), "Dialog Texte");
  EXPECT_FALSE(db.findTable("Artikel; DROP TABLE Artikel"));
}

}  // namespace
}  // namespace kav::dao
