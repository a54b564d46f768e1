/*
 * Tests the shared start-up routines against a dialog database that ProgramFixture builds for each
 * test: message texts, table handles, loading a dialog definition, control counts, choosing the
 * price database, saving the clerk and the dialog defaults. Each test writes OL.mdb from
 * frameworkSql plus its own tables, with the Dialog rows made by dialogRow. It then runs one
 * routine and checks the result in the dialog container through value and count, or in the files
 * themselves through SQLite. Tests that set the clock or the scale set them before the routine
 * runs.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/base/clock.h"
#include "program/startup/app_state.h"
#include "program/startup/clerk_and_prices.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"
#include "program/startup/dialog_writeback.h"
#include "program/startup/dialog_defaults.h"
#include "tests/program/main_window_stub.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"
#include "tests/program/program_fixture.h"

namespace kav::program {
namespace {

using testing::ProgramFixture;
namespace fs = std::filesystem;

// One Framework row is enough for every test. Its SachbearbeiterDaten starts at 0, so the clerk
// test can see the flag change to -1.
std::string frameworkSql() {
  return "CREATE TABLE Framework (ID INTEGER, PreisDatenbankPath VARCHAR(50) COLLATE NOCASE, SachbearbeiterDaten SMALLINT,"
         " UpdateInstallation SMALLINT, MainDialogModal SMALLINT, ActionDLLName VARCHAR(50) COLLATE NOCASE);"
         "INSERT INTO Framework VALUES (1, 'Preise', 0, 0, 0, 'libnone.so');";
}

// Fills the columns not given with fixed values: Top 20, Width 100, Height 21, Active -1, Value 0,
// LimitOben 2.5 and LimitUnten 0, with TabIndex equal to id. The strings are put between single
// quotes as they are, so none of them may contain a quote.
std::string dialogRow(int id, int dialog, const char* type, const char* caption, const char* action = "",
                      const char* spalte = "", int left = 10, int bList = 0, const char* windowCaption = "") {
  char sql[1024];
  std::snprintf(sql, sizeof sql,
                "INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, Left, Top, Width, Height, Caption, Active,"
                " Value, WindowCaption, bList, Action, SpaltenName, LimitOben, LimitUnten, TabIndex)"
                " VALUES (%d, %d, 0, '%s', %d, 20, 100, 21, '%s', -1, 0, '%s', %d, '%s', '%s', 2.5, 0, %d);",
                id, dialog, type, left, caption, windowCaption, bList, action, spalte, id);
  return sql;
}

class SharedRoutinesTest : public ProgramFixture {};

TEST_F(SharedRoutinesTest, MessagesComeFromTableRowsInIdOrder) {
  useDialogDatabase(frameworkSql() +
                    "CREATE TABLE Messageboxen (ID INTEGER, Messagebox LONGTEXT COLLATE NOCASE);"
                    "INSERT INTO Messageboxen VALUES (30, 'dritte');"
                    "INSERT INTO Messageboxen VALUES (10, '~erste~Zeile~');"
                    "INSERT INTO Messageboxen VALUES (20, '');");
  // The title is used for every box, and the last line of this test checks it on the first event.
  app().MessageBoxTitle = "Planer";
  LoadMessageTexts();
  // Message numbers count the table's rows in ID order rather than their IDs: 1 is the row with ID
  // 10, 2 the one with ID 20 and 3 the one with ID 30. Number 4 has no row.
  ShowMessage(1);
  ShowMessage(2);  // empty in the table: the program's own text
  ShowMessage(3);
  ShowMessage(4);
  ShowMessage(150);
  app().DialogContainer.call("SetDialogData", {0, -2, 150, "ErrorMsgAllgemein", "hundertfünfzig", 0});
  // The test expects ShowMessage(150) to show the text set under element 99, not the one set under
  // 150.
  app().DialogContainer.call("SetDialogData", {0, -2, 99, "ErrorMsgAllgemein", "neunundneunzig", 0});
  ShowMessage(150);
  auto texts = ui.messageTexts();
  ASSERT_EQ(texts.size(), 6u);
  // Each tilde in the table text becomes a CR LF pair.
  EXPECT_EQ(texts[0], "\r\nerste\r\nZeile\r\n");
  EXPECT_EQ(texts[1].rfind("Keine Datenbank gefunden! \r\n", 0), 0u);
  EXPECT_EQ(texts[2], "dritte");
  EXPECT_EQ(texts[3].rfind("Keine Preisdatenbank vorhanden!", 0), 0u);
  EXPECT_EQ(texts[4], "Keine Daten zum Ausführen der Funktion vorhanden!");
  EXPECT_EQ(texts[5], "neunundneunzig");
  EXPECT_EQ(ui.events()[0].title, "Planer");
}

TEST_F(SharedRoutinesTest, AHandleIsGivenBackWhenItsReadEnds) {
  useDialogDatabase(frameworkSql());
  int32_t first = 0;
  {
    TableHandle h(app().DBServer);
    ASSERT_TRUE(h.valid());
    first = h.number();
    EXPECT_TRUE(h.open(app().DialogDatabasePath, "Framework", false));
  }
  // The server hands a freed number out next; a number still in use never.
  TableHandle again(app().DBServer);
  EXPECT_EQ(again.number(), first);
  // The number after first was not handed out in this test, so deleting it answers false.
  EXPECT_FALSE(app().DBServer.call("DeleteHandle", {first + 1}).toBool());
}

TEST_F(SharedRoutinesTest, AHandleKnowsTheColumnsOfItsResultWhateverTheirType) {
  useDialogDatabase(frameworkSql() +
                    "CREATE TABLE Texte (ID INTEGER, Fett BIT, Text LONGTEXT COLLATE NOCASE, Breite DOUBLE,"
                    " Datum DATETIME); INSERT INTO Texte VALUES (1, -1, 'a', 1.5, '2026-01-02 00:00:00');");
  TableHandle h(app().DBServer);
  EXPECT_FALSE(h.hasField("Fett"));  // nothing open yet
  ASSERT_TRUE(h.open(app().DialogDatabasePath, "SELECT * FROM Texte"));
  // The lowercase fett is found too: field names are matched regardless of case.
  for (const char* column : {"ID", "Fett", "Text", "Breite", "Datum", "fett"}) EXPECT_TRUE(h.hasField(column)) << column;
  EXPECT_FALSE(h.hasField("Kursiv"));
}

// A handle keeps the arguments of each field it reads; a name written where
// another was before reads its own field.
TEST_F(SharedRoutinesTest, AHandleReadsTheFieldItIsNamedNow) {
  useDialogDatabase(frameworkSql() +
                    "CREATE TABLE Texte (ID INTEGER, Name LONGTEXT COLLATE NOCASE, Text LONGTEXT COLLATE NOCASE);"
                    " INSERT INTO Texte VALUES (1, 'eins', 'erster'), (2, 'zwei', 'zweiter');");
  TableHandle h(app().DBServer);
  ASSERT_TRUE(h.open(app().DialogDatabasePath, "SELECT * FROM Texte ORDER BY ID"));
  std::string field;
  // Every name is assigned into this one reserved buffer. A handle that kept the pointer instead
  // of the text would therefore read whichever name was assigned last.
  field.reserve(16);
  for (bool more = h.moveFirst(), first = true; more; more = h.moveNext(), first = false) {
    for (const char* name : {"Name", "Text", "name", "ID"}) {
      field.assign(name);
      // Every name other than ID and Text, including the lowercase name, expects the Name column.
      const std::string expected = field == "ID" ? (first ? "1" : "2")
                                   : field == "Text" ? (first ? "erster" : "zweiter")
                                                     : (first ? "eins" : "zwei");
      EXPECT_EQ(h.text(field), expected) << name;
      EXPECT_EQ(h.text(name), expected) << name;
    }
    EXPECT_EQ(h.integer("ID"), first ? 1 : 2);
  }
}

TEST_F(SharedRoutinesTest, MessageTwoNamesTheDatabaseThatFailed) {
  useDialogDatabase(frameworkSql() +
                    "CREATE TABLE Messageboxen (ID INTEGER, Messagebox LONGTEXT COLLATE NOCASE);"
                    "INSERT INTO Messageboxen VALUES (1, 'eins'), (2, '');");
  LoadMessageTexts();
  // Message 2 is empty in the table, so the program's own text is used, followed by CR LF and the
  // path. After the text is set on element 2 of dialog -2, that text takes its place.
  ShowDatabaseMessage("C:\\Preise\\fehlt.mdb");
  app().DialogContainer.call("SetDialogData", {0, -2, 2, "ErrorMsgAllgemein", "Keine Datenbank!", 0});
  ShowDatabaseMessage("C:\\Preise\\fehlt.mdb");
  auto texts = ui.messageTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Keine Datenbank gefunden! \r\nC:\\Preise\\fehlt.mdb");
  EXPECT_EQ(texts[1], "Keine Datenbank!\r\nC:\\Preise\\fehlt.mdb");
}

TEST_F(SharedRoutinesTest, DialogDefinitionGoesIntoTheContainer) {
  useDialogDatabase(frameworkSql() + testing::dialogTableSql() +
                    dialogRow(501, 5, "Edit", "Tabelle", "DATE", "Datum", 100) +
                    dialogRow(502, 5, "Edit", "Tabelle", "date") +
                    dialogRow(503, 5, "Button", "OK", "RETOK", "", 10, 0, "Fenster") +
                    dialogRow(504, 5, "Edit", "Zeit", "TIME"));
  FixedClock clock(CivilDate{2026, 12, 12});
  // The current clock is set to nullptr again right after loading, so later tests do not read the
  // fixed day.
  Clock::setCurrent(&clock);
  app().ScaleX = 1.25f;
  app().CurrentDialogID = 5;
  LoadDialogDefinition();
  Clock::setCurrent(nullptr);
  // Rows come ordered by ControlType: the button first.
  EXPECT_EQ(value(5, 0, "1"), "503");
  EXPECT_EQ(value(5, 0, "ItemAnzahl"), "5");
  // Rows whose action is DATE or TIME get the fixed clock's day in day.month.year form. Row 502,
  // whose action is the lowercase date, keeps its caption.
  EXPECT_EQ(value(5, 501, "Caption"), "12.12.2026");
  EXPECT_EQ(value(5, 504, "Caption"), "12.12.2026");
  EXPECT_EQ(value(5, 502, "Caption"), "Tabelle");
  // The Left of 100 becomes 100 × ScaleX 1.25 × 15 twips per pixel, which is 1875.
  EXPECT_EQ(value(5, 501, "Left"), "1875");
  // The stored 2.5 reads back with the German decimal comma.
  EXPECT_EQ(value(5, 501, "LimitOben"), "2,5");
  EXPECT_EQ(count(5, 501, "Action"), 0);
  EXPECT_EQ(value(5, 503, "Action"), "RETOK");
  EXPECT_EQ(value(5, 503, "SpaltenName"), "");
  EXPECT_EQ(value(5, 503, "ModalWindowCaption"), "Fenster");
  EXPECT_EQ(value(5, 501, "CaptionEdit"), "False");
  EXPECT_EQ(count(5, 0, "ModalWindowCaption"), 0);
}

TEST_F(SharedRoutinesTest, ListElementsGrowOnEveryLoad) {
  useDialogDatabase(frameworkSql() + testing::dialogTableSql() + dialogRow(601, 6, "Label", "Text", "", "", 10, -1) +
                    dialogRow(602, 6, "Label", "Fest"));
  app().CurrentDialogID = 6;
  LoadDialogDefinition();
  LoadDialogDefinition();
  // Element 601 is a list because its bList is -1, so each load appends its caption again and two
  // loads give two entries. The plain label 602 keeps one.
  EXPECT_EQ(count(6, 601, "Caption"), 2);
  EXPECT_EQ(count(6, 602, "Caption"), 1);
  EXPECT_EQ(value(6, 0, "ItemAnzahl"), "3");
}

TEST_F(SharedRoutinesTest, ControlCountsAreTheLargestPerDialog) {
  std::string rows;
  int id = 1;
  for (int i = 0; i < 4; ++i) rows += dialogRow(id++, 5, "Edit", "");
  for (int i = 0; i < 6; ++i) rows += dialogRow(id++, 7, "Edit", "");
  for (int i = 0; i < 9; ++i) rows += dialogRow(id++, 7, "ComboItem", "");
  rows += dialogRow(id++, 8, "Label", "");
  // The table compares types without regard to letter case.
  rows += dialogRow(id++, 9, "Picture", "");
  rows += dialogRow(id++, 9, "picture", "");
  rows += dialogRow(id++, 8, "PICTURE", "");
  useDialogDatabase(frameworkSql() + testing::dialogTableSql() + rows +
                    "CREATE TABLE FrameworkButton (ID INTEGER, Name VARCHAR(50) COLLATE NOCASE);"
                    "INSERT INTO FrameworkButton VALUES (1, 'ButtonBar');"
                    "INSERT INTO FrameworkButton VALUES (2, 'ButtonBar');"
                    "INSERT INTO FrameworkButton VALUES (3, 'button');"
                    "INSERT INTO FrameworkButton VALUES (4, 'Progressbar1');"
                    "INSERT INTO FrameworkButton VALUES (5, 'StatusbarText');");
  CountDialogControls();
  CountFrameworkButtons();
  const ControlCounts& c = app().counts;
  // Each count is the largest count in any one dialog, not the sum. Dialog 5 has 4 edits and
  // dialog 7 has 6, so the result is 6 and not 10. Likewise, dialog 9 has two pictures and dialog
  // 8 one, so the picture count is 2.
  EXPECT_EQ(c.MaxEditCount, 6);
  EXPECT_EQ(c.MaxLabelCount, 1);
  EXPECT_EQ(c.MaxMemoCount, 1);
  EXPECT_EQ(c.MaxPictureCount, 2);
  // The two ButtonBar rows give 2, while the row named button leaves ButtonCount at 0.
  EXPECT_EQ(c.ButtonBarCount, 2);
  EXPECT_EQ(c.ButtonCount, 0);
  EXPECT_EQ(c.StatusbarTextCount, 1);
}

TEST_F(SharedRoutinesTest, PriceDatabaseAndEuroRate) {
  struct Case { const char* caption; const char* name; const char* euro; } cases[] = {
      {"Preise2026", "Preise2026", "1,95583"},
      {"Preise2026 -", "Preise2026 ", ""},  // the file with the blank does not exist: no rate
  };
  for (const auto& c : cases) {
    // OL.mdb is rebuilt for each case, but Preise2026.mdb from the fixture stays, so only the
    // first name finds the rate.
    useDialogDatabase(frameworkSql() + testing::dialogTableSql() + dialogRow(921, 92, "ComboList", c.caption, "Preise"));
    LoadPriceDatabase();
    EXPECT_EQ(app().CurrentDialogID, 92);
    EXPECT_EQ(app().PriceDatabaseName, c.name);
    EXPECT_EQ(value(-2, 0, "EuroKurs"), c.euro) << c.caption;
    EXPECT_EQ(value(92, 0, "1"), "921");
  }
}

TEST_F(SharedRoutinesTest, ClerkDataAreSavedAndMarked) {
  useDialogDatabase(frameworkSql() + testing::dialogTableSql() + dialogRow(931, 93, "Edit", "", "", "Name") +
                    dialogRow(932, 93, "Edit", "", "", "Firma") + dialogRow(933, 93, "Label", "Name:", "", "Name"));
  app().CurrentDialogID = 93;
  LoadDialogDefinition();
  app().DialogContainer.call("SetDialogData", {0, 93, 931, "Caption", "Erika Beispiel", 0});
  // Element 931 is bound to the Name column and gets the set text. Element 932 is bound to Firma
  // and is saved with its empty caption.
  SaveSachbearbeiter();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((root / "Bearbeiter.mdb").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT Name, Firma FROM Sachbearbeiter", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "Erika Beispiel");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), " ");  // an empty caption
  sqlite3_finalize(st);
  sqlite3_close(db);
  ASSERT_EQ(sqlite3_open((root / "OL" / "OL.mdb").c_str(), &db), SQLITE_OK);
  sqlite3_prepare_v2(db, "SELECT SachbearbeiterDaten FROM Framework", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // Saving also marks the Framework row, changing SachbearbeiterDaten from 0 to -1.
  EXPECT_EQ(sqlite3_column_int(st, 0), -1);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Returns the first column of the first row. A missing row, a NULL value or a file that cannot be
// opened all give an empty string, because no step is checked.
std::string columnText(const std::filesystem::path& db, const std::string& sql) {
  sqlite3* h = nullptr;
  sqlite3_open(db.c_str(), &h);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
  std::string out;
  if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(h);
  return out;
}

TEST_F(SharedRoutinesTest, EntriesBecomeTheDialogsStartingValues) {
  useDialogDatabase(frameworkSql() + testing::dialogTableSql() + dialogRow(701, 7, "CheckBox", "Haken") +
                    dialogRow(702, 7, "Edit", "alt", "", "Breite") + dialogRow(703, 7, "Edit", "alt") +
                    dialogRow(704, 7, "Edit", "alt", "", "Hoehe") + dialogRow(705, 7, "Label", "unverändert") +
                    dialogRow(801, 8, "Edit", "Ziel", "", "Breite") + dialogRow(802, 8, "Edit", "bleibt", "", "Tiefe") +
                    "UPDATE Dialog SET CaptionEdit = -1 WHERE ID <> 705 AND ID <> 802;"
                    "UPDATE Dialog SET [Limit] = -1 WHERE ID = 704;");
  app().CurrentDialogID = 7;
  auto set = [&](int element, const char* name, const char* value) {
    app().DialogContainer.call("SetDialogData", {0, 7, element, name, value, 0});
  };
  set(701, "Value", "-1");
  set(702, "Caption", "12 ");
  set(703, "Caption", "");
  set(704, "Caption", "2000");
  set(704, "LimitUnten", "2,5");
  set(704, "LimitOben", "");
  // Writes dialog 7's current values into its own Dialog rows, then into dialog 8's rows that
  // share a column name, and makes dialog 8 current.
  SaveDialogDefaults(8);
  fs::path db = root / "OL" / "OL.mdb";
  // The checkbox's -1 is stored as 1, the caption 12 with a trailing blank as 12 -, and the empty
  // caption as a single blank.
  EXPECT_EQ(columnText(db, "SELECT Value FROM Dialog WHERE ID = 701"), "1");
  EXPECT_EQ(columnText(db, "SELECT Caption FROM Dialog WHERE ID = 702"), "12 -");
  EXPECT_EQ(columnText(db, "SELECT Caption FROM Dialog WHERE ID = 703"), " ");
  // Limits in the regional form keep their decimals.
  EXPECT_EQ(columnText(db, "SELECT LimitUnten FROM Dialog WHERE ID = 704"), "2.5");
  // Row 704 has Limit -1, so both of its limits are written: the regional 2,5 becomes 2.5, and the
  // empty upper limit becomes 0.0.
  EXPECT_EQ(columnText(db, "SELECT LimitOben FROM Dialog WHERE ID = 704"), "0.0");
  EXPECT_EQ(columnText(db, "SELECT Caption FROM Dialog WHERE ID = 705"), "unverändert");
  // The two column names collected are Breite and Hoehe, and entry 2 is Hoehe.
  EXPECT_EQ(value(-2, 0, "DBAnzahlSpaltenName"), "2");
  EXPECT_EQ(value(-2, 2, "DBSpaltenName"), "Hoehe");
  // The target takes the caption of the same column name and becomes current.
  EXPECT_EQ(columnText(db, "SELECT Caption FROM Dialog WHERE ID = 801"), "12 -");
  EXPECT_EQ(columnText(db, "SELECT Caption FROM Dialog WHERE ID = 802"), "bleibt");
  EXPECT_EQ(app().CurrentDialogID, 8);
  EXPECT_EQ(value(8, 801, "Caption"), "12 -");
}

// What the defaults pass asks of the main window.
class PanelStub : public testing::MainWindowStub {
 public:
  int hidden = 0;
  void hideDialogPanel() override { ++hidden; }
  // Picture handles are 500 plus the index, so the first two pictures get 500 and 501.
  int64_t pictureHandle(int index) override { return 500 + index; }
};

TEST_F(SharedRoutinesTest, DefaultsOfANewProject) {
  useDialogDatabase(
      frameworkSql() + testing::dialogTableSql() +
      "CREATE TABLE Tree (ID INTEGER, DoLoad SMALLINT, DialogID INTEGER);"
      "INSERT INTO Tree VALUES (1, -1, 5); INSERT INTO Tree VALUES (2, -1, 0); INSERT INTO Tree VALUES (3, 0, 6);"
      "CREATE TABLE ModalFramework (ID INTEGER, DialogID INTEGER); INSERT INTO ModalFramework VALUES (1, 5);"
      "CREATE TABLE DLLTAB7 (ID INTEGER, Name VARCHAR(20) COLLATE NOCASE);"
      "INSERT INTO DLLTAB7 VALUES (1, 'Holz'); INSERT INTO DLLTAB7 VALUES (2, ''); INSERT INTO DLLTAB7 VALUES (3, 'Stahl');" +
      dialogRow(501, 5, "ComboList", "a|b|c", "", "", 10, -1) + dialogRow(502, 5, "ComboList", "leer", "DLLTAB7", "Name") +
      dialogRow(503, 5, "Picture", "") + dialogRow(504, 5, "Picture", "") +
      dialogRow(505, 5, "aCard", "", "", "", 10, 0, "Modal") + dialogRow(601, 6, "Edit", "nie"));
  app().ScaleX = 1.25f;
  PanelStub panel;
  // Only tree rows with DoLoad -1 are loaded: dialog 5 and dialog 0. Row 3, for dialog 6, has
  // DoLoad 0 and is skipped.
  SetAllDialogsNewDefault(panel);
  // Dialog 5 is written twice (tree and modal frame); dialog 6 is not loaded.
  EXPECT_EQ(count(5, 501, "Caption"), 8);  // a, b, c and the last piece again, twice
  EXPECT_EQ(value(5, 501, "Caption", 2), "c");
  // The lookup entries stay (an empty one is passed over).
  EXPECT_EQ(count(5, 502, "Caption"), 2);
  EXPECT_EQ(value(5, 502, "Caption", 1), "Stahl");
  // The lookup fills the entries from DLLTAB7's Name column, Holz then Stahl, and selects the
  // first one, 0.
  EXPECT_EQ(value(5, 502, "Value"), "0");
  EXPECT_EQ(value(5, 503, "hWnd"), "500");
  EXPECT_EQ(value(5, 504, "hWnd"), "501");
  // The card's width of 100 is multiplied by ScaleX 1.25 only, giving 125, without the twips
  // factor that Left gets.
  EXPECT_EQ(value(5, 505, "Width"), "125");
  EXPECT_EQ(value(-2, 0, "TabCardDialogID"), "5");
  EXPECT_EQ(value(5, 0, "ModalWindowCaption"), "Modal");
  EXPECT_EQ(value(5, 0, "ItemAnzahl"), "6");
  EXPECT_EQ(count(6, 0, "ItemAnzahl"), 0);
  EXPECT_EQ(app().TreeNodeKey, "N1");
  EXPECT_EQ(panel.hidden, 2);

  // Selecting the tree node puts the text defaults back.
  app().CurrentDialogID = 5;
  app().DialogContainer.call("SetDialogData", {0, 5, 502, "Value", "2", 0});
  // Element 502's Value was set to 2 before this call. Running the tree node defaults sets it back
  // to 0 and leaves bDialogLoading at 0.
  SetDefaultValueTreeDialog();
  EXPECT_EQ(value(5, 502, "Value"), "0");
  EXPECT_EQ(app().bDialogLoading, 0);
}

}  // namespace
}  // namespace kav::program
