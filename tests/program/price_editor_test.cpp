#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "platform/controls/flex_grid.h"
#include "platform/forms/buttons.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/frm_datenbank_edit.h"
#include "tests/program/demo_folder.h"

namespace kav::program {
namespace {

namespace fs = std::filesystem;

struct PriceRow {
  double price;
  int zeitOB, zeitMB, zeitGesamt;
};

PriceRow readRow(const fs::path& db, const std::string& article) {
  sqlite3* h = nullptr;
  sqlite3_open(db.c_str(), &h);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT EPreisinEuro, ZeitoB, ZeitmB, ZeitGesamt FROM Preise WHERE Artikelnummer = ?", -1, &st,
                     nullptr);
  sqlite3_bind_text(st, 1, article.c_str(), -1, SQLITE_TRANSIENT);
  PriceRow r{};
  if (sqlite3_step(st) == SQLITE_ROW)
    r = {sqlite3_column_double(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2), sqlite3_column_int(st, 3)};
  sqlite3_finalize(st);
  sqlite3_close(h);
  return r;
}

void setTotal(const fs::path& db, const std::string& article, int total) {
  sqlite3* h = nullptr;
  sqlite3_open(db.c_str(), &h);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "UPDATE Preise SET ZeitGesamt = ? WHERE Artikelnummer = ?", -1, &st, nullptr);
  sqlite3_bind_int(st, 1, total);
  sqlite3_bind_text(st, 2, article.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  EXPECT_EQ(sqlite3_changes(h), 1);
  sqlite3_finalize(st);
  sqlite3_close(h);
}

class PriceEditorTest : public ::testing::Test {
 protected:
  fs::path folder;
  ui::RecordingUi ui;
  std::unique_ptr<ui::ScopedHostUi> scope;
  std::unique_ptr<frmDatenbankEdit> editor;

