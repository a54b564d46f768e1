// The performance table of the heat-exchanger documents, cell by cell: the
// title by edition, the water and steam layouts of the data sheet and the
// offer, the dimensions, and the shared texts emptied after use.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "program/lists/heat/heat_selection.h"
#include "program/lists/heat/performance_table.h"
#include "tests/documents/heat_fixture.h"

namespace kav::documents {
namespace {

using testing::HeatEdition;

constexpr int T = kHeatProductTable;

// The table of the template has one row; the product text makes room.
class Performance : public HeatEdition {
 protected:
  textdoc::Editor doc;

  void build(const std::string& medium, HeatDocument document) {
    doc = loaded("Datenblatt.rtf");
    // The template's product table has a single row, so rows are inserted at its first cell;
    // without them the cells in rows 2 to 9 that the tests read would not exist.
    doc.setSelectionStart(doc.cellStart(T, 1, 1));
    doc.insertRows(2, 8);
    operatingData(medium);
    gridEntry("1;QX 120;x;x;x;110;16;10;");
    // GetProduktID fills the shared selection texts, and ProduktDaten reads and then empties them,
    // so every build runs both again in this order.
    GetProduktID(GridChoice{1, "QX 120", 103}, ConnectionColumns::DataSheet);
    ProduktDaten(doc, document);
  }
  std::string cell(int r, int c) { return doc.cellText(T, r, c); }
  // Turns each "~" into a CRLF line break, so "a~b" becomes "a\r\nb"; an expected text that
  // already holds "\r\n" passes through unchanged.
  static std::string lines(std::string text) {
    std::string out;
    for (char c : text) out += c == '~' ? std::string("\r\n") : std::string(1, c);
    return out;
  }
};

TEST_F(Performance, WaterAndSteamOnTheDataSheet) {
  struct Cell {
    int row, column;
    std::string text;  // "~" for each line break
  };
  struct Case {
    std::string medium;
    std::vector<Cell> cells;
  } cases[] = {
      {"wasser",
       {{2, 2, "QUIREX QX 120"},
        {5, 2, "Medium~~Leistung~~Eintrittstemperatur~Austrittstemperatur~Volumenstrom~Druckverlust~"
               "log. Delta tm~Flächenüberschuß~~max. Betriebsdruck~max. Betriebstemperatur~Anschlüsse\r\n"},
        {5, 3, "~~kW~~°C~°C~m ³ / h~kPa~K~%~~bar~°C~DN/PN"},
        {5, 4, "wasser~~~~10~60~7,2~12~~~~16~110~DN 40  "},
        {5, 5, "~~250~~~~~~38,5~8"},
        {5, 6, "Heizwasser~~~~90~70~10,8~15~~~~10~110~DN 50/16"},
        {9, 4, "500.00~1200~85 kg~95 kg"}}},
      {"Sattdampf",
       {{5, 2, "Medium~~Leistung~Sattdampf~~Eintrittstemperatur~Austrittstemperatur~Massenstrom~"
               "Druckverlust~log.Delta tm(Dampf)~log.Delta tm(Kondensat)~Flächenüberschuß~~"
               "max. Betriebsdruck~max. Betriebstemperatur~Anschlüsse\r\n"},
        {5, 3, "~~kW~bar abs~~°C~°C~kg / h~kPa~K~K~%~~bar~°C~DN/PN"},
        {5, 4, "Sattdampf~~~~~10~60~410~12~~~~~16~110~DN 40  "},
        {5, 5, "~~250~4,5~~~~~~38,5~22,1~8"},
        {5, 6, "Heizwasser~~~~~90~70~390~15~~~~~10~110~DN 50/16"}}},
  };
  // Each case calls build, which reloads the template, so the water layout never leaves rows
  // behind for the steam case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.medium);
    build(c.medium, HeatDocument::DataSheet);
    for (const Cell& expected : c.cells) {
      EXPECT_EQ(cell(expected.row, expected.column), lines(expected.text))
          << "row " << expected.row << ", column " << expected.column;
    }
  }
}

TEST_F(Performance, TheOfferHasNoLabelsAndNoSurfaceExcess) {
  build("Wasser", HeatDocument::Offer);
  EXPECT_EQ(cell(5, 2), "");
  EXPECT_EQ(cell(5, 3), "");
  // The offer drops the surface-excess line, so column 4 has one blank line fewer before "16" than
  // on the data sheet, and the trailing "8" is gone from column 5.
  EXPECT_EQ(cell(5, 4), lines("Wasser~~~~10~60~7,2~12~~~16~110~DN 40  "));
  EXPECT_EQ(cell(5, 5), lines("~~250~~~~~~38,5"));
  // With an empty medium the cells take the steam values (410, 4,5, 22,1), but no medium name
  // opens column 4.
  build("", HeatDocument::Offer);
  EXPECT_EQ(cell(5, 4), lines("~~~~~10~60~410~12~~~~16~110~DN 40  "));
  EXPECT_EQ(cell(5, 5), lines("~~250~4,5~~~~~~38,5~22,1"));
}

TEST_F(Performance, TitleByEdition) {
  struct Case {
    std::string code, title;
    int width;
  } cases[] = {{"qvm", "QUIREX QX 120", 0}, {"KVM", "Kelvaro VARMETIK QX 120", 4690}, {"VELT", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    program::app().ManufacturerCode = c.code;
    build("Wasser", HeatDocument::DataSheet);
    EXPECT_EQ(cell(2, 2), c.title);
    // rows[1] is the table's second row, the title row. With a width set, its second cell widens
    // to that width and the next two cells shrink to 20.
    const auto& row = doc.document().findTable(T)->rows[1];
    if (c.width) {
      EXPECT_EQ(row.cells[1].width, c.width);
      EXPECT_EQ(row.cells[2].width, 20);
      EXPECT_EQ(row.cells[3].width, 20);
    }
    // The other columns are written whatever the edition.
    EXPECT_NE(cell(5, 4), "");
  }
}

TEST_F(Performance, TheSelectionTextsAreUsedOnce) {
  build("Wasser", HeatDocument::DataSheet);
  const HeatSelection& s = heatSelection();
  EXPECT_EQ(s.SelectedProductDimensions, "");
  EXPECT_EQ(s.Connection1Text, "");
  EXPECT_EQ(s.Connection2Text, "");
  // The selection texts were emptied by the first run, so a second ProduktDaten without
  // GetProduktID writes no dimensions in row 9. Column 6 then ends after its blank lines, without
  // the pressure, temperature and connection lines.
  ProduktDaten(doc, HeatDocument::DataSheet);
  EXPECT_EQ(cell(9, 4), "");
  EXPECT_EQ(cell(5, 6), lines("Heizwasser~~~~90~70~10,8~15~~~~"));
}

TEST_F(Performance, AValueWithLineBreaksPushesItsColumnDown) {
  build("Wasser", HeatDocument::DataSheet);
  // Set after build, so GetProduktID runs again to pick up the new caption.
  caption(4, 403, "250~kW");
  gridEntry("1;QX 120;x;x;x;110;16;10;");
  GetProduktID(GridChoice{1, "QX 120", 103}, ConnectionColumns::DataSheet);
  ProduktDaten(doc, HeatDocument::DataSheet);
  // "250" and "kW" fill two lines, so "38,5" lands one line lower than its place on the data sheet
  // ("~~250~~~~~~38,5~8").
  EXPECT_EQ(cell(5, 5), lines("~~250~kW~~~~~~38,5~8"));
}

}  // namespace
}  // namespace kav::documents
