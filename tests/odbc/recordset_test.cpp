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

// The number kept for a row that the table gave another row since the
// result was read writes nothing there: the row is found by its values.
TEST_F(RecordsetTest, ANumberThatFindsAnotherRowFindsTheRowByItsValues) {
  ASSERT_TRUE(connection.execute("DROP TABLE IF EXISTS folge"));
  ASSERT_TRUE(connection.execute("CREATE TABLE folge (name VARCHAR(10))"));
  ASSERT_TRUE(connection.execute("INSERT INTO folge VALUES ('a'), ('b'), ('c')"));
  ASSERT_TRUE(rs.openTable("folge"));
  // Another user: the rows are 2 to 4 now, as many as before.
  Connection other;
  ASSERT_TRUE(other.open(testing::kDsn, "", ""));
  ASSERT_TRUE(other.execute("DELETE FROM folge WHERE name = 'a'"));
  ASSERT_TRUE(other.execute("INSERT INTO folge VALUES ('z')"));
  ASSERT_TRUE(rs.move(2));
  ASSERT_TRUE(rs.updateRow({{0, "B"}})) << rs.lastError();
  ASSERT_TRUE(rs.move(3));
  ASSERT_TRUE(rs.deleteRow()) << rs.lastError();
  ASSERT_TRUE(rs.open("SELECT name FROM folge ORDER BY rowid"));
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "z"}));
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
