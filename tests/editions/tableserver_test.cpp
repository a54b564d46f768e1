// The built databases read through the table-access server, as the program
// reads them: every table opens by name, every column the program names
// answers, and the start-up queries find what start-up needs.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "automation/client.h"
#include "tests/editions/edition_db.h"
#include "tests/editions/expected_columns.h"

namespace kav::editiontest {
namespace {

class ThroughTableServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(manufacturerFolder().empty()); }
  void TearDown() override { server_.reset(); }

  // A handle on a table name (isSql 0) or an SQL text (isSql -1); 0 when it
  // does not open.
  int32_t open(const std::string& database, const std::string& source, int16_t isSql) {
    const int32_t h = server_.call("Anounce").toInt();
    if (!server_.call("Open", {h, database, source, "MDB", isSql}).toBool()) {
      release(h);
      return 0;
    }
    server_.call("MoveFirst", {h});
    return h;
  }
  void release(int32_t h) {
    server_.call("Close", {h});
    server_.call("DeleteHandle", {h});
  }
  std::string text(int32_t h, const char* field) { return server_.call("GetFieldChar", {h, field, true}).toString(); }
  // The first row's column of a query.
  std::string first(const std::string& database, const std::string& sql, const char* field) {
    const int32_t h = open(database, sql, -1);
    if (!h) return "<not opened>";
    std::string value = text(h, field);
    release(h);
    return value;
  }

  automation::AutoRef server_ = automation::CreateObject("KavNXDBSERVER");
  std::string dialogDb_ = manufacturerFolder() + "OL.mdb";
};

TEST_F(ThroughTableServer, EveryTableOpensAndAnswersForItsColumns) {
  for (const TableColumns& expected : expectedColumns()) {
    for (const std::string& path : pathsOf(expected.database)) {
      SCOPED_TRACE(path + ": " + expected.table);
      const int32_t h = open(path, expected.table, 0);
      ASSERT_NE(h, 0);
      for (const char* column : expected.columns)
        EXPECT_GE(server_.call("GetFieldInfo", {h, column}).toInt(), 0) << column;
      release(h);
    }
  }
}

TEST_F(ThroughTableServer, StartUpFindsWhatItNeeds) {
  EXPECT_EQ(first(programFolder() + "Hersteller.mdb", "SELECT * FROM Hersteller WHERE HerstellerID = 'OL'",
                  "HerstellerPath"),
            "\\OL");
  EXPECT_EQ(first(dialogDb_, "SELECT * FROM Framework", "PreisDatenbankPath"), "Preise");
  EXPECT_EQ(first(dialogDb_, "SELECT * FROM Dialog WHERE Action = 'Preise'", "Caption"), "Preisliste2026");
  EXPECT_EQ(first(dialogDb_, "SELECT * FROM Messageboxen ORDER BY ID", "Messagebox"),
            "Keine Programmparameter zum Starten der Herstellerapplikation vorhanden!");
  EXPECT_EQ(first(dialogDb_, "SELECT * FROM Grid WHERE DialogID = 40 ORDER BY ID", "GridFixedCols"), "1");
  // Rows of a dialog come in ControlType order without regard to case: the
  // frames first.
  EXPECT_EQ(first(dialogDb_, "SELECT * FROM Dialog WHERE DialogID = 20 ORDER BY ControlType", "ControlType"), "aFrame");
  const std::string prices = manufacturerFolder() + "Preise/Preisliste2026.mdb";
  EXPECT_EQ(first(prices, "SELECT * FROM Preise WHERE ID = 1", "Waehrung"), "EUR");
  EXPECT_EQ(first(prices, "SELECT * FROM Preise WHERE ProduktID = 1", "EuroKurs"), "1");
}

TEST_F(ThroughTableServer, OtherSpellingsOfAColumnAnswerToo) {
  int32_t h = open(dialogDb_, "Dialog", 0);
  ASSERT_NE(h, 0);
  EXPECT_GE(server_.call("GetFieldInfo", {h, "Spaltenname"}).toInt(), 0);
  bool refused = false;  // a column that is not there answers -1 or raises
  try {
    refused = server_.call("GetFieldInfo", {h, "Spaltennamen"}).toInt() == -1;
  } catch (const std::exception&) {
    refused = true;
  }
  EXPECT_TRUE(refused);
  release(h);
  h = open(manufacturerFolder() + "Preise/Preisliste2025.mdb", "Preise", 0);
  ASSERT_NE(h, 0);
  EXPECT_GE(server_.call("GetFieldInfo", {h, "EPreisInEuro"}).toInt(), 0);
  release(h);
}

}  // namespace
}  // namespace kav::editiontest
