// ODBC sources through the full build, on SQLite data sources named in an
// odbc.ini that the test writes itself.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "automation/hresult.h"
#include "platform/base/lock_wait.h"
#include "platform/ui/recording_ui.h"
#include "tests/tableserver/builds.h"
#include "tests/tableserver/fixture.h"
#include "tests/tableserver/odbc_fixture.h"

namespace kav::tableserver::testing {
namespace {

using automation::Variant;

// Each test starts from fresh kavts1 and kavts2 databases and one handle, h_, on whose kavts1
// connection SetUp builds table Teile and view Sicht; tests reach the server through call() for h_
// or server_ directly for other handles.
class OdbcServerTest : public ::testing::Test {
 protected:
  // ui_ is declared before ui_scope_, so it is built first and the scope can install it; swapping
  // the two fields would hand the scope an unbuilt object.
  OdbcServerTest() : ui_scope_(ui_) {
    // The data sources must exist before any ODBC call of the process, so they are set up before
    // the database files are touched.
    DataSources::instance();
    // Removing the files of kavts1 and kavts2 leaves nothing from an earlier test: no table, no
    // row, no content written into kavts2 by RefusalsNameTheirCause.
    for (int n : {1, 2}) std::filesystem::remove(DataSources::instance().database(n));
  }
  void SetUp() override {
    // Every later call() prepends this handle, so it must be set before SetUp's statements and
    // before any test body.
    h_ = server_.call("Anounce").toInt();
    // The fixture's data goes in through the server's own ExecuteSQL. Row 1 fills every column,
    // row 2 leaves Seit, Notiz and Bild NULL, and the view is what AViewOpensByName opens and what
    // the table selection must leave out.
    for (const char* sql :
         {"CREATE TABLE Teile (Nr INTEGER PRIMARY KEY, Kurz SMALLINT, Name VARCHAR(20), Preis DOUBLE, "
          "Seit TIMESTAMP, Notiz TEXT, Gross BIGINT, Bild BLOB)",
          "INSERT INTO Teile VALUES (1, 3, 'Schraube', 0.25, '2026-12-31 14:30:00', 'erste', 7, x'41')",
          "INSERT INTO Teile VALUES (2, 4, 'Mutter', 0.1, NULL, NULL, 8, NULL)",
          "CREATE VIEW Sicht AS SELECT Name FROM Teile"})
      ASSERT_TRUE(execute(h_, "kavts1", sql)) << sql;
  }
  // A test that switched the process-wide connection on would otherwise hand it to the next;
  // dropping server_ afterwards releases the last reference.
  void TearDown() override {
    server_.call("GlobalServer4ODBC", {false});
    server_.reset();
  }

  // Runs one statement with an empty user and password; the result is the answer's truth, not a
  // raised error.
  bool execute(int h, const char* dsn, const std::string& sql) {
    return server_.call("ExecuteSQL", {h, dsn, "", "", sql}).toBool();
  }
  // Arguments in the order OpenODBC takes them: handle, data source, user, password, two flags
  // left false, the source and whether it is a statement. tryCall keeps the error code and
  // description for the caller.
  automation::CallResult openOdbc(int h, const char* dsn, const std::string& source, bool sql = false,
                                  const char* password = "") {
    return server_.tryCall("OpenODBC", {h, dsn, "", password, false, false, source, sql});
  }
  // args is taken by value, so inserting the handle in front never touches the caller's list.
  Variant call(const char* member, std::vector<Variant> args = {}) {
    args.insert(args.begin(), Variant(h_));
    return server_.call(member, std::move(args));
  }
  std::string text(const char* field) { return call("GetFieldChar", {field, true}).toString(); }
  // Reads the names straight from the database file through dao, past the server, so a test sees
  // what was really written, in the order of Nr; a value that fails to read is left out.
  std::vector<std::string> storedNames(int n) {
    std::vector<std::string> names;
    dao::Database db;
    EXPECT_TRUE(db.open(DataSources::instance().database(n)));
    std::unique_ptr<dao::Recordset> rs;
    EXPECT_TRUE(dao::Recordset::open(db, "SELECT Name FROM Teile ORDER BY Nr", true, &rs));
    dao::Value v;
    // A failing moveFirst or moveNext ends the loop as eof does.
    for (bool ok = static_cast<bool>(rs->moveFirst()); ok && !rs->eof(); ok = static_cast<bool>(rs->moveNext()))
      if (rs->value(0, &v)) names.push_back(v.text);
    return names;
  }

