#include "platform/odbc/recordset.h"

#include <gtest/gtest.h>

#include "tests/odbc/odbc_fixture.h"

namespace kav::odbc {
namespace {

class RecordsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::DataSource::instance();
    ASSERT_TRUE(connection.open(testing::kDsn, "", "")) << connection.lastError();
    for (const char* sql :
         {"DROP TABLE IF EXISTS artikel", "DROP TABLE IF EXISTS lose",
          "CREATE TABLE artikel (nr INTEGER PRIMARY KEY, name VARCHAR(20), preis DOUBLE, menge SMALLINT, "
          "notiz TEXT, seit TIMESTAMP, code CHAR(4), big BIGINT)",
          "INSERT INTO artikel VALUES (1, 'Müller', 5.5, 3, 'erste', '2024-01-31 10:00:00', 'AB', 7)",
          "INSERT INTO artikel (nr, name, preis) VALUES (2, 'Bauer', -1.25)",
          "INSERT INTO artikel (nr, name, notiz) VALUES (3, 'Zander', 'dritte')",
          "CREATE TABLE lose (name VARCHAR(10), n INTEGER)",
          "INSERT INTO lose VALUES ('a', 1)", "INSERT INTO lose VALUES ('a', 1)", "INSERT INTO lose VALUES ('b', 2)"})
      ASSERT_TRUE(connection.execute(sql)) << sql << ": " << connection.lastError();
    ASSERT_TRUE(rs.openTable("Artikel")) << rs.lastError();
  }
  std::optional<std::string> get(const char* column) { return rs.value(rs.columnIndex(column).value()); }
  int col(const char* column) { return rs.columnIndex(column).value(); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (bool ok = rs.first(); ok; ok = rs.next()) out.push_back(get("name").value_or("NULL"));
    return out;
  }

  Connection connection;
  Recordset rs{connection};
};

TEST_F(RecordsetTest, DescribesColumnsWithSqlTypeCodes) {
  struct Case {
    const char* name;
    int type;
  } cases[] = {{"nr", 4},   {"name", 12}, {"preis", 8},  {"menge", 5},
               {"notiz", -1}, {"seit", 11}, {"code", 12}, {"big", -5}};
  ASSERT_EQ(rs.columns().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(rs.columns()[i].name, cases[i].name);
    EXPECT_EQ(rs.columns()[i].sqlType, cases[i].type) << cases[i].name;
  }
  EXPECT_EQ(rs.columns()[1].size, 20u);
  EXPECT_EQ(rs.columnIndex("NAME"), 1);
  EXPECT_EQ(rs.columnIndex("fehlt"), std::nullopt);
  EXPECT_EQ(rs.table(), "artikel");
}

TEST_F(RecordsetTest, ScrollsByRowNumber) {
  EXPECT_EQ(rs.rowCount(), 3);
  EXPECT_TRUE(rs.isBeforeFirst());
  EXPECT_EQ(rs.value(0), std::nullopt);
  ASSERT_TRUE(rs.first());
  EXPECT_EQ(get("name"), "Müller");
  EXPECT_EQ(get("preis"), "5.5");
  EXPECT_EQ(get("seit"), "2024-01-31 10:00:00");
  EXPECT_TRUE(rs.next());
  EXPECT_EQ(get("notiz"), std::nullopt);  // NULL
  EXPECT_TRUE(rs.next());
  EXPECT_FALSE(rs.next());
  EXPECT_TRUE(rs.isAfterLast());
  EXPECT_FALSE(rs.hasRow());
  EXPECT_TRUE(rs.previous());
  EXPECT_EQ(get("name"), "Zander");
  EXPECT_TRUE(rs.move(2));
  EXPECT_EQ(get("name"), "Bauer");
  EXPECT_TRUE(rs.last());
  EXPECT_EQ(rs.rowNumber(), 3);
  EXPECT_FALSE(rs.move(4));
  EXPECT_TRUE(rs.first());
  EXPECT_FALSE(rs.previous());
  EXPECT_TRUE(rs.isBeforeFirst());
  EXPECT_FALSE(rs.move(0));
}

