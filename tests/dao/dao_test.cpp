// Column types, Jet SQL translation and opening databases.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "platform/dao/column_type.h"
#include "platform/dao/database.h"
#include "platform/dao/field_value.h"
#include "platform/dao/jet_sql.h"

namespace kav::dao {
namespace {

// Each declared type name maps to a DAO type code and a field size. A VARCHAR with a length takes
// that length as its size, so "VARCHAR(40)" gives 40, while a bare VARCHAR gets 255. Memo and
// binary columns report size 0. The row "varchar(10)" shows that the name is matched without
// regard to letter case.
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
  // The declared name is streamed into each failure, so a failing row names itself even though
  // every row shares the same two expectations.
  for (const Case& c : cases) {
    ColumnType t = columnTypeOf(c.declared);
    EXPECT_EQ(t.type, c.type) << c.declared;
    EXPECT_EQ(t.size, c.size) << c.declared;
  }
}

// Declared types of databases made elsewhere follow SQLite's own affinity
// rules; a type of numeric affinity is text, so that its texts survive.
TEST(ColumnType, OtherNamesFollowSqlitesAffinityRules) {
  // SQLite's affinity rules test substrings in order: "INT" first, then "CHAR", "CLOB" or "TEXT",
  // then "BLOB" or no type, then "REAL", "FLOA" or "DOUB", and otherwise numeric. So "FLOATING
  // POINT" is a long because "POINT" contains "INT". "CHARACTER(20)" is text sized 20 by its
  // parentheses. "REAL4" is a double. "STRING", "MEMO" and "HYPERLINK" match nothing and fall to
  // numeric affinity, which maps to text sized 255.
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
  // An empty declared type has blob affinity in SQLite, so the "" row expects a long binary of
  // size 0 and not text.
  for (const Case& c : cases) {
    ColumnType t = columnTypeOf(c.declared);
    EXPECT_EQ(t.type, c.type) << c.declared;
    EXPECT_EQ(t.size, c.size) << c.declared;
  }
}

// A date text is a whole date or none: the stored form (as drivers hand it
// out too) and the user's short date, each with a time of day or without,
// or a time of day alone; nothing before it, between its parts or after it.
TEST(DateText, IsAWholeDateOrNone) {
  // Each text is read twice: once as the stored form and once as a user's text under German
  // regional settings. In either column, nullopt means that reader must refuse the text.
  struct Case {
    const char* text;
    std::optional<CivilDate> stored;  // read as stored
    std::optional<CivilDate> typed;   // read as a user's text
  } cases[] = {
      {"2024-01-31 10:05:09", CivilDate{2024, 1, 31, 10, 5, 9}, CivilDate{2024, 1, 31, 10, 5, 9}},
      {"2024-02-29", CivilDate{2024, 2, 29}, CivilDate{2024, 2, 29}},
      {"2024-01-31 10:05:09.250", CivilDate{2024, 1, 31, 10, 5, 9}, CivilDate{2024, 1, 31, 10, 5, 9}},
      {"2026-06-15T10:00", CivilDate{2026, 6, 15, 10, 0, 0}, CivilDate{2026, 6, 15, 10, 0, 0}},
      {"23:59:58", std::nullopt, CivilDate{1899, 12, 30, 23, 59, 58}},
      {"15.06.2026", std::nullopt, CivilDate{2026, 6, 15}},
      {" 15.06.2026 14:30 ", std::nullopt, CivilDate{2026, 6, 15, 14, 30, 0}},
      {"15/06/26", std::nullopt, CivilDate{2026, 6, 15}},
      {"2023-02-29", std::nullopt, std::nullopt},
      {"31.01.2024 25:00", std::nullopt, std::nullopt},
      {"2026-06-15T", std::nullopt, std::nullopt},
      {"15.06.2026xyz", std::nullopt, std::nullopt},
      {"15.06.2026;DROP", std::nullopt, std::nullopt},
      {"-15.06.2026", std::nullopt, std::nullopt},
      {"15.06.-2026", std::nullopt, std::nullopt},
      {"15.06.2026-", std::nullopt, std::nullopt},
      {"15.06.2026 abc", std::nullopt, std::nullopt},
      {"15x06x2026", std::nullopt, std::nullopt},
      {"15.06", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  // The German settings put the day before the month. That is why "15.06.2026" and the
  // two-digit-year "15/06/26" both read as 15 June 2026 when typed. The stored reader takes only
  // year-first forms.
  const RegionalSettings german = RegionalSettings::germany();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // This value is only compared when parseStoredDate reports success, which it returns as a bool
    // while writing the date through the pointer.
    double stored = 0;
    // Refusals include "2023-02-29", because 2023 is not a leap year, and "31.01.2024 25:00",
    // because the hour is out of range. Every text with a stray sign, letter or separator before,
    // inside or after the date is refused in both readers.
    EXPECT_EQ(parseStoredDate(c.text, &stored), c.stored.has_value());
    if (c.stored) {
      EXPECT_EQ(fromOleDate(stored), *c.stored);
    }
    // A time alone, such as "23:59:58", gives day zero of the OLE date scale, 30 December 1899,
    // plus the time as a fraction. Only the typed reader accepts it.
    const std::optional<double> typed = dateFromText(c.text, german);
    EXPECT_EQ(typed.has_value(), c.typed.has_value());
    // The dates are compared only when both sides hold one; a disagreement about presence is
    // already reported on the line above.
    if (typed && c.typed) {
      EXPECT_EQ(fromOleDate(*typed), *c.typed);
    }
  }
}

// The last fraction of a second of 31.12.9999 stays on that day.
TEST(DateText, TheRangesLastSecondStaysInTheRange) {
  // Day 2958465 is 31 December 9999. Its fraction 0.99999999 of a day is about 86399.9991 seconds,
  // and rounding that to the nearest second would give 86400, which is midnight of year 10000. The
  // expectation of 23:59:59 requires the time to stay within the day.
  EXPECT_EQ(civilDate(2958465.99999999), (CivilDate{9999, 12, 31, 23, 59, 59}));
  EXPECT_EQ(civilDate(2958465.5), (CivilDate{9999, 12, 31, 12, 0, 0}));
  // For a negative OLE date, the fraction still counts forward from the start of its day. So
  // -657434.99999999 is late on 1 January 100, the first day of the range, and not the day before
  // it.
  EXPECT_EQ(civilDate(-657434.99999999), (CivilDate{100, 1, 1, 23, 59, 59}));
}

// Jet brackets become double-quoted identifiers. The wildcards * and ? turn into % and _ only
// inside a LIKE pattern. True and False become -1 and 0, and the reserved word Index is quoted.
// Text inside string literals, including doubled quotes, passes through untouched, and so does
// DDL.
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
  // quoteIdentifier doubles an embedded double quote: a"b becomes "a""b".
  EXPECT_EQ(quoteIdentifier("a\"b"), "\"a\"\"b\"");
  // quoteLiteral doubles an embedded single quote in the same way.
  EXPECT_EQ(quoteLiteral("it's"), "'it''s'");
}

// Gives each test a directory named after the process id and the test's name, so concurrent runs
// and separate tests never share files. TearDown removes the directory with everything in it.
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

// Opening must neither create a missing file nor accept an empty path or a file that is not a
// SQLite database. A plain SQLite open with the create flag would make the missing file, which is
// why its absence is checked afterwards.
TEST_F(DatabaseTest, OpensOnlyExistingSqliteFiles) {
  Database db;
  EXPECT_FALSE(db.open(path("missing.mdb")));
  EXPECT_FALSE(std::filesystem::exists(path("missing.mdb")));
  EXPECT_FALSE(db.open(""));
  std::ofstream(path("text.mdb")) << "this is not a database, only text long enough to be read";
  EXPECT_FALSE(db.open(path("text.mdb")));
  // After only failed opens, no connection is left behind.
  EXPECT_FALSE(db.isOpen());
}

// A zero-length file opens as an empty database. The data path uses a backslash and a different
// letter case from the file on disk, so open has to map both to the existing file.
TEST_F(DatabaseTest, ListsUserTablesAndFindsNamesIgnoringCase) {
  {
    // The stream is closed at the end of this scope, leaving an empty Demo.mdb on disk.
    std::ofstream touch(path("Demo.mdb"));
  }
  Database db;
  ASSERT_TRUE(db.open(dir_.string() + "\\demo.MDB")) << "a data path: \\ and any letter case";
  ASSERT_TRUE(db.execute("CREATE TABLE Artikel (a INTEGER); CREATE TABLE MSysObjects (a INTEGER);"
                         "CREATE TABLE msysNotes (a INTEGER); CREATE TABLE \"Dialog Texte\" (a INTEGER);"));
  // Tables come back in creation order. MSysObjects is left out while msysNotes is kept, so the
  // filter does not drop every name that starts with those letters regardless of case.
  EXPECT_EQ(db.tableNames(), (std::vector<std::string>{"Artikel", "msysNotes", "Dialog Texte"}));
  // findTable compares without regard to letter case and returns the stored spelling.
  EXPECT_EQ(db.findTable("ARTIKEL").value_or(""), "Artikel");
  EXPECT_EQ(db.findTable("dialog texte").value_or(""), "Dialog Texte");
  // A name carrying extra SQL matches no table and yields nothing.
  EXPECT_FALSE(db.findTable("Artikel; DROP TABLE Artikel"));
}

// Closing keeps the connection for the next open of the same file; a
// connection that belongs to a former state of the file, or that was left
// inside a transaction, is not taken again.
class KeptConnectionTest : public DatabaseTest {
 protected:
  // A database whose one value is `value`; the same statements give the same
  // header (change counter and page count) whatever the value.
  void make(const std::string& file, const std::string& value) {
    // The old file is removed first, so the fresh empty file never inherits a previous database.
    std::filesystem::remove(file);
    { std::ofstream touch(file); }
    Database db;
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.execute("CREATE TABLE T (V VARCHAR(10)); INSERT INTO T VALUES ('" + value + "')"));
  }
  // Reads V through the raw SQLite handle, bypassing the code under test. It returns "(none)" when
  // the statement cannot be prepared or yields no row, so a missing table shows as a mismatched
  // value.
  static std::string valueIn(Database& db) {
    sqlite3_stmt* stmt = nullptr;
    std::string out = "(none)";
    if (sqlite3_prepare_v2(db.handle(), "SELECT V FROM T", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // sqlite3_finalize accepts a null statement, so this cleanup runs even when prepare failed.
    sqlite3_finalize(stmt);
    return out;
  }
  // A setting of the connection, not of the file: tells a kept connection from a new one.
  static int cacheSize(Database& db) {
    sqlite3_stmt* stmt = nullptr;
    int out = 0;
    if (sqlite3_prepare_v2(db.handle(), "PRAGMA cache_size", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      out = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return out;
  }
  // 1234 differs from SQLite's default cache size, so finding it again proves the same connection
  // came back.
  static void markConnection(Database& db) { ASSERT_TRUE(db.execute("PRAGMA cache_size = 1234")); }
};

// The file is reopened under another spelling, with a backslash and upper case, after close. The
// marked cache size shows the kept connection was handed out again.
TEST_F(KeptConnectionTest, ServesTheNextOpenOfAnUnchangedFile) {
  make(path("a.mdb"), "eins");
  Database db;
  ASSERT_TRUE(db.open(path("a.mdb")));
  markConnection(db);
  db.close();
  ASSERT_TRUE(db.open(dir_.string() + "\\A.MDB")) << "the same file by another spelling";
  EXPECT_EQ(cacheSize(db), 1234);
  EXPECT_EQ(valueIn(db), "eins");

  // Two databases open at once never share a connection.
  Database second;
  // A second Database opened while the first is open gets a connection of its own, so it does not
  // see the marker.
  ASSERT_TRUE(second.open(path("a.mdb")));
  EXPECT_NE(cacheSize(second), 1234);
  ASSERT_TRUE(second.execute("UPDATE T SET V = 'zwei'"));
  // Both connections read one file, so a write through the second is seen by the first.
  EXPECT_EQ(valueIn(db), "zwei");
}

TEST_F(KeptConnectionTest, DatabasesReadAtTheSameTimeKeepTheirConnections) {
  make(path("a.mdb"), "eins");
  {
    // Both connections are kept when these two go out of scope at the end of the block.
    Database first, second;
    ASSERT_TRUE(first.open(path("a.mdb")));
    ASSERT_TRUE(second.open(path("a.mdb")));
    ASSERT_TRUE(first.execute("PRAGMA cache_size = 1111"));
    ASSERT_TRUE(second.execute("PRAGMA cache_size = 2222"));
  }
  // The next two handles reading the file at once take both connections.
  Database first, second;
  ASSERT_TRUE(first.open(path("a.mdb")));
  ASSERT_TRUE(second.open(path("a.mdb")));
  // Which reopened Database receives which kept connection is not fixed, so the sizes are compared
  // as a set.
  std::set<int> sizes{cacheSize(first), cacheSize(second)};
  EXPECT_EQ(sizes, (std::set<int>{1111, 2222}));
  EXPECT_EQ(valueIn(second), "eins");
}

// Each case builds the file anew, opens it, marks the connection, closes it, changes the file, and
// opens it again. The value read must be the new one, or the open must fail where the file is gone
// or is no longer a database.
TEST_F(KeptConnectionTest, ChangedFilesGetAFreshConnection) {
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> change;
    const char* expected;  // nullptr: the open fails
  } cases[] = {
      {"written by another connection",
       [](const std::string& file) {
         Database other;
         ASSERT_TRUE(other.open(file));
         ASSERT_TRUE(other.execute("UPDATE T SET V = 'neu'"));
       },
       "neu"},
      {"replaced by a rename",
       [this](const std::string& file) {
         make(path("new.mdb"), "neu");
         std::filesystem::rename(path("new.mdb"), file);
       },
       "neu"},
      {"overwritten in place with a database of the same header, later",
       [this](const std::string& file) {
         make(path("new.mdb"), "neu");
         auto when = std::filesystem::last_write_time(file) + std::chrono::seconds(5);
         std::filesystem::copy_file(path("new.mdb"), file, std::filesystem::copy_options::overwrite_existing);
         std::filesystem::last_write_time(file, when);
       },
       "neu"},
      {"removed", [](const std::string& file) { std::filesystem::remove(file); }, nullptr},
      {"overwritten with text",
       [](const std::string& file) { std::ofstream(file, std::ios::trunc) << std::string(4096, 'x'); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = path("a.mdb");
    make(file, "alt");
    Database db;
    ASSERT_TRUE(db.open(file));
    EXPECT_EQ(valueIn(db), "alt");
    markConnection(db);
    db.close();
    c.change(file);
    Status opened = db.open(file);
    // The Status is compared as a bool, and its message is shown when the outcome differs.
    ASSERT_EQ(static_cast<bool>(opened), c.expected != nullptr) << opened.message();
    if (!c.expected) continue;
    EXPECT_EQ(valueIn(db), c.expected);
    // After a write by another connection, the test accepts either a kept or a fresh connection;
    // only the value read must be current. Every other case demands a fresh connection.
    if (std::string(c.name) != "written by another connection") {
      EXPECT_NE(cacheSize(db), 1234);
    }
  }
}

// The file is replaced while the connection is still open. The connection is therefore already
// stale when close would keep it, and the next open must not receive it.
TEST_F(KeptConnectionTest, AFileReplacedWhileOpenIsNotServedByItsOldConnection) {
  make(path("a.mdb"), "alt");
  Database db;
  ASSERT_TRUE(db.open(path("a.mdb")));
  markConnection(db);
  make(path("new.mdb"), "neu");
  std::filesystem::rename(path("new.mdb"), path("a.mdb"));
  db.close();
  ASSERT_TRUE(db.open(path("a.mdb")));
  EXPECT_NE(cacheSize(db), 1234);
  EXPECT_EQ(valueIn(db), "neu");
}

TEST_F(KeptConnectionTest, AConnectionLeftInATransactionIsNotKept) {
  make(path("a.mdb"), "eins");
  Database db;
  ASSERT_TRUE(db.open(path("a.mdb")));
  markConnection(db);
  // BEGIN without COMMIT leaves the connection inside a transaction holding the uncommitted
  // update.
  ASSERT_TRUE(db.execute("BEGIN; UPDATE T SET V = 'halb'"));
  db.close();
  ASSERT_TRUE(db.open(path("a.mdb")));
  EXPECT_NE(cacheSize(db), 1234);
  // A nonzero autocommit flag means the connection handed out has no open transaction.
  EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
  EXPECT_EQ(valueIn(db), "eins") << "the unfinished change is gone with its connection";
  // This write would fail if a lock from the abandoned transaction were still held.
  ASSERT_TRUE(db.execute("UPDATE T SET V = 'ganz'")) << "and holds no lock";
}

}  // namespace
}  // namespace kav::dao
