// The heat-exchanger windows on a small QVM edition: the offer for the row
// the user picked in the product grid (table 22, header, currency), the data
// sheet, opening twice, types that hold a quote, a missing template,
// printing every page and no table handle left behind.

#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include <algorithm>

#include "platform/controls/flex_grid.h"
#include "platform/textdoc/editor.h"
#include "program/lists/heat/heat_windows.h"
#include "tests/documents/heat_fixture.h"
#include "tests/textdoc/table_checks.h"

namespace kav::documents {
namespace {

using testing::HeatEdition;

constexpr int T = kHeatProductTable;

class HeatWindow : public HeatEdition {
 protected:
  controls::FlexGrid grid;

  void SetUp() override {
    HeatEdition::SetUp();
    // The product grid as the main window fills it from element 103.
    grid.setRows(3);
    grid.setCols(9);
    grid.setTag("103");
    gridEntry("1;QX 120;a;b;c;110;16;10;");
    program::SetContainerValue(0, 3, 103, "Caption", "2;QX 1'20;a;b;c;95;6;6;", true);
    grid.setTextMatrix(1, 1, "QX 120");
    grid.setTextMatrix(2, 1, "QX 1'20");
    grid.resize(600, 200);
    grid.show();
    operatingData("Dampf");
    caption(1, 417, "2");
    caption(92, 5, "19");
    caption(92, 6, "10");
    caption(92, 9, "Preise");
    set(94, 74, "Value", "1");
  }
  void pick(int row) {
    QWidget* viewport = grid.view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {},
                      grid.view()->visualRect(grid.view()->model()->index(row - 1, 1)).center());
    ASSERT_EQ(grid.rowSel(), row);
  }
};

TEST_F(HeatWindow, TheOfferOfThePickedRow) {
  const int32_t free = nextHandle();
  pick(1);
  frmDruck window(nullptr, &grid);
  window.load();
  textdoc::Editor& doc = window.document();
  EXPECT_EQ(window.caption(), "Druckvorschau");
  EXPECT_EQ(window.templatePath(), program::app().ManufacturerFolder + "rtf\\QX-Ausschr1a.rtf");
  EXPECT_EQ(doc.cellText(T, 1, 1), "2 Stck.");
  EXPECT_EQ(doc.cellText(T, 1, 2), "Bestell-Nr.: 123-45");
  EXPECT_EQ(doc.cellText(T, 1, 7), "900,00");
  EXPECT_EQ(doc.cellText(T, 2, 2), "QUIREX QX 120");
  EXPECT_EQ(doc.cellText(T, 5, 7), "1.800,00");
  EXPECT_EQ(doc.cellText(T, 6, 7), "342,00");
  EXPECT_EQ(doc.cellText(T, 7, 7), "2.142,00");
  EXPECT_EQ(doc.fieldText(12), "Angebot");
  EXPECT_EQ(doc.fieldText(13), "EUR");
  EXPECT_EQ(doc.fieldText(14), "EUR");
  EXPECT_EQ(doc.cellText(T, 9, 4), "500.00\r\n1200\r\n85 kg\r\n95 kg");
  // The connection lines of the offer come from the text columns.
  EXPECT_NE(doc.cellText(T, 5, 6).find("G 2\"/16"), std::string::npos);
  window.unload();
  EXPECT_EQ(nextHandle(), free);
  EXPECT_TRUE(ui.events().empty());

  // Opened again, it builds the same document: no dimension twice.
  frmDruck again(nullptr, &grid);
  again.load();
  EXPECT_EQ(again.document().cellText(T, 9, 4), "500.00\r\n1200\r\n85 kg\r\n95 kg");
  EXPECT_EQ(again.document().cellText(T, 1, 7), "900,00");
}

TEST_F(HeatWindow, ATypeWithAQuoteIsFound) {
  pick(2);
  frmDruck window(nullptr, &grid);
  window.load();
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(window.document().cellText(T, 1, 2), "Bestell-Nr.: 678-90");
  EXPECT_EQ(window.document().cellText(T, 2, 2), "QUIREX QX 1'20");
}

TEST_F(HeatWindow, TheDataSheetOfThePickedRow) {
  pick(1);
  program::app().ManufacturerCode = "KVM";
  frmDatenblatt window(nullptr, &grid);
  window.load();
  textdoc::Editor& doc = window.document();
  EXPECT_EQ(window.templatePath(), program::app().ManufacturerFolder + "rtf\\QX-Datenblatt.rtf");
  EXPECT_EQ(doc.fieldText(12), "Datenblatt");
  EXPECT_EQ(doc.fieldText(13), "x13");
  EXPECT_EQ(doc.cellText(T, 1, 1), "1 Stck.");
  EXPECT_EQ(doc.cellText(T, 1, 7), "");
  EXPECT_EQ(doc.cellText(T, 2, 2), "Kelvaro VARMETIK QX 120");
  EXPECT_NE(doc.cellText(T, 5, 2).find("Sattdampf"), std::string::npos);
  EXPECT_NE(doc.cellText(T, 5, 6).find("DN 50/16"), std::string::npos);
}

// The offer's first text block inserts the rows its Zeilenanzahl gives, or
// eight without one; twelve texts and the three price lines need fifteen,
// two texts (the second three rows below the first) with the dimensions in
// row 9 need eight. Where the count is short the table grows: every text,
// figure and price line reaches the offer, which reads as with a count that
// fits.
TEST_F(HeatWindow, AShortRowCountGivesTheOfferOfACountThatFits) {
  pick(1);
  auto texts = [this](int count, int rows) {
    std::string values;
    for (int i = 1; i <= count; ++i) {
      values += std::string(i > 1 ? ", " : "") + "(" + std::to_string(i) + ", 3, 0, 2, 'Text " + std::to_string(i) +
                "', 0, -1, 0, " + std::to_string(i == 1 ? rows : 0) + ")";
    }
    sql(folder() / "QVM.mdb",
        "DELETE FROM DruckATexte; INSERT INTO DruckATexte (ID, Art, [Index], Typ, Text, Fett, IsTab, bNeueBreite, "
        "Zeilenanzahl) VALUES " + values + ";");
  };
  auto offerRows = [this] {
    frmDruck window(nullptr, &grid);
    window.load();
    std::vector<std::string> rows = textdoc::test::filledRows(window.document(), T);
    window.unload();
    return rows;
  };
  auto has = [](const std::vector<std::string>& rows, const std::string& part) {
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(part) != std::string::npos; });
  };
  struct Case {
    int texts, fits;
    std::vector<int> short_;
    std::vector<std::string> shown;  // the first text's cell takes the product's title
  } cases[] = {
      {12, 15, {0, 14}, {"Text 2 |", "Text 11 |", "Text 12 |"}},
      {2, 8, {2, 1}, {"Text 2 |", "500.00\r\n1200\r\n85 kg\r\n95 kg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts);
    texts(c.texts, c.fits);
    const std::vector<std::string> fitting = offerRows();
    std::vector<std::string> shown = c.shown;
    for (const char* line : {" | Summe = |  |  |  |  | 1.800,00", " | MwSt. 19 % = |  |  |  |  | 342,00",
                             " | Summe inkl. MwSt. = |  |  |  |  | 2.142,00"})
      shown.push_back(line);
    for (const std::string& part : shown) EXPECT_TRUE(has(fitting, part)) << part << ::testing::PrintToString(fitting);
    for (int rows : c.short_) {
      SCOPED_TRACE(rows);
      texts(c.texts, rows);
      EXPECT_EQ(offerRows(), fitting);
    }
  }
  EXPECT_TRUE(ui.messageTexts().empty());
}

TEST_F(HeatWindow, AMissingTemplateIsReported) {
  pick(1);
  std::filesystem::remove(folder() / "rtf" / "QX-Ausschr1a.rtf");
  frmDruck window(nullptr, &grid);
  window.load();
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("QX-Ausschr1a.rtf"), std::string::npos);
  EXPECT_EQ(window.templatePath(), "");
}

TEST_F(HeatWindow, PrintingOffersEveryPage) {
  pick(1);
  // A second page: a long text block.
  std::string lines;
  for (int i = 0; i < 80; ++i) lines += "Zeile " + std::to_string(i) + "~";
  sql(folder() / "QVM.mdb", "UPDATE DruckATexte SET Text = '" + lines + "' WHERE ID = 3;");
  frmDruck window(nullptr, &grid);
  window.load();
  ui.queuePdfPrinter((root / "angebot.pdf").string());
  window.runCommand("Drucken");
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_GE(ui.events()[0].printer.toPage, 2);
  EXPECT_EQ(ui.events()[0].printer.toPage, walllists::listState().PageCount);
  EXPECT_TRUE(std::filesystem::exists(root / "angebot.pdf"));
}

}  // namespace
}  // namespace kav::documents