  ui::RecordingUi ui_;
  ui::ScopedHostUi ui_scope_;
  // h_ stays 0 until SetUp announces the handle.
  automation::AutoRef server_ = automation::CreateObject("dalvex");
  int h_ = 0;
};

// The source carries spaces around the name and still opens Teile. Each case gives a column's
// GetFieldInfo code, its type letter and its text: Preis prints six decimals, Seit prints
// day.month.year with the time, and the BLOB column Bild has code 0, no letter and an empty text.
TEST_F(OdbcServerTest, OpensATableWithItsTypeCodes) {
  automation::CallResult r = openOdbc(h_, "kavts1", " Teile ");
  ASSERT_TRUE(r.ok()) << r.description;
  ASSERT_TRUE(r.value.toBool());
  struct Case {
    const char* field;
    int info;
    char letter;
    const char* text;
  } cases[] = {
      {"Nr", 4, 'L', "1"},          {"Kurz", 4, 'I', "3"},
      {"Name", 1, 'C', "Schraube"}, {"Preis", 2, 'N', "0.250000"},
      {"Seit", 1, 'D', "31.12.2026 14:30:00"}, {"Notiz", 1, 'M', "erste"},
      {"Gross", 4, 'L', "7"}, {"Bild", 0, 0, ""},
  };
  // Eight fields, one for each column of Teile, Bild included.
  ASSERT_EQ(call("GetTupelCount").toInt(), 8);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(call("GetFieldInfo", {c.field}).toInt(), c.info) << c.field;
    // GetTupel answers with the address of a field's record; byte 16 of it holds the field's type
    // letter.
    const auto* record =
        reinterpret_cast<const unsigned char*>(call("GetTupel", {static_cast<int16_t>(i)}).addressValue());
    EXPECT_EQ(record[16], c.letter) << c.field;
    EXPECT_EQ(text(c.field), c.text) << c.field;
  }
  EXPECT_EQ(call("GetFieldInt", {"Kurz"}).toInt(), 3);
  EXPECT_DOUBLE_EQ(call("GetFieldDouble", {"Preis"}).toDouble(), 0.25);
  // GetRecordCount counts both rows of Teile.
  EXPECT_EQ(call("GetRecordCount", {true}).toInt(), 2);
  EXPECT_TRUE(call("MoveNext").toBool());
  EXPECT_EQ(text("Name"), "Mutter");
  EXPECT_EQ(text("Notiz"), "") << "NULL";
  // MoveNext past the last row answers false and leaves the position where it was.
  EXPECT_FALSE(call("MoveNext").toBool());
  EXPECT_EQ(text("Name"), "Mutter") << "stays on the last row";
  // MoveTo counts rows from 1: position 1 is the row with Nr 1.
  EXPECT_TRUE(call("MoveTo", {1}).toBool());
  EXPECT_EQ(text("Name"), "Schraube");

