// The product grid of dialog 40 at the second level: the products of the
// current price database, and the write-back of the chosen article's times
// and price from the dialog's first three text fields. The user clicks a
// row, types into the fields and presses the button; the price database is
// read back with SQLite.
#include <sqlite3.h>

#include <algorithm>

#include <QTest>

#include "platform/controls/flex_grid.h"
#include "platform/forms/buttons.h"
#include "platform/forms/text_box.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/modaldialogs/modal_fixture.h"

namespace kav::program::testing {
namespace {

// Grid columns of dialog 40, in ID order: column 0 is the fixed one ('Nr.', GridFixedCols 1), and
// each other column's RefCol names the Preise field it shows. So column 1 is Artikelnummer and
// column 4 is ZeitmB, which the tests read through textMatrix.
const char* kPriceDialogs = R"SQL(
CREATE TABLE Grid (ID INTEGER, DialogID INTEGER, Caption VARCHAR(50) COLLATE NOCASE, Width INTEGER, Height INTEGER,
  RefCol VARCHAR(50) COLLATE NOCASE, GridFixedCols INTEGER);
INSERT INTO Grid VALUES (10, 40, 'Nr.', 30, 28, 'ID', 1), (11, 40, 'Artikel-Nr.', 90, 0, 'Artikelnummer', 0),
  (12, 40, 'Preis', 70, 0, 'EPreisinEuro', 0), (13, 40, 'o. B.', 50, 0, 'ZeitoB', 0),
  (14, 40, 'm. B.', 50, 0, 'ZeitmB', 0), (15, 40, 'ges.', 50, 0, 'ZeitGesamt', 0);
INSERT INTO ModalFramework VALUES (3, 15, 0, -1, 0, 0, 300, 400, 0, 0, 0, 4, 4, 250, 380),
  (4, 40, -1, -1, 0, 0, 500, 640, 0, 0, 0, 4, 4, 460, 620);
)SQL";

// Row ID 1 has no article and is not listed. In the other rows ZeitGesamt is the sum ZeitoB +
// ZeitmB (OL-1: 20 + 10 = 30, OL-2: 15 + 5 = 20), so a total that a write sets anew can be checked
// against that sum.
const char* kPrices = R"SQL(
CREATE TABLE Preise (ID INTEGER, ProduktID INTEGER, Artikelnummer VARCHAR(50) COLLATE NOCASE,
  EPreisinEuro DOUBLE, ZeitoB INTEGER, ZeitmB INTEGER, ZeitGesamt INTEGER, Waehrung VARCHAR(10) COLLATE NOCASE);
INSERT INTO Preise VALUES (1, 0, '', 0, 0, 0, 0, 'EUR'), (2, 5, 'OL-1', 10.5, 20, 10, 30, ''),
  (3, 6, 'OL-2', 7.25, 15, 5, 20, ''), (4, 7, 'OL-3', 3, 0, 0, 0, '');
)SQL";

// One Preise row as read back by row(); found stays false, with all values zero, when no row has
// the article.
struct PriceRow {
  double price = 0;
  int without = 0, planking = 0, total = 0;
  bool found = false;
};

class PricesTest : public ModalTest {
 protected:
  // Dialog 15's only button opens dialog 40 with 'GOSUB 40'. Dialog 40's edits, in tab order, are
  // bound through SpaltenName to ZeitmB, ZeitoB and EPreisinEuro, so Edit[0] is the time with
  // planking, Edit[1] the time without and Edit[2] the price. Its only button carries 'DBRETURN'.
  void SetUp() override {
    sql(kPriceDialogs);
    rows("ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, WindowCaption, Action, SpaltenName, "
         "IsNumeric, IsDouble, IsEdit, TabIndex",
         "(150, 15, 'Button', 10, 10, 120, 25, 'Preise', 'Einstellungen', 'GOSUB 40', '', 0, 0, 0, 0),"
         "(400, 40, 'Grid', 4, 4, 600, 300, '', 'Preisdatenbank', 'Produkt', '', 0, 0, 0, 0),"
         "(401, 40, 'Edit', 300, 320, 90, 22, '', '', '', 'ZeitmB', -1, 0, -1, 1),"
         "(402, 40, 'Edit', 300, 350, 90, 22, '', '', '', 'ZeitoB', -1, 0, -1, 2),"
         "(403, 40, 'Edit', 300, 380, 90, 22, '', '', '', 'EPreisinEuro', -1, -1, -1, 3),"
         "(404, 40, 'Button', 420, 350, 160, 28, 'Übernehmen', '', 'DBRETURN', '', 0, 0, 0, 4)");
    // The folder must exist before sqlite3_open can create the file in it.
    std::filesystem::create_directories(folder + "Preise");
    database = folder + "Preise/Liste.mdb";
    run(kPrices);
    openableDialogs();
    app().GridTableName = "Grid";
    app().PriceDatabaseFolder = folder + "Preise\\";
    app().PriceDatabaseName = "Liste";
    // The test starts in dialog 15, marked as the open first-level window, so that its button
    // nests dialog 40 one level deeper.
    app().CurrentDialogID = 15;
    markModal(15, "Einstellungen");
  }