TEST_F(RecordsetTest, EmptyResultsHaveNoRows) {
  ASSERT_TRUE(rs.open("SELECT * FROM artikel WHERE nr > 100"));
  EXPECT_EQ(rs.rowCount(), 0);
  EXPECT_FALSE(rs.first());
  EXPECT_FALSE(rs.last());
  EXPECT_EQ(rs.columns().size(), 8u);
}

TEST_F(RecordsetTest, UpdateChangesOnlyTheGivenColumns) {
  ASSERT_TRUE(rs.move(2));
  ASSERT_TRUE(rs.updateRow({{col("name"), "Bäcker"}, {col("notiz"), "neu"}})) << rs.lastError();
  EXPECT_EQ(rs.rowNumber(), 2);
  EXPECT_EQ(get("name"), "Bäcker");
  EXPECT_EQ(get("notiz"), "neu");
  EXPECT_EQ(get("preis"), "-1.25");
  ASSERT_TRUE(rs.updateRow({{col("notiz"), std::nullopt}}));
  EXPECT_EQ(get("notiz"), std::nullopt);
  EXPECT_EQ(names(), (std::vector<std::string>{"Müller", "Bäcker", "Zander"}));
}

TEST_F(RecordsetTest, AddAppendsARow) {
  ASSERT_TRUE(rs.move(1));
  ASSERT_TRUE(rs.addRow({{col("nr"), "4"}, {col("name"), "Adler"}, {col("preis"), "2.5"}})) << rs.lastError();
  EXPECT_EQ(rs.rowCount(), 4);
  EXPECT_EQ(get("name"), "Müller");  // the position is kept
  ASSERT_TRUE(rs.last());
  EXPECT_EQ(get("name"), "Adler");
  EXPECT_EQ(get("preis"), "2.5");
  ASSERT_TRUE(rs.addRow({{col("name"), "Eule"}})) << rs.lastError();
  ASSERT_TRUE(rs.last());
  EXPECT_EQ(get("nr"), "5") << "the number the table gave it";
  EXPECT_FALSE(rs.addRow({{col("nr"), "4"}, {col("name"), "doppelt"}}));  // primary key
  EXPECT_NE(rs.lastError().find("UNIQUE"), std::string::npos) << rs.lastError();
  EXPECT_FALSE(rs.addRow({}));
}

TEST_F(RecordsetTest, DeleteLeavesThePositionBeforeTheFollowingRow) {
  ASSERT_TRUE(rs.move(2));
  ASSERT_TRUE(rs.deleteRow()) << rs.lastError();
  EXPECT_FALSE(rs.hasRow());
  EXPECT_EQ(rs.rowCount(), 2);
  ASSERT_TRUE(rs.next());
  EXPECT_EQ(get("name"), "Zander");
  ASSERT_TRUE(rs.deleteRow());
  EXPECT_FALSE(rs.next());
  EXPECT_TRUE(rs.previous());
  EXPECT_EQ(get("name"), "Müller");
  ASSERT_TRUE(rs.deleteRow());
  EXPECT_EQ(rs.rowCount(), 0);
  EXPECT_FALSE(rs.next());
  EXPECT_FALSE(rs.deleteRow());
}

// Rows without a key are found by the values they show; rows that show the
// same values by their place: each write changes exactly the one row.
TEST_F(RecordsetTest, RowsWithoutKeyAreFoundByAllTheirValues) {
  ASSERT_TRUE(rs.openTable("lose"));
  ASSERT_TRUE(rs.last());
  ASSERT_TRUE(rs.updateRow({{1, "3"}})) << rs.lastError();
  EXPECT_EQ(rs.value(1), "3");
  ASSERT_TRUE(rs.first());
  ASSERT_TRUE(rs.updateRow({{1, "5"}})) << rs.lastError();  // two rows looked alike
  EXPECT_EQ(rs.value(1), "5");
  ASSERT_TRUE(rs.next());
  EXPECT_EQ(rs.value(1), "1");
  ASSERT_TRUE(rs.deleteRow()) << rs.lastError();
  ASSERT_TRUE(rs.open("SELECT n FROM lose ORDER BY rowid"));
  EXPECT_EQ(rs.rowCount(), 2);
  EXPECT_EQ(rs.value(0), std::nullopt);
  ASSERT_TRUE(rs.first());
  EXPECT_EQ(rs.value(0), "5");
  ASSERT_TRUE(rs.next());
  EXPECT_EQ(rs.value(0), "3");
}

