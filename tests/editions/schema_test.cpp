// Every built database of the demo edition opens, every table reads, and
// every table holds the columns the program reads, spelled as it reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/base/textcase.h"
#include "tests/editions/edition_db.h"
#include "tests/editions/expected_columns.h"

namespace kav::editiontest {
namespace {

namespace fs = std::filesystem;

// The databases of the program folder, relative to it.
std::vector<std::string> databases() {
  // The two databases directly in the program folder are always listed; the dialog database and
  // the price databases join them only when the manufacturer folder is found, so an empty folder
  // yields just these two.
  std::vector<std::string> paths = {"Hersteller.mdb", "Bearbeiter.mdb"};
  const std::string folder = manufacturerFolder();
  if (folder.empty()) return paths;
  // Each path is made relative to programFolder() because callers join programFolder() to it again
  // when they open the database.
  paths.push_back(fs::relative(folder + "OL.mdb", programFolder()).string());
  for (const std::string& prices : priceDatabases())
    paths.push_back(fs::relative(prices, programFolder()).string());
  return paths;
}

TEST(EditionSchema, EveryTableOfEveryDatabaseOpens) {
  // Both folders are asserted first so that a missing setting fails with its own message rather
  // than with a short or empty loop.
  ASSERT_FALSE(programFolder().empty()) << "KAV_PROGRAM_DIR is not set";
  ASSERT_FALSE(manufacturerFolder().empty()) << "manufacturer folder of OL not found";
  for (const std::string& path : databases()) {
    SCOPED_TRACE(path);
    Db db(programFolder() + path);
    ASSERT_TRUE(db.isOpen()) << db.error();
    const auto tables = db.tables();
    EXPECT_FALSE(tables.empty());
    for (const std::string& table : tables) {
      // The rows read are discarded; reading every row only exercises the whole table, and only
      // the error text left after the read is checked.
      db.rows("SELECT * FROM [" + table + "]");
      EXPECT_EQ(db.error(), "") << table;
    }
  }
}

TEST(EditionSchema, DeclaredTypesFollowTheAccessConvention) {
  static const std::regex kType(
      "BIT|TINYINT|SMALLINT|INTEGER|CURRENCY|FLOAT|DOUBLE|DATETIME|LONGTEXT|BLOB|VARCHAR(\\([0-9]+\\))?");
  for (const std::string& path : databases()) {
    Db db(programFolder() + path);
    for (const std::string& table : db.tables()) {
      for (const Column& column : db.columns(table)) {
        EXPECT_TRUE(std::regex_match(column.declaredType, kType))
            << path << ": " << table << "." << column.name << " is " << column.declaredType;
        if (column.declaredType == "BIT") {
          // Booleans are stored as -1 and 0, as Jet stores them.
          const auto bad = db.rows("SELECT COUNT(*) AS n FROM [" + table + "] WHERE [" + column.name +
                                   "] NOT IN (-1, 0)");
          // COUNT(*) yields exactly one row, and its count is compared as the text "0".
          ASSERT_EQ(bad.size(), 1u);
          EXPECT_EQ(bad[0].at("n"), "0") << path << ": " << table << "." << column.name;
        }
      }
    }
  }
}

TEST(EditionSchema, TablesHoldTheColumnsTheProgramReads) {
  for (const TableColumns& expected : expectedColumns()) {
    // pathsOf gives full paths, unlike databases(), so the database is opened without prefixing
    // the program folder.
    for (const std::string& path : pathsOf(expected.database)) {
      SCOPED_TRACE(path + ": " + expected.table);
      Db db(path);
      ASSERT_TRUE(db.isOpen()) << db.error();
      std::set<std::string> names;
      for (const Column& column : db.columns(expected.table)) names.insert(column.name);
      // An empty set of column names is taken to mean the table itself is absent.
      ASSERT_FALSE(names.empty()) << "table missing";
      for (const char* column : expected.columns) EXPECT_TRUE(names.count(column)) << column;
    }
  }
}

TEST(EditionSchema, TextCatalogueColumnsOfTheListWindowsExist) {
  Db db(manufacturerFolder() + "OL.mdb");
  std::set<std::string> names;
  for (const Column& column : db.columns("DruckATexte")) names.insert(column.name);
  // Each pair is a column prefix and how many numbered columns follow it from 1;
  // {"Zusatztext_Detail", 1}, for example, requires only Zusatztext_Detail1.
  const std::vector<std::pair<std::string, int>> families = {
      {"Zusatztext_Ausschreibung", 15}, {"Zusatztext_Kalkulation", 5},  {"Zusatztext_Material", 8},
      {"Zusatztext_Detail", 1},         {"Zusatztext_Preise", 18},      {"Zusatztext_Mengeneinheit", 6}};
  for (const auto& [prefix, count] : families)
    for (int i = 1; i <= count; ++i) EXPECT_TRUE(names.count(prefix + std::to_string(i))) << prefix << i;
  // The catalogue texts are taken from row 1, which is also wall type 1.
  const auto row1 = db.rows("SELECT * FROM DruckATexte WHERE ID = 1");
  ASSERT_EQ(row1.size(), 1u);
  EXPECT_EQ(row1[0].at("WandID"), "1");
  for (const auto& [name, value] : row1[0]) {
    // rfind(prefix, 0) == 0 looks for the prefix only at position 0, so it is a starts-with test.
    const bool catalogue = name.rfind("Zusatztext_", 0) == 0 || name.rfind("Dialogtitel_", 0) == 0 ||
                           name.rfind("SeitenText", 0) == 0;
    if (catalogue) {
      EXPECT_FALSE(value.empty()) << name;
    }
  }
}

// Readers that spell a column otherwise than its definition find it only
// because names are matched without regard to case.
TEST(EditionSchema, OtherSpellingsOfAColumnFindTheSameColumn) {
  struct Alias {
    const char* database;
    const char* table;
    const char* spelling;
  };
  // Each spelling must match exactly one column of its table without regard to case, and must then
  // work as written in a query.
  const Alias aliases[] = {{"OL", "Dialog", "Spaltenname"}, {"Preise", "Preise", "EPreisInEuro"}};
  for (const Alias& alias : aliases) {
    for (const std::string& path : pathsOf(alias.database)) {
      Db db(path);
      int matches = 0;
      for (const Column& column : db.columns(alias.table))
        if (equalsIgnoringCase(column.name, alias.spelling)) ++matches;
      EXPECT_EQ(matches, 1) << path << ": " << alias.table << "." << alias.spelling;
      // The spelling goes unquoted into the SQL, so the database engine itself has to resolve it
      // to the column.
      db.rows(std::string("SELECT ") + alias.spelling + " FROM " + alias.table);
      EXPECT_EQ(db.error(), "");
    }
  }
}

}  // namespace
}  // namespace kav::editiontest
