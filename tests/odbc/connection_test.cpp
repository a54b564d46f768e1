/*
 * Checks the ODBC connection layer against the fixture's SQLite data source. It covers the helpers
 * that build, mask and read connect strings, the timestamp text, and Connection's open, execute,
 * table listing, source lookup and identifier quoting. SetUp drops and recreates the tables
 * artikel and "Preis "Liste"" and the view teuer, so every test starts from the same empty schema
 * on an open connection.
 */
#include "platform/odbc/connection.h"

#include <gtest/gtest.h>

#include "platform/odbc/connect_string.h"
#include "platform/odbc/timestamp.h"
#include "tests/odbc/odbc_fixture.h"

namespace kav::odbc {
namespace {

TEST(ConnectString, DisplayNeverShowsThePassword) {
  // Empty user and password leave UID and PWD out entirely; when both are given, only the password
  // is replaced by ***.
  EXPECT_EQ(connectStringForDisplay("Preise", "", ""), "ODBC;DSN=Preise");
  EXPECT_EQ(connectStringForDisplay("Preise", "meier", "geheim"), "ODBC;DSN=Preise;UID=meier;PWD=***");
  // A password is masked where it stands as the password, nowhere else.
  EXPECT_EQ(maskPasswords("PWD=geheim;x=geheim"), "PWD=***;x=geheim");
  // A braced value may hold ';' and doubled '}', so the whole value up to the closing brace is
  // masked. Keys match without regard to case and include Password.
  EXPECT_EQ(maskPasswords("DSN=a;pwd={ge;}}heim};UID=u;Password=e"), "DSN=a;pwd=***;UID=u;Password=***");
  EXPECT_EQ(maskPasswords("UNIQUE constraint failed: T.Nr"), "UNIQUE constraint failed: T.Nr");
  // Only a whole key counts, so XPWD is left alone.
  EXPECT_EQ(maskPasswords("XPWD=a"), "XPWD=a");
  // The braced value comes back without its braces, "x;y"; the key lookup at 243 ignores case too.
  EXPECT_EQ(connectAttribute("DSN=a;pwd={x;y};UID=u", "PWD"), "x;y");
  EXPECT_EQ(connectAttribute("DSN=a;UID=u", "uid"), "u");
  EXPECT_EQ(connectAttribute("DSN=a", "PWD"), "");
}

TEST(Timestamp, WritesTheDriversTextForm) {
  EXPECT_EQ(timestampText({2024, 1, 31, 10, 5, 9}), "2024-01-31 10:05:09");
}

class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creating the data source here makes sure it exists before the first ODBC call of the
    // process.
    testing::DataSource::instance();
    ASSERT_TRUE(connection.open(testing::kDsn, "", "")) << connection.lastError();
    // The quoted table name holds a space and doubled quotes, so listing and quoting further down
    // see a name that needs both.
    for (const char* sql : {"DROP VIEW IF EXISTS teuer", "DROP TABLE IF EXISTS artikel", "DROP TABLE IF EXISTS \"Preis \"\"Liste\"\"\"",
                            "CREATE TABLE artikel (nr INTEGER PRIMARY KEY, name VARCHAR(20))",
                            "CREATE TABLE \"Preis \"\"Liste\"\"\" (x INTEGER)",
                            "CREATE VIEW teuer AS SELECT * FROM artikel"})
      ASSERT_TRUE(connection.execute(sql)) << sql << ": " << connection.lastError();
  }
  Connection connection;
};

// A driver takes a connect string without a data source for a file name of
// its own: no name connects nowhere.
TEST_F(ConnectionTest, AnEmptyDataSourceNameIsRefused) {
  // A separate Connection is used so the fixture's stays open; names of only blanks are refused
  // too.
  Connection empty;
  for (const char* dsn : {"", "  "}) {
    EXPECT_FALSE(empty.open(dsn, "", "")) << "\"" << dsn << "\"";
    EXPECT_FALSE(empty.isOpen());
    EXPECT_NE(empty.lastError().find("no data source"), std::string::npos) << empty.lastError();
  }
}

TEST_F(ConnectionTest, FailedConnectionsNameTheSourceButNotThePassword) {
  Connection other;
  Status s = other.open("gibtsnicht", "meier", "Geheim!42");
  ASSERT_FALSE(s);
  EXPECT_FALSE(other.isOpen());
  EXPECT_NE(s.message().find("gibtsnicht"), std::string::npos);
  EXPECT_EQ(s.message().find("Geheim!42"), std::string::npos) << s.message();
  EXPECT_EQ(other.lastError(), s.message());

  // A data source name cannot smuggle in attributes of its own.
  std::string injected = std::string(testing::kDsn) + ";Database=" + testing::DataSource::instance().folder() + "/x.db";
  // The Database attribute appended to the name must not reach the driver, which the absence of
  // x.db below confirms.
  EXPECT_FALSE(other.open(injected, "", ""));
  EXPECT_FALSE(std::filesystem::exists(testing::DataSource::instance().folder() + "/x.db"));
}