TEST_F(RecordsetTest, ResultsOfSeveralTablesCannotBeChanged) {
  ASSERT_TRUE(rs.open("SELECT a.name, l.n FROM artikel a JOIN lose l ON l.n = a.nr"));
  EXPECT_EQ(rs.table(), "");
  ASSERT_TRUE(rs.first());
  EXPECT_FALSE(rs.updateRow({{0, "x"}}));
  EXPECT_FALSE(rs.deleteRow());
  ASSERT_TRUE(rs.open("SELECT name, preis * 2 AS doppelt FROM artikel"));
  EXPECT_EQ(rs.table(), "");
}

// The result is a snapshot: a write changes the row in its place, however
// the query orders its rows, and a changed key stays the current row.
TEST_F(RecordsetTest, AWrittenRowKeepsItsPlace) {
  ASSERT_TRUE(rs.open("SELECT * FROM artikel ORDER BY preis"));
  EXPECT_EQ(names(), (std::vector<std::string>{"Zander", "Bauer", "Müller"}));
  ASSERT_TRUE(rs.first());
  ASSERT_TRUE(rs.updateRow({{col("preis"), "100"}})) << rs.lastError();
  EXPECT_EQ(get("preis"), "100");
  ASSERT_TRUE(rs.next());
  ASSERT_TRUE(rs.updateRow({{col("nr"), "20"}, {col("preis"), "200"}})) << rs.lastError();
  EXPECT_EQ(rs.rowNumber(), 2);
  EXPECT_EQ(get("nr"), "20");
  EXPECT_EQ(get("name"), "Bauer");
  EXPECT_EQ(names(), (std::vector<std::string>{"Zander", "Bauer", "Müller"}));
  ASSERT_TRUE(rs.open("SELECT name FROM artikel ORDER BY nr"));
  EXPECT_EQ(names(), (std::vector<std::string>{"Müller", "Zander", "Bauer"}));
}

// Rows of a union or a join of a table with itself are no records of one
// table, whatever their columns' origin says.
TEST_F(RecordsetTest, UnionsAndSelfJoinsCannotBeChanged) {
  for (const char* sql : {"SELECT nr, name FROM artikel UNION ALL SELECT n, name FROM lose",
                          "SELECT a.nr, b.name FROM artikel a JOIN artikel b ON b.nr = a.nr + 1",
                          "SELECT DISTINCT name FROM artikel"}) {
    ASSERT_TRUE(rs.open(sql)) << sql << ": " << rs.lastError();
    EXPECT_EQ(rs.table(), "") << sql;
    ASSERT_TRUE(rs.first());
    EXPECT_FALSE(rs.updateRow({{1, "x"}})) << sql;
    EXPECT_FALSE(rs.deleteRow()) << sql;
  }
  ASSERT_TRUE(rs.openTable("artikel"));
  EXPECT_EQ(names(), (std::vector<std::string>{"Müller", "Bauer", "Zander"}));
}

// A row without a key is found again by values that hold for every stored
// value: reals as numbers, long texts whole.
TEST_F(RecordsetTest, RowsWithoutKeyAreFoundByRealsAndWholeTexts) {
  ASSERT_TRUE(connection.execute("DROP TABLE IF EXISTS p"));
  ASSERT_TRUE(connection.execute("CREATE TABLE p (name VARCHAR(10), preis DOUBLE, notiz TEXT)"));
  ASSERT_TRUE(connection.execute("INSERT INTO p VALUES ('a', 0.1 + 0.2, replace(hex(zeroblob(35000)), '0', 'x'))"));
  ASSERT_TRUE(connection.execute("INSERT INTO p VALUES ('b', 123456789.123456789, 'kurz')"));
  ASSERT_TRUE(rs.openTable("p"));
  ASSERT_TRUE(rs.first());
  ASSERT_TRUE(rs.updateRow({{col("name"), "A"}})) << rs.lastError();
  ASSERT_TRUE(rs.next());
  ASSERT_TRUE(rs.updateRow({{col("name"), "B"}})) << rs.lastError();
  ASSERT_TRUE(rs.deleteRow()) << rs.lastError();
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
}

