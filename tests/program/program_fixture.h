/*
 * Builds a throwaway program folder for start-up tests and points the shared application state at
 * it. SetUp switches to German regional settings, writes the clerk database, the manufacturer list
 * and one price database from SQL texts, clears the shared state and only then installs the
 * recording UI. Each test then calls useDialogDatabase with its own tables and rows, which writes
 * OL.mdb, sets the paths and scale, and creates the servers. The value and count helpers read
 * results back from the dialog container. TearDown removes the UI scope before clearing the state
 * and deleting the folder.
 */
#pragma once
// A small program folder for start-up tests: Hersteller.mdb, Bearbeiter.mdb,
// the dialog database OL\OL.mdb and a price-database folder, made from SQL
// texts, with the servers created by ProgID and the shared state pointed at it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/base/regional.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "tests/program/edition_folder.h"

namespace kav::program::testing {

// Runs SQL on a database file, creating it when it is missing.
inline void executeSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // sqlite3_exec runs every semicolon-separated statement in turn and stops at the first that
  // fails, so a later CREATE or INSERT never runs after an earlier error.
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  // The error text is copied and the connection closed before the assertion, because a failing
  // ASSERT returns from this function at once and would otherwise leave the handle open.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

inline void createDatabase(const std::filesystem::path& file, const std::string& sql) {
  std::filesystem::create_directories(file.parent_path());
  // The old file is deleted first, so a test that calls useDialogDatabase more than once gets a
  // fresh file and its CREATE TABLE statements do not meet tables left by the earlier call.
  // sqlite3_open then creates the missing file.
  std::filesystem::remove(file);
  executeSql(file, sql);
}

// The columns of table MenuBar.
inline const char* menuBarTableSql() {
  // Text columns use COLLATE NOCASE, so the lookups in the shared routine tests match names and
  // types whatever their letter case.
  return "CREATE TABLE MenuBar (ID INTEGER, Parent INTEGER, Zuordnung SMALLINT, Caption VARCHAR(255) COLLATE NOCASE,"
         " SubBand VARCHAR(255) COLLATE NOCASE, SubBand2 VARCHAR(255) COLLATE NOCASE,"
         " SubBand3 VARCHAR(255) COLLATE NOCASE, Category VARCHAR(255) COLLATE NOCASE,"
         " ControlType VARCHAR(50) COLLATE NOCASE, Visible INTEGER, Enabled INTEGER, Checked SMALLINT,"
         " Action VARCHAR(255) COLLATE NOCASE, DialogID SMALLINT, TreeNode SMALLINT, ShortCut VARCHAR(50) COLLATE NOCASE,"
         " Befehls_Zusatz VARCHAR(255) COLLATE NOCASE, BMPFilename VARCHAR(255) COLLATE NOCASE,"
         " ErrorMsg VARCHAR(255) COLLATE NOCASE, StatusbarText VARCHAR(255) COLLATE NOCASE,"
         " TooltipText VARCHAR(255) COLLATE NOCASE, ToolbarType SMALLINT);\n";
}

// The Dialog table's columns, all of them, in one CREATE TABLE.
inline const char* dialogTableSql() {
  // Limit is written in brackets because LIMIT is an SQL keyword and could not be a bare column
  // name.
  return "CREATE TABLE Dialog (ID INTEGER, DialogID INTEGER, ContainerID INTEGER, ControlType VARCHAR(20) COLLATE NOCASE,"
         " Left SMALLINT, Top SMALLINT, Width SMALLINT, Height SMALLINT, Caption VARCHAR(255) COLLATE NOCASE,"
         " Active SMALLINT, Value INTEGER, WindowCaption VARCHAR(100) COLLATE NOCASE, ButtonCancel SMALLINT,"
         " ButtonDefault SMALLINT, ButtonBmp VARCHAR(50) COLLATE NOCASE, FontBold SMALLINT, BackColor INTEGER,"
         " ButtonToolTip VARCHAR(100) COLLATE NOCASE, ButtonMove SMALLINT, MaxLength INTEGER, bChange SMALLINT,"
         " CaptionEdit SMALLINT, ShareData SMALLINT, bList SMALLINT, IsEdit SMALLINT, ZOrder SMALLINT,"
         " GotFocus SMALLINT, IsVisible SMALLINT, TooltipText VARCHAR(100) COLLATE NOCASE,"
         " ErrorMsg VARCHAR(255) COLLATE NOCASE, FrameVisible SMALLINT, TabIndex SMALLINT,"
         " Action VARCHAR(50) COLLATE NOCASE, SpaltenName VARCHAR(50) COLLATE NOCASE, IsNumeric SMALLINT,"
         " IsDouble SMALLINT, IsNegative SMALLINT, [Limit] SMALLINT, LimitOben DOUBLE, LimitUnten DOUBLE,"
         " TabCardAnzahl INTEGER, DoLoad SMALLINT);\n";
}

class ProgramFixture : public ::testing::Test {
 protected:
  std::filesystem::path root;
  ui::RecordingUi ui;
  // Held by pointer so that SetUp can create it after resetApp and TearDown can drop it before
  // resetApp.
  std::unique_ptr<ui::ScopedHostUi> scope;