  // Opens the price database, creating it on first use, and runs `text` as one script. A failing
  // statement fails the expectation with SQLite's message; sqlite3_free accepts the null left on
  // success.
  void run(const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // Opens read-only, so a check can neither create nor change the file. Artikelnummer is COLLATE
  // NOCASE, so the match ignores case; when several rows match, only the first one stepped is
  // returned.
  PriceRow row(const std::string& article) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT EPreisinEuro, ZeitoB, ZeitmB, ZeitGesamt FROM Preise WHERE Artikelnummer = ?", -1,
                       &st, nullptr);
    // SQLITE_TRANSIENT makes SQLite copy the text before the call returns.
    sqlite3_bind_text(st, 1, article.c_str(), -1, SQLITE_TRANSIENT);
    PriceRow r;
    if (sqlite3_step(st) == SQLITE_ROW) {
      r = {sqlite3_column_double(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
           sqlite3_column_int(st, 3), true};
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
  }

  // Opens dialog 40 from dialog 15's button and runs `act` in it.
  void inDialog40(const std::function<void(ModalDialog&)>& act) {
    whileOpenWithNested(
        [&](ModalDialog& first) { QTest::mouseClick(first.dialogPanel()->pools.Button[0], Qt::LeftButton); }, act);
    // Fails the test when the click nested any dialog other than 40.
    EXPECT_EQ(nestedDialog, 40);
  }

  // The click gives the box focus first, so the key clicks go into it.
  static void type(forms::TextBox* box, const char* text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, text);
  }

  std::string database;
};

TEST_F(PricesTest, TheGridListsTheProductsOfThePriceDatabase) {
  std::string caption, number, article, time;
  int rows = 0, selected = 0;
  whileOpenWithNested(
      [&](ModalDialog& first) { QTest::mouseClick(first.dialogPanel()->pools.Button[0], Qt::LeftButton); },
      [&](ModalDialog& w) {
        controls::FlexGrid& g = *w.Grid();
        caption = w.caption();
        // Four rows: the heading row plus OL-1, OL-2 and OL-3.
        rows = g.rows();
        // The fixed column numbers the listed rows from 1, so OL-2, whose ID is 3, shows "2".
        number = g.textMatrix(2, 0);
        article = g.textMatrix(2, 1);
        time = g.textMatrix(2, 4);
        selected = g.row();
      });
  EXPECT_EQ(caption, "Preisdatenbank " + folder + "Preise/Liste.mdb");
  EXPECT_EQ(rows, 4);  // the three products under the heading; row ID 1 is none
  EXPECT_EQ(number, "2");
  EXPECT_EQ(article, "OL-2");
  EXPECT_EQ(time, "5");
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(value("DatenbankEdit_Artikelnummer"), "OL-1");
}

TEST_F(PricesTest, TypedTimesAndPriceGoIntoTheChosenArticlesRow) {
  std::vector<std::string> after;
  std::string shown;
  inDialog40([&](ModalDialog& w) {
    auto& edits = w.dialogPanel()->pools.Edit;
    // Row 2, column 1 chooses OL-2.
    clickCell(*w.Grid(), 2, 1);
    type(edits[0], "135");
    type(edits[1], "45");
    type(edits[2], "8,75");  // the comma of a decimal field is a point
    // Button[0] is dialog 40's only button, the one carrying 'DBRETURN'.
    QTest::mouseClick(w.dialogPanel()->pools.Button[0], Qt::LeftButton);
    for (int i = 0; i < 3; ++i) after.push_back(edits[i]->textValue());
    shown = w.Grid()->textMatrix(2, 4);
  });
  PriceRow r = row("OL-2");
  EXPECT_DOUBLE_EQ(r.price, 8.75);
  EXPECT_EQ(r.without, 45);
  EXPECT_EQ(r.planking, 135);
  // The total is the sum of the two typed times: 45 + 135 = 180.
  EXPECT_EQ(r.total, 180);
  // A successful write empties all three boxes.
  EXPECT_EQ(after, (std::vector<std::string>{"", "", ""}));
  // Grid column 4 (ZeitmB) shows the written 135, so the grid is refreshed after the write.
  EXPECT_EQ(shown, "135");
  EXPECT_EQ(row("OL-1").without, 20);  // the other rows stay
  EXPECT_TRUE(messages().empty());
}

