// The four lists of the article list window, saved through its own export
// and read back cell by cell: position rows, text blocks, prices, assembly
// times, sums, header fields, page lines and the data sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "program/lists/articles/article_document.h"
#include "program/startup/app_state.h"
#include "tests/articlelists/article_window.h"
#include "tests/file_text.h"

namespace kav::articlelists {
namespace {

using testing::ArticleWindow;
using testing::SavedDocument;

class Lists : public ArticleWindow {
 protected:
  void SetUp() override {
    ArticleWindow::SetUp();
    prices("19", "0");
    project();
  }
};

// A pass of pending events that closes the window while a list is built:
// the build stops there, and the list is not marked open.
TEST_F(Lists, ABuildWhoseWindowIsClosedStopsThere) {
  articles({"4711;0;4;", "4712;0;2;"});
  walllists::BuildHost closing;
  int passes = 0;
  closing.processEvents = [&passes] {
    ++passes;
    return false;
  };
  for (const char* kind : {"Ausschreibung", "Kalkulation", "Material"}) {
    SCOPED_TRACE(kind);
    set(-2, 0, "frmListenDatei", kind);
    set(-2, 0, "frmListenOpen", "0");
    passes = 0;
    textdoc::Editor doc;
    ArticleDocument pipeline(doc, closing);
    EXPECT_EQ(pipeline.load(), ArticleOutcome::WindowClosed);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(get(-2, 0, "frmListenOpen"), "0");
  }
}

TEST_F(Lists, ShortTenderRowAndSums) {
  printOptions("1", "1");
  articles({"4711;0;4;"});
  open("Ausschreibung");
  SavedDocument d = saved();
  d.expectCells({{1, 1, "001"}, {1, 2, "4"}, {1, 4, "12,50"}, {1, 5, "50,00"}, {2, 3, "Stck\r\nVorwandelement WC"}});
  EXPECT_TRUE(d.bold(2, 3));
  EXPECT_EQ(d.cell(3, 3), "für wandhängendes WC\r\nBauhöhe 1120 mm");
  EXPECT_FALSE(d.bold(3, 3));
  // Row 4 stays empty; the sums follow.
  EXPECT_EQ(d.cell(4, 3), "");
  const std::pair<std::string, std::string> sums[] = {
      {"Gesamtpreis (netto)", "50,00"}, {"MwSt. 19 %", "9,50"}, {"Gesamtpreis inkl. MwSt. ", "59,50"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.cell(5 + i, 3), sums[i].first);
    EXPECT_EQ(d.cell(5 + i, 5), sums[i].second);
    EXPECT_TRUE(d.bold(5 + i, 3)) << i;
    EXPECT_TRUE(d.bold(5 + i, 5)) << i;
  }
  EXPECT_EQ(d.rows(), 7);
  d.expectTextsFit();
  EXPECT_EQ(walllists::listState().ListKind, walllists::kShortTenderList);
  EXPECT_EQ(window->Posnummer(), 2);
}

TEST_F(Lists, TheCalculationCarriesAssemblyTimes) {
  printOptions("1", "1");
  articles({"4711;0;4;"});
  open("Kalkulation");
  SavedDocument d = saved();
  d.expectCells({{1, 1, "001"}, {1, 2, "4"}, {1, 5, "30"}, {1, 6, "120"}, {1, 7, "12,50"}, {1, 8, "50,00"},
      {2, 3, "Vorwandelement WC"}, {4, 4, "Gesamtpreis (netto)"}, {4, 8, "50,00"}, {4, 6, "120"}});
  EXPECT_TRUE(d.bold(4, 6));
  EXPECT_EQ(d.cell(6, 4), "Gesamtpreis inkl. MwSt. ");
  EXPECT_EQ(d.cell(6, 8), "59,50");
  d.expectTextsFit();
}

TEST_F(Lists, CalculationSumsByWhatTheArticlesCarry) {
  struct Case {
    std::string withPrices;
    std::vector<std::string> entries;
    int rows;         // rows of the list table
    std::string time;  // column 6 of the first sum row
    std::string net;
  } cases[] = {
      // Times without prices: the total time in the first of the three rows.
      {"0", {"4711;0;4;", "4712;0;2;"}, 8, "150", ""},
      // Neither (the plate has no assembly time): the three rows stay empty.
      {"0", {"4713;0;1;"}, 6, "", ""},
      {"1", {"4711;0;4;", "4712;0;2,5;"}, 8, "157,5", "70,00"},
  };
  dialogSql("INSERT INTO DruckKTexteKurz (ID, ArtikelID, Typ, Text, IsTab, Fett, Zeilenanzahl, "
            "ZellenRahmenbreiteUnten) VALUES (3, 4713, 3, 'Platte', 0, 0, 2, 0)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    walllists::resetListState();
    printOptions("1", c.withPrices);
    for (std::size_t i = 0; i < c.entries.size(); ++i) set(-2, 0, "Material", c.entries[i], i > 0);
    open("Kalkulation");
    SavedDocument d = saved();
    EXPECT_EQ(d.rows(), c.rows);
    const int sums = c.rows - 2;  // the first of the three sum rows
    EXPECT_EQ(d.cell(sums, 6), c.time);
    EXPECT_EQ(d.cell(sums, 8), c.net);
  }
}

TEST_F(Lists, LongTextsAndPositionNumbers) {
  printOptions("0", "1");
  articles({"4711;3;4;", "4712;7;0;"});
  open("Ausschreibung");
  SavedDocument d = saved();
  EXPECT_EQ(walllists::listState().ListKind, walllists::kLongTenderList);
  // The long tender prints only the quantity, never the second one.
  d.expectCells({{1, 1, "001"}, {1, 2, "4"}, {2, 3, "Stck\r\nVorwandelement WC für wandhängendes WC"},
      {3, 3, "selbsttragend, mit Unterputz-Spülkasten und Betätigungsplatte"},
      {4, 3, "Befestigung an der Rohwand\r\nBauhöhe 1120 mm"}, {5, 1, "002"}, {5, 2, ""}, {5, 4, "8,00"},
      {5, 5, "0,00"}, {6, 3, "m\r\nMontageschiene verzinkt"}, {8, 5, "50,00"}});
  d.expectTextsFit();
}

TEST_F(Lists, ShortTextsShowTheSecondQuantityWhenThereIsNoOther) {
  printOptions("1", "0");
  articles({"4711;3;0;", "4712;2,5;6;"});
  open("Ausschreibung");
  SavedDocument d = saved();
  d.expectCells({{1, 2, "3"}, {1, 4, ""}, {4, 1, "002"}, {4, 2, "6"}});
  // Without prices the tender has no sum block.
  EXPECT_EQ(d.rows(), 6);
}

TEST_F(Lists, TheDiscountLowersThePricesItsLabelNames) {
  printOptions("1", "1");
  prices("19", "10");
  articles({"4711;0;4;"});
  open("Ausschreibung");
  SavedDocument d = saved();
  d.expectCells({{1, 4, "11,25"}, {1, 5, "45,00"}, {5, 5, "45,00"}, {6, 5, "8,55"},
      {7, 3, "Gesamtpreis inkl. MwSt. und 10 % Rabatt"}, {7, 5, "53,55"}});
  d.expectTextsFit();
}

// An entry the list cannot read, an empty one too, refuses the list naming
// it: none is passed over, which would leave an article out of the bill.
TEST_F(Lists, EntriesWithAMissingFieldRefuseTheListNamingThem) {
  printOptions("1", "1");
  const std::pair<std::string, std::string> cases[] = {
      {"4712;1;;", "Der Wert fehlt: Liste Material des Projekts, Eintrag 2, Feld 3."},
      {";;", "Der Wert fehlt: Liste Material des Projekts, Eintrag 2, Feld 1."},
      {"4712;0;", "Der Wert fehlt: Liste Material des Projekts, Eintrag 2, Feld 3."},
      {"", "Der Eintrag ist leer: Liste Material des Projekts, Eintrag 2."},
  };
  for (const auto& [entry, message] : cases) {
    SCOPED_TRACE(entry);
    articles({"4711;0;4;", entry, "4712;0;2;"});
    open("Ausschreibung");
    EXPECT_EQ(told, std::vector<std::string>{message + " Die Liste wird nicht erstellt."});
  }
}

TEST_F(Lists, AnEntryWithoutItsLastSemicolonIsRead) {
  printOptions("1", "1");
  articles({"4711;0;4;", "4712;0;2"});
  open("Ausschreibung");
  EXPECT_EQ(told, std::vector<std::string>{});
  SavedDocument d = saved();
  d.expectCells({{4, 1, "002"}, {4, 2, "2"}, {4, 5, "16,00"}, {7, 1, ""}});
}

TEST_F(Lists, AnArticleWithoutTextBlockMakesNoList) {
  printOptions("1", "1");
  // 4713 has a price and no calculation block: the calculation cannot write
  // it and would bill without it.
  articles({"4713;0;1;", "4712;0;2;"});
  open("Kalkulation");
  EXPECT_EQ(told, std::vector<std::string>{"Die Zeile fehlt: Tabelle DruckKTexteKurz (" +
                                           (root / "RU" / "RU.mdb").string() +
                                           "), Artikel 4713, Spalte Typ. Die Liste wird nicht erstellt."});
  EXPECT_FALSE(button("tlExport")->isEnabled());
}

TEST_F(Lists, ABoldTextEqualToAnEarlierOneIsBoldInItsOwnCell) {
  printOptions("1", "0");
  dialogSql("UPDATE DruckATexteKurz SET Fett = -1 WHERE ID = 2");
  articles({"4711;0;1;", "4711;0;2;"});
  open("Ausschreibung");
  SavedDocument d = saved();
  for (int row : {2, 3, 5, 6}) EXPECT_TRUE(d.bold(row, 3)) << row;
}

TEST_F(Lists, TheMaterialListKeepsPositionsAndTotals) {
  printOptions("1", "1");
  set(-2, 0, "MaterialDaten", "Halle 2;;KW 12;Rest");
  articles({"4711;3;4;", "4712;0;6;"});
  open("Material");
  SavedDocument d = saved();
  d.expectCells({{1, 1, ""}, {1, 2, "Vorwandelement WC"}, {1, 3, "3"}, {1, 4, "RU-4711"}, {1, 5, "4"},
      {2, 2, "Montageschiene"}, {2, 3, ""}, {2, 5, "6"}});
  EXPECT_EQ(d.rows(), 3);
  d.expectTextsFit();
  EXPECT_EQ(window->Posnummer(), 1);
  EXPECT_EQ(walllists::listState().NetTotal, 0);
  // Head fields: the project, the clerk, the client, then MaterialDaten
  // field by field; the empty field leaves field 5 as the template has it.
  EXPECT_EQ(d.doc.fieldText(1), "Neubau Sporthalle");
  EXPECT_EQ(d.doc.fieldText(2), "Frau Kurz");
  EXPECT_EQ(d.doc.fieldText(3), "Stadtwerke Nord");
  EXPECT_EQ(d.doc.fieldText(4), "Halle 2");
  EXPECT_EQ(d.doc.fieldText(5), "x");
  EXPECT_EQ(d.doc.fieldText(6), "KW 12");
}

TEST_F(Lists, PageLinesNeedThePriceDatabase) {
  printOptions("1", "1");
  articles({"4711;0;4;"});
  open("Ausschreibung");
  std::string dump = textdoc::dumpDocument(saved().doc.document());
  EXPECT_NE(dump.find(" von  1"), std::string::npos);
  EXPECT_NE(dump.find(" page "), std::string::npos);

  // Without it no list is made.
  set(92, 608, "Caption", "fehlt");
  open("Ausschreibung");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("Die Preisliste \"fehlt\" (", 0), 0u) << told[0];
  EXPECT_FALSE(button("tlExport")->isEnabled());
}

TEST_F(Lists, TheDataSheetFillsItsFiveTables) {
  for (const char* v : {"Höhe;1120 mm;", "Breite;500 mm;", "Tiefe;;x"})
    set(-2, 0, "Datenblatt1", v, std::string(v) != "Höhe;1120 mm;");
  for (const char* v : {"a;b;c;", "d;e;f;", "g;h;i;"}) set(-2, 0, "Datenblatt2", v, std::string(v) != "a;b;c;");
  set(-2, 0, "Datenblatt2Summe", "Summe;123;");
  set(-2, 0, "Datenblatt3", "1;2;3;4;5;6;7;8;9;");
  set(-2, 0, "Datenblatt3Summe", "nur Wert");
  set(-2, 0, "Datenblatt4Summe", "Leer;0;");
  open("Datenblatt");
  SavedDocument d = saved();
  d.table = 11;
  EXPECT_EQ(d.rows(), 3);
  d.expectCells({{1, 1, "Höhe"}, {1, 2, "1120 mm"}, {3, 2, ""}, {3, 3, "x"}});
  d.table = 12;
  EXPECT_EQ(d.rows(), 4);
  d.expectCells({{3, 3, "i"}, {4, 3, "Summe"}, {4, 6, "123"}});
  d.table = 13;
  d.expectCells({{1, 9, "9"}, {2, 6, ""}, {2, 9, "nur Wert"}});
  d.table = 14;
  EXPECT_EQ(d.rows(), 2);
  EXPECT_EQ(d.cell(1, 3), "Leer");
  EXPECT_EQ(d.cell(1, 6), "0");
  d.table = 15;
  EXPECT_EQ(d.cell(1, 1), "");
  EXPECT_EQ(d.doc.document().page.width, 11096);
}

// A data-sheet list of one empty value is a list without rows, as every
// list of one empty value is: its sum stands in the table's first row,
// where it once went a row further down below an empty row. A text the
// table has no column for refuses the sheet naming where it stands (the
// list's entry and field, or the template's cell of a sum), where it once
// was left out without a word; an empty field there prints nothing either
// way.
TEST_F(Lists, ADataSheetListOfOneEmptyValueHasNoRowsAndEachTextItsColumn) {
  set(-2, 0, "Datenblatt2", "");
  set(-2, 0, "Datenblatt2Summe", "Summe;123;");
  open("Datenblatt");
  EXPECT_EQ(told, std::vector<std::string>{});
  SavedDocument sheet = saved();
  sheet.table = 12;
  EXPECT_EQ(sheet.rows(), 2);
  sheet.expectCells({{1, 3, "Summe"}, {1, 6, "123"}, {2, 3, ""}, {2, 6, ""}});

  const std::string notMade = " Die Liste wird nicht erstellt.";
  const std::string template_ = nativePath(program::app().ManufacturerFolder + "rtf\\Datenblatt.rtf");
  const struct {
    const char* name;
    const char* list;
    const char* value;
    std::string message;  // "" when the sheet is made
  } cases[] = {
      {"a field beyond the three columns", "Datenblatt1", "Höhe;1120;mm;x;",
       "Die Liste hat keine Spalte für „x“: Liste Datenblatt1 des Projekts, Eintrag 2, Feld 4 (Spalten der "
       "Liste: 1 bis 3)."},
      {"the last field without its \";\"", "Datenblatt1", "Höhe;1120;mm;x",
       "Die Liste hat keine Spalte für „x“: Liste Datenblatt1 des Projekts, Eintrag 2, Feld 4 (Spalten der "
       "Liste: 1 bis 3)."},
      {"a tenth field of nine columns", "Datenblatt3", "1;2;3;4;5;6;7;8;9;10;",
       "Die Liste hat keine Spalte für „10“: Liste Datenblatt3 des Projekts, Eintrag 2, Feld 10 (Spalten der "
       "Liste: 1 bis 9)."},
      {"empty fields beyond the columns", "Datenblatt1", "Höhe;1120;mm;; ;", ""},
      {"the last column", "Datenblatt3", "1;2;3;4;5;6;7;8;9;", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set(-2, 0, c.list, "a;b;c;");
    set(-2, 0, c.list, c.value, true);
    open("Datenblatt");
    if (c.message.empty()) {
      EXPECT_EQ(told, std::vector<std::string>{});
      EXPECT_TRUE(button("tlExport")->isEnabled());
    } else {
      EXPECT_EQ(told, std::vector<std::string>{c.message + notMade});
      EXPECT_FALSE(button("tlExport")->isEnabled());
    }
    set(-2, 0, c.list, "");
  }

  // A sum's value in the ninth column of a table of six.
  const std::filesystem::path sheetFile = root / "RU" / "rtf" / "Datenblatt.rtf";
  std::string text = testfiles::fileText(sheetFile);
  const std::size_t prices = text.find("Preise");
  ASSERT_NE(prices, std::string::npos);
  std::string narrow = text.substr(prices);
  narrow = replaced(narrow, "\\cellx7700\\cellx8800\\cellx9900", "");
  narrow = replaced(narrow, "\\pard\\intbl\\f0\\fs18 \\cell\\pard\\intbl\\f0\\fs18 \\cell\\pard\\intbl\\f0\\fs18 \\cell\\row",
                    "\\row");
  write(sheetFile, text.substr(0, prices) + narrow);
  set(-2, 0, "Datenblatt5Summe", "Summe;99;");
  open("Datenblatt");
  EXPECT_EQ(told, std::vector<std::string>{"Die Spalte fehlt: Tabelle der Liste in der Vorlage " + template_ +
                                           ", Zeile 1, Spalte 9." + notMade});
  // Its label alone fits.
  set(-2, 0, "Datenblatt5Summe", "Summe;;");
  open("Datenblatt");
  EXPECT_EQ(told, std::vector<std::string>{});
}

// An article's text block inserts the rows its first row's Zeilenanzahl
// gives. A block of one text below the position row needs two (its text
// row and the row the next article begins in); a count of 1 or none is one
// short. The table grows where it lacks the row: every text, position, price
// and total reaches the list, which is the list of a count that fits.
TEST_F(Lists, AShortRowCountOfATextBlockGivesTheListOfACountThatFits) {
  program::testing::executeSql(root / "RU" / "Preise" / "Preise2026.mdb",
                               "INSERT INTO Preise VALUES (5, 4714, 1.5, 'Dübel', 1, 'RU-4714', '')");
  dialogSql("INSERT INTO RUVAMaterial VALUES (4, 4714, 0, 'Dübel')");
  articles({"4711;0;4;", "4714;0;10;", "4712;0;2;", "4714;0;6;"});
  struct Kind {
    const char* kind;
    const char* shortTexts;
    std::string table;
    std::vector<std::string> shown;  // rows that start so, in this order
  } kinds[] = {
      {"Ausschreibung", "1", "DruckATexteKurz",
       {"001 | 4", "002 | 10", "003 | 2", "004 | 6", " |  | Gesamtpreis (netto) |  | 90,00",
        " |  | MwSt. 19 % |  | 17,10", " |  | Gesamtpreis inkl. MwSt.  |  | 107,10"}},
      {"Ausschreibung", "0", "DruckATexteLang",
       {"001 | 4", "002 | 10", "003 | 2", "004 | 6", " |  | Gesamtpreis (netto) |  | 90,00",
        " |  | Gesamtpreis inkl. MwSt.  |  | 107,10"}},
      {"Kalkulation", "1", "DruckKTexteKurz",
       {"001 | 4", "002 | 10", "003 | 2", "004 | 6", " |  |  | Gesamtpreis (netto) |  | 150 |  | 90,00",
        " |  |  | MwSt. 19 % |  |  |  | 17,10", " |  |  | Gesamtpreis inkl. MwSt.  |  |  |  | 107,10"}},
      {"Material", "1", "DruckMTexteKurz", {" |  | Stck", " |  | Stck"}},
  };
  auto startsInOrder = [](const std::vector<std::string>& rows, const std::vector<std::string>& starts) {
    std::size_t at = 0;
    for (const std::string& row : rows)
      if (at < starts.size() && row.rfind(starts[at], 0) == 0) ++at;
    return at == starts.size();
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.table);
    printOptions(k.shortTexts, "1");
    auto block = [&](int rows) {
      dialogSql(("DELETE FROM " + k.table + " WHERE ArtikelID = 4714; INSERT INTO " + k.table +
                 " (ID, ArtikelID, Typ, Text, IsTab, Fett, Zeilenanzahl, ZellenRahmenbreiteUnten) VALUES "
                 "(90, 4714, 3, 'Stck~Dübel 8 mm', 0, 0, " + std::to_string(rows) + ", 1)").c_str());
    };
    block(2);
    open(k.kind);
    const SavedDocument fitting = saved();
    const std::vector<std::string> rows = textdoc::test::filledRows(fitting.doc, fitting.table);
    EXPECT_TRUE(startsInOrder(rows, k.shown)) << ::testing::PrintToString(rows);
    const std::string fittingDump = textdoc::dumpDocument(fitting.doc.document());
    for (int count : {1, 0}) {
      SCOPED_TRACE(count);
      block(count);
      open(k.kind);
      const SavedDocument d = saved();
      EXPECT_EQ(textdoc::test::filledRows(d.doc, d.table), rows);
      EXPECT_TRUE(textdoc::dumpDocument(d.doc.document()) == fittingDump) << "the list of a count that fits";
      EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace kav::articlelists