// A user name and a password reach the driver as they are, each a value of
// its own, whatever characters they hold: none adds an attribute to the
// connection, which is the data source's own database.
TEST_F(ConnectionTest, LoginFieldsNeverBecomeAttributes) {
  const std::string other = testing::DataSource::instance().folder() + "/other.db";
  // The values hold ';', '}', braces and a DRIVER or Database attribute. With each one the
  // connection must still reach the fixture's database, which the table artikel shows, and
  // other.db must never come into being.
  const std::string values[] = {"meier", " x", "ab}c", "a;DRIVER=/tmp/x.so", "x;Database=" + other + ";y=",
                                "{x;Database=" + other + "}"};
  for (const std::string& value : values) {
    for (bool asPassword : {false, true}) {
      Connection login;
      ASSERT_TRUE(asPassword ? login.open(testing::kDsn, "", value) : login.open(testing::kDsn, value, ""))
          << value << ": " << login.lastError();
      auto tables = login.tables();
      ASSERT_TRUE(tables);
      EXPECT_NE(std::find(tables->begin(), tables->end(), "artikel"), tables->end()) << value;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(ConnectionTest, ConnectsByDriverPathWithoutADataSourceName) {
  Connection direct;
  // A driver path and the database file, without any data source name.
  std::string text = std::string("DRIVER=") + testing::kDriver + ";Database=" + testing::DataSource::instance().database();
  ASSERT_TRUE(direct.openWithString(text)) << direct.lastError();
  auto tables = direct.tables();
  ASSERT_TRUE(tables);
  EXPECT_NE(std::find(tables->begin(), tables->end(), "artikel"), tables->end());
}

TEST_F(ConnectionTest, KnowsItsDriver) {
  EXPECT_EQ(connection.driverName(), "sqlite3odbc.so");
  EXPECT_FALSE(connection.runsOnJetDriver());
  connection.close();
  // Once closed, the connection reports no driver.
  EXPECT_EQ(connection.driverName(), "");
}

TEST_F(ConnectionTest, ExecutesStatementsWithParameters) {
  long rows = 0;
  // The quote and the DROP inside the bound value are stored as data; artikel still exists at 337.
  ASSERT_TRUE(connection.execute("INSERT INTO artikel (nr, name) VALUES (?, ?)", {"1", "O'Brien; DROP TABLE artikel"}));
  // std::nullopt binds SQL NULL, which the update then finds by IS NULL, touching exactly one row.
  ASSERT_TRUE(connection.execute("INSERT INTO artikel (nr, name) VALUES (?, ?)", {"2", std::nullopt}));
  ASSERT_TRUE(connection.execute("UPDATE artikel SET name = ? WHERE name IS NULL", {"Müller"}, &rows));
  EXPECT_EQ(rows, 1);
  // A statement that matches no row still succeeds and reports 0 rows.
  ASSERT_TRUE(connection.execute("DELETE FROM artikel WHERE nr = ?", {"99"}, &rows));
  EXPECT_EQ(rows, 0);
  auto tables = connection.tables();
  ASSERT_TRUE(tables);
  EXPECT_NE(std::find(tables->begin(), tables->end(), "artikel"), tables->end());

  Status bad = connection.execute("SELEC * FROM artikel");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.message().find("syntax error"), std::string::npos) << bad.message();
  connection.close();
  // Any statement fails after close.
  EXPECT_FALSE(connection.execute("SELECT 1"));
}

// The table list shows tables alone; a name is found among every source
// the data source can read from, views too.
TEST_F(ConnectionTest, ListsTablesButNotViewsAndFindsSourcesIgnoringCase) {
  auto tables = connection.tables();
  ASSERT_TRUE(tables);
  std::sort(tables->begin(), tables->end());
  // The list is sorted by bytes, so 'P' comes before 'a'. The view teuer is absent, and the quoted
  // name comes back unquoted with its inner quotes kept.
  EXPECT_EQ(*tables, (std::vector<std::string>{"Preis \"Liste\"", "artikel"}));
  struct Case {
    const char* name;
    const char* found;  // nullptr: none
    bool isTable;
  } cases[] = {
      {"ARTIKEL", "artikel", true},
      {"teuer", "teuer", false},
      {"TEUER", "teuer", false},
      {"artikel; DROP TABLE artikel", nullptr, false},
      {"fehlt", nullptr, false},
  };
  for (const Case& c : cases) {
    auto found = connection.findSource(c.name);
    ASSERT_EQ(found.has_value(), c.found != nullptr) << c.name;
    if (!found) continue;
    EXPECT_EQ(found->name, c.found);
    EXPECT_EQ(found->isTable, c.isTable) << c.name;
  }
  // Inner quotes are doubled and the name is wrapped in quotes; an empty name has no quoted form.
  EXPECT_EQ(connection.quoteIdentifier("Preis \"Liste\""), "\"Preis \"\"Liste\"\"\"");
  EXPECT_EQ(connection.quoteIdentifier(""), std::nullopt);
}

}  // namespace
}  // namespace kav::odbc