  void SetUp() override {
    folder = testing::copyDemoData("price-editor");
    resetApp();
    testing::pointAtDemoEdition(folder);
    testing::createServers();
    AppState& a = app();
    a.CurrentDialogID = 40;
    a.ReturnDialogID2 = 91;
    scope = std::make_unique<ui::ScopedHostUi>(ui);
    editor = std::make_unique<frmDatenbankEdit>();
    editor->load();
  }
  void TearDown() override {
    editor.reset();
    scope.reset();
    resetApp();
    fs::remove_all(folder);
  }
  fs::path priceDb() { return folder / "OL" / "Preise" / "Preisliste2026.mdb"; }
  std::string chosen() {
    return app().DialogContainer.call("GetDialogData", {0, -2, 0, "DatenbankEdit_Artikelnummer", 0}).toString();
  }
};

TEST_F(PriceEditorTest, ListsTheProductsByTheGridDefinition) {
  auto* grid = editor->PGrid();
  EXPECT_EQ(grid->cols(), 8);
  EXPECT_EQ(grid->textMatrix(0, 1), "Artikel-Nr.");
  EXPECT_EQ(grid->textMatrix(1, 0), "1");
  EXPECT_EQ(grid->textMatrix(1, 1), "OL-100.001");
  EXPECT_EQ(grid->textMatrix(1, 3), "8,90");  // a price in the regional form
  EXPECT_EQ(grid->row(), 1);
  EXPECT_EQ(chosen(), "OL-100.001");  // the listing selects row 1
  EXPECT_EQ(editor->currencyLabel()->caption(), "EUR");
  // The two times are minutes, as the lists count them.
  int minutes = 0;
  for (const QLabel* l : editor->window()->findChildren<QLabel*>()) {
    EXPECT_NE(l->text(), "Sekunden");
    minutes += l->text() == "Minuten" ? 1 : 0;
  }
  EXPECT_EQ(minutes, 2);
  // The caption ends with the price database's path as the system writes it.
  const std::string caption = editor->caption();
  const std::string path = priceDb().string();
  EXPECT_EQ(caption.substr(caption.size() - std::min(caption.size(), path.size())), path) << caption;
}

// The comma and the point key both enter the decimal separator the grid
// shows prices with.
TEST_F(PriceEditorTest, KeyFilterPassesDigitsAndEntersTheDecimalSeparatorForCommaAndPoint) {
  for (const char* typed : {"1a2-,5", "1a2-.5"}) {
    editor->Edit(0)->setTextValue("");
    QTest::keyClicks(editor->Edit(0), typed);
    EXPECT_EQ(editor->Edit(0)->textValue(), "12,5") << typed;
  }
}

TEST_F(PriceEditorTest, WritesPriceAndTimesOfTheChosenRow) {
  struct Case { const char* price; const char* ob; const char* mb; PriceRow expected; } cases[] = {
      {"12,50", "", "", {12.5, 2, 0, 999}},     // price only: the total stays
      {"", "120", "60", {12.5, 120, 60, 180}},  // both times: the total follows
      {"", "90", "0", {12.5, 90, 0, 90}},       // a time of 0 too: the total is always their sum
  };
  // The manufacturer's total is not the sum of the two times.
  setTotal(priceDb(), "OL-100.010", 999);
  for (const auto& c : cases) {
    editor->PGrid()->setRow(2);
    editor->PGrid_Click();
    ASSERT_EQ(chosen(), "OL-100.010");
    editor->Edit(0)->setTextValue(c.price);
    editor->Edit(1)->setTextValue(c.ob);
    editor->Edit(2)->setTextValue(c.mb);
    editor->Button(1)->press();
    PriceRow r = readRow(priceDb(), "OL-100.010");
    EXPECT_DOUBLE_EQ(r.price, c.expected.price) << c.price << c.ob << c.mb;
    EXPECT_EQ(r.zeitOB, c.expected.zeitOB);
    EXPECT_EQ(r.zeitMB, c.expected.zeitMB);
    EXPECT_EQ(r.zeitGesamt, c.expected.zeitGesamt);
    EXPECT_EQ(editor->Edit(0)->textValue(), "");
    // Listed again, the row just written stays the chosen one.
    EXPECT_EQ(editor->PGrid()->row(), 2);
  }
  EXPECT_TRUE(ui.messageTexts().empty());
}

// An entry that is not one number (a lone separator, two of them), or a
// time that is no whole number of minutes, is refused naming it, and
// nothing of the row is written: a time is not written as the number it
// begins with, nor rounded.
TEST_F(PriceEditorTest, AnUnreadablePriceOrTimeIsRefused) {
  const struct {
    int field;
    const char* typed;
    const char* told;
  } cases[] = {
      {0, ",", "Der Einzelpreis \",\" ist keine gültige Zahl."},
      {0, "1,299,00", "Der Einzelpreis \"1,299,00\" ist keine gültige Zahl."},
      {1, "12,5,0", "Die Montagezeit ohne Beplankung \"12,5,0\" ist keine gültige Zahl."},
      {2, ",", "Die Montagezeit für die Beplankung \",\" ist keine gültige Zahl."},
      // The price list holds whole minutes: a fraction is refused, not rounded.
      {1, "90,7", "Die Montagezeit ohne Beplankung \"90,7\" ist keine ganze Zahl von Minuten."},
      {2, "91,5", "Die Montagezeit für die Beplankung \"91,5\" ist keine ganze Zahl von Minuten."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ui.clear();
    editor->PGrid()->setRow(2);
    editor->PGrid_Click();
    for (int k = 0; k < 3; ++k) editor->Edit(k)->setTextValue(k == c.field ? c.typed : "7");
    editor->Button(1)->press();
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{c.told});
    const PriceRow r = readRow(priceDb(), "OL-100.010");
    EXPECT_DOUBLE_EQ(r.price, 2.4);
    EXPECT_EQ(r.zeitOB, 2);
    EXPECT_EQ(editor->Edit(c.field)->textValue(), c.typed);
  }
}

// A write the database refuses (another program holds it locked, a check of
// the database refuses the new price) writes nothing of the row, neither
// the times without the price, and tells the user once that the entries
// were not written; they stay in the fields. Once the refusal is gone, the
// same entries are written.
TEST_F(PriceEditorTest, ARefusedWriteWritesNothingAndTellsOnce) {
  const struct {
    const char* name;
    const char* refusing;  // the SQL that makes the refusal
    const char* lifting;   // and the SQL that lifts it
  } cases[] = {
      {"locked by another program", "BEGIN IMMEDIATE", "ROLLBACK"},
      {"a check on the price",
       "CREATE TRIGGER kein_preis BEFORE UPDATE ON Preise WHEN NEW.EPreisinEuro <> OLD.EPreisinEuro "
       "BEGIN SELECT RAISE(ABORT, 'Preis gesperrt'); END",
       "DROP TRIGGER kein_preis"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.clear();
    const PriceRow before = readRow(priceDb(), "OL-100.010");
    editor->PGrid()->setRow(2);
    editor->PGrid_Click();
    ASSERT_EQ(chosen(), "OL-100.010");
    editor->Edit(0)->setTextValue("7,5");
    editor->Edit(1)->setTextValue("30");
    editor->Edit(2)->setTextValue("20");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(priceDb().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, c.refusing, nullptr, nullptr, nullptr), SQLITE_OK);
    editor->Button(1)->press();
    EXPECT_EQ(sqlite3_exec(other, c.lifting, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const std::vector<std::string> told = ui.messageTexts();
    ASSERT_EQ(told.size(), 1u) << (told.empty() ? "" : told[0]);
    EXPECT_NE(told[0].find("Die eingegebenen Werte wurden nicht übernommen."), std::string::npos) << told[0];
    const PriceRow kept = readRow(priceDb(), "OL-100.010");
    EXPECT_DOUBLE_EQ(kept.price, before.price);
    EXPECT_EQ(kept.zeitOB, before.zeitOB);
    EXPECT_EQ(kept.zeitMB, before.zeitMB);
    EXPECT_EQ(kept.zeitGesamt, before.zeitGesamt);
    EXPECT_EQ(editor->Edit(0)->textValue(), "7,5");
    // Retried once the refusal is gone: written, nothing told.
    ui.clear();
    editor->Button(1)->press();
    const PriceRow written = readRow(priceDb(), "OL-100.010");
    EXPECT_DOUBLE_EQ(written.price, 7.5);
    EXPECT_EQ(written.zeitOB, 30);
    EXPECT_EQ(written.zeitMB, 20);
    EXPECT_EQ(written.zeitGesamt, 50);
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>());
    // The next case starts from other values.
    EXPECT_EQ(sqlite3_open(priceDb().c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "UPDATE Preise SET EPreisinEuro = 2.4, ZeitoB = 2, ZeitmB = 0, ZeitGesamt = 2 "
                        "WHERE Artikelnummer = 'OL-100.010'", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
}

TEST_F(PriceEditorTest, ArticleNumbersAreMatchedExactly) {
  // A pattern character in the number must not reach other rows.
  app().DialogContainer.call("SetDialogData", {0, -2, 0, "DatenbankEdit_Artikelnummer", "OL-100.0%", 0});
  editor->PGrid()->setEnabled(false);
  editor->Edit(1)->setTextValue("99");
  editor->Button(1)->press();
  EXPECT_EQ(readRow(priceDb(), "OL-100.010").zeitOB, 2);
  EXPECT_EQ(readRow(priceDb(), "OL-100.001").zeitOB, 6);
}

TEST_F(PriceEditorTest, ReturnRestoresTheOpenersDialog) {
  editor->Button(0)->press();
  EXPECT_FALSE(editor->isLoaded());
  EXPECT_EQ(app().CurrentDialogID, 91);
}

// Escape presses "Beenden", from the grid as from a text field.
TEST_F(PriceEditorTest, EscapeClosesTheWindowAsBeenden) {
  for (bool fromField : {false, true}) {
    if (!editor->isLoaded()) {
      app().CurrentDialogID = 40;
      editor->load();
    }
    editor->show();
    editor->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor->window()));
    if (fromField) editor->Edit(1)->setFocus();
    else editor->PGrid()->setGridFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(editor->isLoaded()) << (fromField ? "text field" : "grid");
    EXPECT_EQ(app().CurrentDialogID, 91);
  }
}

}  // namespace
}  // namespace kav::program