// A row that another user changed or deleted since it was read is not written.
TEST_F(RecordsetTest, ARowChangedOrDeletedMeanwhileIsNotWritten) {
  ASSERT_TRUE(rs.first());
  ASSERT_TRUE(connection.execute("UPDATE artikel SET name = 'Maier' WHERE nr = 1"));
  Recordset::Conflict conflict = Recordset::Conflict::None;
  EXPECT_FALSE(rs.updateRow({{col("preis"), "7"}}, &conflict));
  EXPECT_EQ(conflict, Recordset::Conflict::Changed);
  EXPECT_EQ(get("name"), "Maier") << "shows what the row holds now";
  EXPECT_TRUE(rs.updateRow({{col("preis"), "7"}}, &conflict)) << rs.lastError();
  EXPECT_EQ(conflict, Recordset::Conflict::None);
  ASSERT_TRUE(connection.execute("DELETE FROM artikel WHERE nr = 1"));
  EXPECT_FALSE(rs.deleteRow(&conflict));
  EXPECT_EQ(conflict, Recordset::Conflict::Deleted);
  EXPECT_NE(rs.lastError().find("no longer exists"), std::string::npos) << rs.lastError();
}

// Each row is the record that was read, though rows alike came and went
// before the first write: the one another user deleted is told as deleted,
// the one he added is never written. So with every way the rows are told
// apart: a whole table (its row numbers counted, or read a piece of the
// table at a time where they have gaps) and a result read with each row's
// number.
TEST_F(RecordsetTest, RowsAreTheRecordsReadThoughOthersCameAndWent) {
  struct Case {
    std::vector<const char*> setup;
    const char* source;
    long rows;
    int64_t last;  // the number of the last row read
  } cases[] = {
      {{"INSERT INTO folge VALUES ('a'), ('a'), ('a')"}, "SELECT name FROM folge", 3, 3},
      {{"INSERT INTO folge VALUES ('a'), ('a'), ('a')"}, "SELECT name FROM folge WHERE name = 'a'", 3, 3},
      // More rows than one piece, a gap among them.
      {{"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70001) "
        "INSERT INTO folge SELECT 'a' FROM n",
        "DELETE FROM folge WHERE rowid = 2"},
       "SELECT name FROM folge", 70000, 70001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ASSERT_TRUE(connection.execute("DROP TABLE IF EXISTS folge"));
    ASSERT_TRUE(connection.execute("CREATE TABLE folge (name VARCHAR(10))"));
    for (const char* sql : c.setup) ASSERT_TRUE(connection.execute(sql)) << sql;
    ASSERT_TRUE(rs.open(c.source)) << rs.lastError();
    ASSERT_EQ(rs.rowCount(), c.rows);
    // Another user: the first row gone, one alike added.
    Connection other;
    ASSERT_TRUE(other.open(testing::kDsn, "", ""));
    ASSERT_TRUE(other.execute("DELETE FROM folge WHERE rowid = 1"));
    ASSERT_TRUE(other.execute("INSERT INTO folge VALUES ('a')"));
    ASSERT_TRUE(rs.last());
    ASSERT_TRUE(rs.updateRow({{0, "z"}})) << rs.lastError();
    ASSERT_TRUE(rs.move(2));
    ASSERT_TRUE(rs.updateRow({{0, "b"}})) << rs.lastError();
    ASSERT_TRUE(rs.first());
    Recordset::Conflict conflict = Recordset::Conflict::None;
    EXPECT_FALSE(rs.updateRow({{0, "x"}}, &conflict));
    EXPECT_EQ(conflict, Recordset::Conflict::Deleted);
    Recordset check(other);
    ASSERT_TRUE(check.open("SELECT rowid || name FROM folge WHERE name <> 'a' OR rowid > " + std::to_string(c.last) +
                           " ORDER BY rowid"));
    std::vector<std::string> stored;
    for (bool ok = check.first(); ok; ok = check.next()) stored.push_back(check.value(0).value_or("NULL"));
    const std::string second = c.rows == c.last ? "2b" : "3b";
    EXPECT_EQ(stored, (std::vector<std::string>{second, std::to_string(c.last) + "z", std::to_string(c.last + 1) + "a"}));
  }
}

// SQLite's row number is a table's INTEGER PRIMARY KEY, never one declared
// DESC nor one of another type, and a table made WITHOUT ROWID has none:
// its rows are told apart by a key of whole numbers or texts, and a table
// keyed otherwise is read only.
TEST_F(RecordsetTest, TheRowNumberIsTheKeySQLiteMakesIt) {
  struct Case {
    const char* table;
    bool numbered;  // the key is numbered by the database
    bool changes;
  } cases[] = {
      {"(k INTEGER PRIMARY KEY, v)", true, true},
      {"(k integer primary key asc, v)", true, true},
      {"(k INTEGER, v, PRIMARY KEY (k DESC))", true, true},
      {"(k INTEGER PRIMARY KEY DESC, v)", false, true},
      {"(k INT PRIMARY KEY, v)", false, true},
      {"(k INTEGER PRIMARY KEY, v) WITHOUT ROWID", false, true},
      {"(k TEXT PRIMARY KEY, v) WITHOUT ROWID", false, true},
      {"(k REAL PRIMARY KEY, v) WITHOUT ROWID", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ASSERT_TRUE(connection.execute("DROP TABLE IF EXISTS s"));
    ASSERT_TRUE(connection.execute(std::string("CREATE TABLE s ") + c.table));
    ASSERT_TRUE(connection.execute("INSERT INTO s VALUES (30, 'a'), (20, 'b')"));
    ASSERT_TRUE(rs.openTable("s")) << rs.lastError();
    EXPECT_EQ(rs.numberedByDatabase(0), c.numbered);
    EXPECT_EQ(rs.canChange(), c.changes);
    if (!c.changes) continue;
    // A new key, a new row without one where the database numbers it, a row deleted.
    ASSERT_TRUE(rs.first());
    ASSERT_TRUE(rs.updateRow({{0, "31"}, {1, "A"}})) << rs.lastError();
    EXPECT_EQ(rs.value(0), "31");
    ASSERT_TRUE(rs.updateRow({{1, "AA"}})) << rs.lastError();
    ASSERT_TRUE(rs.addRow(c.numbered ? Recordset::Values{{1, "c"}} : Recordset::Values{{0, "40"}, {1, "c"}}))
        << rs.lastError();
    ASSERT_TRUE(rs.next());
    ASSERT_TRUE(rs.deleteRow()) << rs.lastError();
    ASSERT_TRUE(rs.last());
    EXPECT_EQ(rs.value(1), "c");
    Recordset check(connection);
    ASSERT_TRUE(check.open("SELECT k || v FROM s ORDER BY v"));
    std::vector<std::string> stored;
    for (bool ok = check.first(); ok; ok = check.next()) stored.push_back(check.value(0).value_or("NULL"));
    EXPECT_EQ(stored, (std::vector<std::string>{"31AA", c.numbered ? "32c" : "40c"}));
  }
}

TEST_F(RecordsetTest, TableNamesAreChecked) {
  EXPECT_FALSE(rs.openTable("artikel; DROP TABLE artikel"));
  EXPECT_FALSE(rs.isOpen());
  EXPECT_TRUE(connection.findSource("artikel"));
  EXPECT_FALSE(rs.open("SELEC x"));
  EXPECT_FALSE(rs.lastError().empty());
}

TEST_F(RecordsetTest, LongTextsAreCutAtACharacterBoundary) {
  std::string text;
  while (text.size() < 70000) text += "aä";
  ASSERT_TRUE(rs.first());
  ASSERT_TRUE(rs.updateRow({{col("notiz"), text}}));
  std::string got = get("notiz").value();
  EXPECT_LE(got.size(), 65536u);
  EXPECT_GT(got.size(), 65530u);
  EXPECT_EQ(got, text.substr(0, got.size()));
  EXPECT_NE(static_cast<unsigned char>(got.back()), 0xC3);
}

TEST_F(RecordsetTest, ClosingTheConnectionClosesItsResults) {
  ASSERT_TRUE(rs.first());
  connection.close();
  EXPECT_FALSE(rs.isOpen());
  EXPECT_FALSE(rs.first());
  EXPECT_EQ(rs.value(0), std::nullopt);
}

}  // namespace
}  // namespace kav::odbc