  void SetUp() override {
    // Decimals then read with a comma, which is why the shared routine tests expect values such as
    // 2,5.
    RegionalSettings::setCurrent(RegionalSettings::germany());
    root = testFolder("program");
    createDatabase(root / "Hersteller.mdb",
                   "CREATE TABLE Hersteller (HerstellerID VARCHAR(10) COLLATE NOCASE, HerstellerPath VARCHAR(255) COLLATE NOCASE);"
                   "INSERT INTO Hersteller VALUES ('OL', '\\OL');");
    createDatabase(root / "Bearbeiter.mdb",
                   "CREATE TABLE Sachbearbeiter (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(50) COLLATE NOCASE,"
                   " Firma VARCHAR(50) COLLATE NOCASE);"
                   "INSERT INTO Sachbearbeiter (Name, Firma) VALUES ('Hans Muster', 'Muster GmbH');");
    // The rate is stored as text with a decimal comma, and the euro rate test expects exactly this
    // text back.
    createDatabase(root / "OL" / "Preise" / "Preise2026.mdb",
                   "CREATE TABLE Preise (ID INTEGER, ProduktID INTEGER, EuroKurs VARCHAR(20) COLLATE NOCASE);"
                   "INSERT INTO Preise VALUES (1, 1, '1,95583');");
    resetApp();
    scope = std::make_unique<ui::ScopedHostUi>(ui);
  }

  void TearDown() override {
    scope.reset();
    resetApp();
    std::filesystem::remove_all(root);
  }

  // The dialog database from `sql` (its tables and rows) and the shared
  // state as start-up leaves it, with both servers created.
  void useDialogDatabase(const std::string& sql) {
    createDatabase(root / "OL" / "OL.mdb", sql);
    AppState& a = app();
    a.ManufacturerID = "OL";
    a.AppPath = root.string();
    // The paths are joined with backslashes onto the folder's own string. With a root r, the
    // dialog database is r\OL\OL.mdb and the price folder is r\OL\Preise\.
    a.ManufacturerFolder = a.AppPath + "\\OL\\";
    a.DialogDatabasePath = a.AppPath + "\\OL\\OL.mdb";
    a.PriceDatabaseFolder = a.ManufacturerFolder + "Preise\\";
    // 15 twips per pixel at a scale of 1. A test that changes ScaleX gets positions in twips
    // multiplied by both factors.
    a.TwipsPerPixelX = a.TwipsPerPixelY = 15.0f;
    a.ScaleX = a.ScaleY = 1.0f;
    // The servers are created last, after the paths and scale they run with have been set.
    createServers();
  }

  std::string value(int32_t dialog, int32_t element, const std::string& name, int32_t index = 0) {
    // The arguments are 0, then the dialog, the element, the property name and the entry index. A
    // list property has one entry per index, and count gives how many there are.
    return app().DialogContainer.call("GetDialogData", {0, dialog, element, name, index}).toString();
  }
  int32_t count(int32_t dialog, int32_t element, const std::string& name) {
    return app().DialogContainer.call("GetDialogDataCount", {0, dialog, element, name}).toInt();
  }
};

}  // namespace kav::program::testing