// Unlike the price editor, the product grid sets the total anew after a
// price alone too: a manufacturer's total that is not the sum is replaced.
TEST_F(PricesTest, APriceAloneSetsTheTotalToTheSumOfTheTimes) {
  // A total that differs from the sum 15 + 5, so a kept total would show as 999.
  run("UPDATE Preise SET ZeitGesamt = 999 WHERE Artikelnummer = 'OL-2';");
  inDialog40([&](ModalDialog& w) {
    clickCell(*w.Grid(), 2, 1);
    type(w.dialogPanel()->pools.Edit[2], "9");
    QTest::mouseClick(w.dialogPanel()->pools.Button[0], Qt::LeftButton);
  });
  PriceRow r = row("OL-2");
  EXPECT_DOUBLE_EQ(r.price, 9);
  EXPECT_EQ(r.without, 15);
  EXPECT_EQ(r.planking, 5);
  // Only the price was typed: the times stay 15 and 5, and the total becomes their sum, 20.
  EXPECT_EQ(r.total, 20);
  EXPECT_TRUE(messages().empty());
}

// Emptying the boxes after the write is an ordinary change of their text:
// boxes that act on a change run their actions.
TEST_F(PricesTest, EmptyingTheBoxesIsAChangeOfTheirText) {
  loadRecordingLibrary();
  libraryLoadAnswers(false);
  // Sets bChange on the three edits of dialog 40 so that they run their actions when their text
  // changes.
  for (int32_t box : {401, 402, 403}) SetContainerValue(0, 40, box, "bChange", "-1", false);
  std::vector<std::string> calls;
  std::vector<std::string> after;
  inDialog40([&](ModalDialog& w) {
    auto& edits = w.dialogPanel()->pools.Edit;
    clickCell(*w.Grid(), 2, 1);
    type(edits[0], "12");
    type(edits[1], "45");
    type(edits[2], "8");
    libraryCalls();
    QTest::mouseClick(w.dialogPanel()->pools.Button[0], Qt::LeftButton);
    calls = libraryCalls();
    for (int i = 0; i < 3; ++i) after.push_back(edits[i]->textValue());
  });
  // The first two boxes were left before the click: their actions now come
  // from the emptying.
  for (const char* action : {"Action(0, 40, Action401)", "Action(0, 40, Action402)"}) {
    EXPECT_NE(std::find(calls.begin(), calls.end(), action), calls.end()) << action;
  }
  EXPECT_EQ(after, (std::vector<std::string>{"", "", ""}));
  // The write itself still went through.
  EXPECT_EQ(row("OL-2").without, 45);
}

TEST_F(PricesTest, AFailedWriteSaysSoAndKeepsTheBoxes) {
  struct Case {
    int row;
    const char* article;
    const char* sql;
    const char* says;
  } cases[] = {
      {3, "OL-3", "DELETE FROM Preise WHERE Artikelnummer = 'OL-3';", "nicht gefunden"},
      {1, "OL-1", "CREATE TRIGGER locked BEFORE UPDATE ON Preise BEGIN SELECT RAISE(ABORT, 'x'); END;",
       "nicht geschrieben"},
  };
  for (const Case& c : cases) {
    const int before = row(c.article).without;
    std::string box;
    size_t told = messages().size();
    inDialog40([&](ModalDialog& w) {
      clickCell(*w.Grid(), c.row, 1);
      // Run while the dialog is open and after the click, so the grid still shows the row that the
      // write then fails on.
      run(c.sql);
      type(w.dialogPanel()->pools.Edit[1], "99");
      QTest::mouseClick(w.dialogPanel()->pools.Button[0], Qt::LeftButton);
      box = w.dialogPanel()->pools.Edit[1]->textValue();
    });
    // A failed write keeps the typed text in the box.
    EXPECT_EQ(box, "99") << c.article;
    ASSERT_EQ(messages().size(), told + 1) << c.article;
    EXPECT_NE(messages().back().find(c.says), std::string::npos) << messages().back();
    EXPECT_EQ(row(c.article).without, before) << c.article;
  }
}

}  // namespace
}  // namespace kav::program::testing