  // Opening again on the same handle replaces its source, here with a statement (sql true).
  r = openOdbc(h_, "kavts1", "SELECT Name FROM Teile WHERE Nr = 2", true);
  ASSERT_TRUE(r.value.toBool()) << r.description;
  EXPECT_EQ(text("Name"), "Mutter");
  // The whole text is taken as one table name, which does not exist, so the open raises; nothing
  // is run, and Teile keeps its two rows.
  EXPECT_EQ(openOdbc(h_, "kavts1", "Teile; DROP TABLE Teile").code, automation::DISP_E_EXCEPTION)
      << "no such table";
  // After the failed open the handle has no fields left.
  EXPECT_EQ(call("GetTupelCount").toInt(), 0);
  EXPECT_EQ(storedNames(1).size(), 2u);
}

TEST_F(OdbcServerTest, AddNewEditUpdateAndDeleteChangeTheTable) {
  ASSERT_TRUE(openOdbc(h_, "kavts1", "Teile").value.toBool());
  ASSERT_TRUE(call("AddNew").toBool());
  EXPECT_TRUE(call("SetFieldInt", {"Nr", 3}).toBool());
  EXPECT_TRUE(call("SetFieldChar", {"Name", "Scheibe"}).toBool());
  EXPECT_TRUE(call("SetFieldDouble", {"Preis", 0.05}).toBool());
  // Bild has no type letter, so the setter refuses it, yet the rest of the new row is still
  // written by Update.
  EXPECT_FALSE(call("SetFieldInt", {"Bild", 1}).toBool()) << "a column without a type letter";
  EXPECT_TRUE(call("Update").toBool());
  // The new row follows the two of SetUp.
  EXPECT_EQ(storedNames(1), (std::vector<std::string>{"Schraube", "Mutter", "Scheibe"}));

  ASSERT_TRUE(call("MoveFirst").toBool());
  ASSERT_TRUE(call("Edit").toBool());
  EXPECT_TRUE(call("SetFieldChar", {"Name", "Schraube M4"}).toBool());
  EXPECT_TRUE(call("Update").toBool());
  EXPECT_EQ(storedNames(1)[0], "Schraube M4");
  // Only Name was set during the edit; Notiz keeps its stored value.
  EXPECT_EQ(readBack(DataSources::instance().database(1), "SELECT Notiz FROM Teile WHERE Nr = 1").text, "erste")
      << "untouched columns stay";

  ASSERT_TRUE(call("MoveFirst").toBool());
  EXPECT_TRUE(call("Delete").toBool());
  // After Delete the handle stands on the row that followed the deleted one.
  EXPECT_EQ(text("Name"), "Mutter") << "on to the next row";
  EXPECT_EQ(storedNames(1), (std::vector<std::string>{"Mutter", "Scheibe"}));
}

// A date set from a text that is no date would be left out of the row:
// Update writes nothing of it, and the edit stays.
TEST_F(OdbcServerTest, ADateThatIsNoDateWritesNothingOfTheRow) {
  ASSERT_TRUE(openOdbc(h_, "kavts1", "Teile").value.toBool());
  ASSERT_TRUE(call("Edit").toBool());
  EXPECT_TRUE(call("SetFieldChar", {"Name", "Schraube M4"}).toBool());
  // 31.02.2026 is no date; the setter still accepts the text, and only Update refuses.
  EXPECT_TRUE(call("SetFieldChar", {"Seit", "31.02.2026"}).toBool());
  EXPECT_FALSE(call("Update").toBool());
  EXPECT_EQ(storedNames(1)[0], "Schraube");
  // A real date in place of the bad one lets Update write the whole pending edit, the Name set
  // before included.
  EXPECT_TRUE(call("SetFieldChar", {"Seit", "28.02.2026"}).toBool());
  EXPECT_TRUE(call("Update").toBool()) << "the edit stayed";
  EXPECT_EQ(storedNames(1)[0], "Schraube M4");
}

TEST_F(OdbcServerTest, AnEmptySourceShowsTheTables) {
  // The queued pick answers the table selection with its first item.
  ui_.queuePick(0);
  automation::CallResult r = openOdbc(h_, "kavts1", "");
  ASSERT_TRUE(r.value.toBool()) << r.description;
  ASSERT_EQ(ui_.events().size(), 1u);
  EXPECT_EQ(ui_.events()[0].pick.title, "Tabellenauswahl");
  // Only tables are offered: the view Sicht is missing from the list.
  EXPECT_EQ(ui_.events()[0].pick.items, (std::vector<std::string>{"Teile"})) << "no views";
  EXPECT_EQ(text("Name"), "Schraube");
  // No pick queued as an answer cancels the selection, and the open answers false.
  ui_.queuePick(std::nullopt);
  EXPECT_FALSE(openOdbc(h_, "kavts1", "").value.toBool()) << "cancelled";
}

TEST_F(OdbcServerTest, ExecuteSqlRunsAStatement) {
  EXPECT_TRUE(execute(h_, "kavts1", "CREATE TABLE Neu (A INTEGER, B VARCHAR(5))"));
  ASSERT_TRUE(openOdbc(h_, "kavts1", "Neu").value.toBool());
  // The new table has no rows, so MoveFirst fails and the count is 0.
  EXPECT_FALSE(call("MoveFirst").toBool()) << "empty";
  EXPECT_EQ(call("GetRecordCount", {false}).toInt(), 0);
  // A statement the driver rejects raises DISP_E_EXCEPTION, while an unknown data source just
  // answers false.
  automation::CallResult bad = server_.tryCall("ExecuteSQL", {h_, "kavts1", "", "", "CREATE TABEL x (a)"});
  EXPECT_EQ(bad.code, automation::DISP_E_EXCEPTION);
  EXPECT_FALSE(execute(h_, "unbekannt", "SELECT 1")) << "an unknown data source";
  EXPECT_TRUE(ui_.events().empty()) << "without a message";
}

TEST_F(OdbcServerTest, AFailedConnectionHidesThePassword) {
  // OpenODBC on an unknown data source answers false and shows one message.
  EXPECT_FALSE(openOdbc(h_, "unbekannt", "Teile", false, "geheim").value.toBool());
  ASSERT_EQ(ui_.events().size(), 1u);
  const std::string& shown = ui_.events()[0].message.text;
  // The message names the connection by DSN, but the password given never appears in it.
  EXPECT_NE(shown.find("DSN=unbekannt"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("geheim"), std::string::npos) << shown;
}

// On the shared connection a temporary table, and a table of a database
// attached to it, open by name as SELECT * FROM them reads them.
TEST_F(OdbcServerTest, TemporaryAndAttachedTablesOpenByName) {
  TempFolder folder;
  const std::string other = folder.file("anbau.sqlite");
  createDatabase(other, "CREATE TABLE Anbau (Nr INTEGER, Name VARCHAR(10)); INSERT INTO Anbau VALUES (7, 'Erker');");
  // A TEMP table and an ATTACH live on one SQLite connection, so both reach the later opens only
  // because every handle now shares that connection.
  server_.call("GlobalServer4ODBC", {true});
  ASSERT_TRUE(execute(h_, "kavts1", "CREATE TEMP TABLE Merk (Nr INTEGER, Name VARCHAR(10))"));
  ASSERT_TRUE(execute(h_, "kavts1", "INSERT INTO Merk VALUES (1, 'Notiz')"));
  ASSERT_TRUE(execute(h_, "kavts1", "ATTACH DATABASE '" + other + "' AS anbau"));
  // Each table is opened once by a statement and once by its name; both roads must find the same
  // one row.
  for (const auto& [table, name] : {std::pair{"Merk", "Notiz"}, std::pair{"Anbau", "Erker"}}) {
    SCOPED_TRACE(table);
    ASSERT_TRUE(openOdbc(h_, "kavts1", std::string("SELECT * FROM ") + table, true).value.toBool());
    EXPECT_EQ(text("Name"), name);
    automation::CallResult r = openOdbc(h_, "kavts1", table);
    ASSERT_TRUE(r.ok()) << r.description;
    EXPECT_TRUE(r.value.toBool());
    EXPECT_EQ(text("Name"), name);
    EXPECT_EQ(call("GetRecordCount", {false}).toInt(), 1);
  }
}

// A column the table computes is read, never written: a new record takes
// the columns it is made of.
TEST_F(OdbcServerTest, AColumnTheTableComputesIsNeverWritten) {
  // c is a generated column; the table computes it from a and b.
  ASSERT_TRUE(execute(h_, "kavts1", "CREATE TABLE G (a INT, b INT, c INT GENERATED ALWAYS AS (a + b))"));
  ASSERT_TRUE(openOdbc(h_, "kavts1", "G").value.toBool());
  ASSERT_TRUE(call("AddNew").toBool());
  ASSERT_TRUE(call("SetFieldInt", {"a", 5}).toBool());
  ASSERT_TRUE(call("SetFieldInt", {"b", 6}).toBool());
  // The setter accepts a value for c, but Update writes only a and b.
  ASSERT_TRUE(call("SetFieldInt", {"c", 99}).toBool());
  EXPECT_TRUE(call("Update").toBool());
  ASSERT_TRUE(call("MoveLast").toBool());
  // The computed 5 + 6 is read back, not the 99 that was set.
  EXPECT_EQ(text("c"), "11");
  EXPECT_EQ(readAll(DataSources::instance().database(1), "SELECT a || '+' || b || '=' || c FROM G"),
            std::vector<std::string>{"5+6=11"});
  EXPECT_TRUE(ui_.events().empty());
}

// A password is hidden where it stands as the password, and nowhere else:
// with the password "e", a taken key is still told in its German sentence,
// and the driver's words of a failed statement keep their letters.
TEST_F(OdbcServerTest, APasswordLeavesTheDriversWordsAsTheyAre) {
  // With "e" as the password, hiding it must never touch the letter e in other words.
  ASSERT_TRUE(openOdbc(h_, "kavts1", "Teile", false, "e").value.toBool());
  ASSERT_TRUE(call("AddNew").toBool());
  ASSERT_TRUE(call("SetFieldInt", {"Nr", 1}).toBool());
  ASSERT_TRUE(call("SetFieldChar", {"Name", "Scheibe"}).toBool());
  // Nr 1 is already taken, so the insert fails; the message names the field, then the data source
  // after a line break.
  EXPECT_FALSE(call("Update").toBool());
  ASSERT_EQ(ui_.messageTexts().size(), 1u);
  EXPECT_EQ(ui_.messageTexts()[0],
            "Der Datensatz wurde nicht gespeichert: ein anderer Datensatz hat schon denselben Wert im Feld Nr.\nkavts1");
  // The driver's own description of a failed statement keeps all its letters, e included.
  automation::CallResult bad = server_.tryCall("ExecuteSQL", {h_, "kavts1", "", "e", "SELECT * FROM fehlende"});
  EXPECT_EQ(bad.code, automation::DISP_E_EXCEPTION);
  EXPECT_NE(bad.description.find("no such table: fehlende"), std::string::npos) << bad.description;
}

// No data source name: a connection failure (there is no one to ask for
// it), and no file appears in the working folder, whatever the road.
TEST_F(OdbcServerTest, AnEmptyDataSourceNameConnectsNowhere) {
  TempFolder work;
  const std::filesystem::path before = std::filesystem::current_path();
  // The test works in an empty folder, so any file an empty data source name created would show up
  // there; EXPECT rather than ASSERT in the loop keeps the restore at the end reachable.
  std::filesystem::current_path(work.path());
  struct Case {
    const char* road;
    bool shared;
    bool open;  // OpenODBC, else ExecuteSQL
    size_t messages;
  } cases[] = {
      {"OpenODBC", false, true, 1},
      {"ExecuteSQL", false, false, 0},
      {"ExecuteSQL on the shared connection", true, false, 0},
      {"OpenODBC on the shared connection", true, true, 1},
  };
  // Per road: both roads answer false without raising, but only OpenODBC shows a message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    ui_.clear();
    server_.call("GlobalServer4ODBC", {c.shared});
    automation::CallResult r =
        c.open ? openOdbc(h_, "", "Verloren")
               : server_.tryCall("ExecuteSQL", {h_, "", "", "", "CREATE TABLE Verloren (a INTEGER)"});
    EXPECT_TRUE(r.ok()) << r.description;
    EXPECT_FALSE(r.value.toBool());
    EXPECT_EQ(ui_.messageTexts().size(), c.messages);
    EXPECT_TRUE(std::filesystem::is_empty(work.path())) << "no file in the working folder";
  }
  std::filesystem::current_path(before);
}

// A login's fields never choose the database nor load code, on every road
// (OpenODBC, ExecuteSQL, each on the handle's own and on the shared
// connection): a data source name that carries attributes is no data source
// (the answers of a failed connection), a user name or a password that
// carries them connects to the data source's own database. No other file
// appears, and no library is loaded.
TEST_F(OdbcServerTest, ALoginsFieldsAreNeverAttributesOfTheConnection) {
  TempFolder folder;
  // The marker library in load_marker.cpp creates the file KAV_LOAD_MARKER names as soon as it is
  // loaded, so an existing marker means a library was loaded.
  const std::string other = folder.file("other.db"), marker = folder.file("geladen");
  setenv("KAV_LOAD_MARKER", marker.c_str(), 1);
  // Each value hides a connection attribute after a semicolon: one points at another database
  // file, one at a library to load.
  const std::string carried[] = {"x;Database=" + other + ";y=",
                                 std::string("x;LoadExt=") + KAV_LOAD_MARKER_LIBRARY + ";y="};
  enum Field { DataSource, User, Password };
  // Counts cases so each ExecuteSQL creates a new table, Neu1 to Neu24 over the 2 values, 3
  // fields, 2 connections and 2 roads; a repeated name would fail CREATE TABLE.
  int tables = 0;
  for (const std::string& value : carried) {
    for (Field field : {DataSource, User, Password}) {
      for (bool shared : {false, true}) {
        for (bool open : {true, false}) {
          SCOPED_TRACE(value + (field == DataSource ? " as data source" : field == User ? " as user" : " as password") +
                       (shared ? ", shared" : "") + (open ? ", OpenODBC" : ", ExecuteSQL"));
          ui_.clear();
          server_.call("GlobalServer4ODBC", {shared});
          const int h = server_.call("Anounce").toInt();
          const std::string dsn = field == DataSource ? value : "kavts1";
          const std::string user = field == User ? value : "", password = field == Password ? value : "";
          const std::string table = "Neu" + std::to_string(++tables);
          automation::CallResult r =
              open ? server_.tryCall("OpenODBC", {h, dsn, user, password, false, false, "Teile", false})
                   : server_.tryCall("ExecuteSQL", {h, dsn, user, password, "CREATE TABLE " + table + " (a INTEGER)"});
          ASSERT_TRUE(r.ok()) << r.description;
          // Only a value given as the data source name keeps the connection from happening; as
          // user or password it is ignored and kavts1 connects.
          const bool connects = field != DataSource;
          EXPECT_EQ(r.value.toBool(), connects);
          // A failed OpenODBC shows one message; a failed ExecuteSQL and every success show none.
          EXPECT_EQ(ui_.messageTexts().size(), open && !connects ? 1u : 0u);
          if (connects && open) {
            EXPECT_EQ(server_.call("GetFieldChar", {h, "Name", true}).toString(), "Schraube");
          } else if (connects) {
            const std::string made = "SELECT name FROM sqlite_master WHERE name = '" + table + "'";
            // The table created through a login carrying attributes lands in kavts1's own database
            // file.
            EXPECT_EQ(readAll(DataSources::instance().database(1), made).size(), 1u) << "in its own database";
          }
          EXPECT_FALSE(std::filesystem::exists(other)) << "no other database";
          EXPECT_FALSE(std::filesystem::exists(marker)) << "no library loaded";
          server_.call("DeleteHandle", {h});
          // The shared connection ends with the last reference to the server.
          server_.reset();
          server_ = automation::CreateObject("dalvex");
        }
      }
    }
  }
  unsetenv("KAV_LOAD_MARKER");
}

// Small answers: a row that another handle deleted is said to be gone (the
// Delete answers False); a data source whose file is no database names that
// cause.
TEST_F(OdbcServerTest, RefusalsNameTheirCause) {
  // Two handles on the same row: other deletes row 1 from under h_.
  const int other = server_.call("Anounce").toInt();
  ASSERT_TRUE(openOdbc(h_, "kavts1", "Teile").value.toBool());
  ASSERT_TRUE(openOdbc(other, "kavts1", "Teile").value.toBool());
  ASSERT_TRUE(server_.call("Delete", {other}).toBool());
  ui_.clear();
  // tryCall shows that the refusal is an answer of false, not a raised error.
  automation::CallResult gone = server_.tryCall("Delete", {h_});
  EXPECT_TRUE(gone.ok()) << gone.description;
  EXPECT_FALSE(gone.value.toBool());
  ASSERT_EQ(ui_.messageTexts().size(), 1u);
  EXPECT_EQ(ui_.messageTexts()[0].rfind("Der Datensatz wurde nicht gelöscht: ein anderer Benutzer hat ihn gelöscht.", 0),
            0u)
      << ui_.messageTexts()[0];
  EXPECT_EQ(storedNames(1), (std::vector<std::string>{"Mutter"}));

  // 4096 bytes of 'x' make the kavts2 file something SQLite cannot read as a database.
  std::ofstream(DataSources::instance().database(2)) << std::string(4096, 'x');
  automation::CallResult bad = openOdbc(other, "kavts2", "Teile");
  EXPECT_EQ(bad.code, automation::DISP_E_EXCEPTION);
  EXPECT_NE(bad.description.find("not a database"), std::string::npos) << bad.description;
}

// A view opens by name as a table does (the catalogue's check accepts it);
// the table selection still lists tables alone.
// Another user holds the database locked: a write through ODBC waits for
// the lock as long as on every back end (not the SQLite driver's own
// 100 s, twice), then the user is told, and the edit stays.
TEST_F(OdbcServerTest, AnotherUsersLockIsWaitedForAsOnEveryBackEnd) {
  ASSERT_TRUE(openOdbc(h_, "kavts1", "Teile").value.toBool());
  dao::Database other;
  // A second connection straight to the file takes the write lock with BEGIN IMMEDIATE and holds
  // it, its update pending.
  ASSERT_TRUE(other.open(DataSources::instance().database(1)));
  ASSERT_TRUE(other.execute("BEGIN IMMEDIATE; UPDATE Teile SET Kurz = 9 WHERE Nr = 2"));
  struct Case {
    const char* member;
    const char* told;
  } cases[] = {{"Update", "Der Datensatz wurde nicht gespeichert: die Datenbank ist von einem anderen Benutzer gesperrt."},
               {"Delete", "Der Datensatz wurde nicht gelöscht: die Datenbank ist von einem anderen Benutzer gesperrt."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    ui_.clear();
    // Edit and SetFieldChar run again for Delete too; the name set stays pending through both
    // refusals.
    ASSERT_TRUE(call("Edit").toBool());
    ASSERT_TRUE(call("SetFieldChar", {"Name", "Bolzen"}).toBool());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(call(c.member).toBool());
    const auto waited = std::chrono::steady_clock::now() - started;
    // The bound is three times the server's own lock wait, in whole seconds by integer division;
    // waiting out the driver's own long timeout would exceed it.
    EXPECT_LT(waited, std::chrono::seconds(3 * kLockWaitMilliseconds / 1000)) << "the one wait, not the driver's";
    ASSERT_EQ(ui_.messageTexts().size(), 1u);
    EXPECT_EQ(ui_.messageTexts()[0].rfind(c.told, 0), 0u) << ui_.messageTexts()[0];
  }
  // ROLLBACK releases the lock and drops the other connection's update, so Kurz of row 2 stays and
  // the pending edit can now be written.
  ASSERT_TRUE(other.execute("ROLLBACK"));
  EXPECT_TRUE(call("Update").toBool()) << "the edit stayed";
  EXPECT_EQ(storedNames(1), (std::vector<std::string>{"Bolzen", "Mutter"}));
}

TEST_F(OdbcServerTest, AViewOpensByName) {
  automation::CallResult r = openOdbc(h_, "kavts1", "Sicht");
  ASSERT_TRUE(r.ok()) << r.description;
  ASSERT_TRUE(r.value.toBool());
  EXPECT_EQ(text("Name"), "Schraube");
  // A view counts its rows as a table does: both rows of Teile.
  EXPECT_EQ(call("GetRecordCount", {false}).toInt(), 2);
  EXPECT_EQ(openOdbc(h_, "kavts1", "Fehlt").code, automation::DISP_E_EXCEPTION) << "no such table or view";
}

TEST_F(OdbcServerTest, GlobalServer4OdbcSharesOneConnection) {
  ASSERT_TRUE(execute(h_, "kavts2", "CREATE TABLE Teile (Nr INTEGER, Name VARCHAR(20))"));
  ASSERT_TRUE(execute(h_, "kavts2", "INSERT INTO Teile VALUES (1, 'Zweite Quelle')"));
  // With the process-wide connection on, the data source first connected serves every handle.
  EXPECT_TRUE(server_.call("GlobalServer4ODBC", {true}).toBool());
  int other = server_.call("Anounce").toInt();
  ASSERT_TRUE(openOdbc(h_, "kavts1", "Teile").value.toBool());
  ASSERT_TRUE(openOdbc(other, "kavts2", "Teile").value.toBool());
  // other named kavts2 but reads Teile of kavts1 over the shared connection.
  EXPECT_EQ(server_.call("GetFieldChar", {other, "Name", true}).toString(), "Schraube")
      << "both handles read from the first data source";

  EXPECT_TRUE(server_.call("GlobalServer4ODBC", {false}).toBool());
  // Switched off, a new open connects to kavts2 on its own, while h_ keeps the process-wide
  // connection it already had.
  ASSERT_TRUE(openOdbc(other, "kavts2", "Teile").value.toBool());
  EXPECT_EQ(server_.call("GetFieldChar", {other, "Name", true}).toString(), "Zweite Quelle");
  EXPECT_EQ(text("Name"), "Schraube") << "the process-wide connection stays open";
  server_.call("DeleteHandle", {other});

  server_.reset();
  server_ = automation::CreateObject("dalvex");
  // A new server after the last reference was dropped; the same handle number now finds no
  // connection, and no row.
  EXPECT_FALSE(call("MoveFirst").toBool()) << "the last reference closed the process-wide connection";
  EXPECT_EQ(text("Name"), "");
}

// A whole table on the process-wide connection, by name or by a client's
// statement, whatever a client's own statements left it holding (a
// transaction of its own, which the writes join, unordered selects read in
// reverse): each row is written where it was read, for a row's identity is
// fixed with the row read, never by the order in which a statement happens
// to read them, and a new record is added.
TEST_F(OdbcServerTest, ATableByNameIsWrittenWhereItWasReadWhateverTheSharedConnectionHolds) {
  struct Holding {
    const char* name;
    const char* before;
    const char* after;
  } holdings[] = {
      {"a transaction of the client's own", "BEGIN", "COMMIT"},
      {"unordered selects read in reverse", "PRAGMA reverse_unordered_selects = 1",
       "PRAGMA reverse_unordered_selects = 0"},
  };
  struct Source {
    const char* text;
    bool isSql;
  } sources[] = {{"Lose", false}, {"SELECT * FROM Lose", true}, {"SELECT * FROM Lose -- jede Zeile", true}};
  const std::vector<std::pair<std::string, int>> rows = {{"eins", 1}, {"zwei", 2}, {"drei", 3}};
  for (const Holding& c : holdings)
    for (const Source& source : sources) {
      SCOPED_TRACE(std::string(c.name) + ", " + source.text);
      ui_.clear();
      ASSERT_TRUE(execute(h_, "kavts1", "DROP TABLE IF EXISTS Lose"));
      ASSERT_TRUE(execute(h_, "kavts1", "CREATE TABLE Lose (Name VARCHAR(20), Menge INTEGER)"));
      ASSERT_TRUE(execute(h_, "kavts1", "INSERT INTO Lose VALUES ('eins', 1), ('zwei', 2), ('drei', 3)"));
      // The shared connection is switched on only after the table is rebuilt, so the before
      // statement and handle h use one connection.
      server_.call("GlobalServer4ODBC", {true});
      ASSERT_TRUE(execute(h_, "kavts1", c.before));
      const int h = server_.call("Anounce").toInt();
      const automation::CallResult opened = openOdbc(h, "kavts1", source.text, source.isSql);
      EXPECT_TRUE(opened.ok() && opened.value.toBool()) << opened.description;
      // The first row read: eins, or drei when selects read in reverse.
      const std::string edited = server_.call("GetFieldChar", {h, "Name", true}).toString();
      EXPECT_TRUE(server_.call("Edit", {h}).toBool());
      EXPECT_TRUE(server_.call("SetFieldInt", {h, "Menge", 10}).toBool());
      EXPECT_TRUE(server_.call("Update", {h}).toBool());
      EXPECT_TRUE(server_.call("MoveNext", {h}).toBool());
      const std::string deleted = server_.call("GetFieldChar", {h, "Name", true}).toString();
      // Only that Delete raises no error is checked here; the readback below shows which row went.
      EXPECT_TRUE(server_.tryCall("Delete", {h}).ok());
      EXPECT_TRUE(server_.call("AddNew", {h}).toBool());
      EXPECT_TRUE(server_.call("SetFieldChar", {h, "Name", "vier"}).toBool());
      EXPECT_TRUE(server_.call("SetFieldInt", {h, "Menge", 4}).toBool());
      EXPECT_TRUE(server_.call("Update", {h}).toBool());
      EXPECT_EQ(ui_.messageTexts(), std::vector<std::string>());
      // The writes joined the client's transaction, so the after statement ends it before the file
      // is read back.
      EXPECT_TRUE(execute(h_, "kavts1", c.after));
      server_.call("GlobalServer4ODBC", {false});
      server_.call("DeleteHandle", {h});

      std::vector<std::string> expected;
      // The expectation follows what was read: in reverse order edited is drei and deleted zwei,
      // giving "eins:1", "drei:10", "vier:4"; in stored order "eins:10", "drei:3", "vier:4".
      for (const auto& [name, count] : rows)
        if (name != deleted) expected.push_back(name + ":" + std::to_string(name == edited ? 10 : count));
      expected.push_back("vier:4");
      EXPECT_EQ(readAll(DataSources::instance().database(1), "SELECT Name || ':' || Menge FROM Lose ORDER BY rowid"),
                expected);
      EXPECT_FALSE(edited.empty());
      EXPECT_NE(edited, deleted);
    }
}

}  // namespace
}  // namespace kav::tableserver::testing
