// The product text of the heat-exchanger documents in table 22: the text
// blocks of the product kind and medium in ID order, placed by the block
// rules; the data sheet's sum row; the offer's price lines.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/heat/heat_product_text.h"
#include "program/lists/heat/heat_selection.h"
#include "tests/documents/heat_fixture.h"
#include "tests/textdoc/table_checks.h"

namespace kav::documents {
namespace {

using testing::HeatEdition;

constexpr int T = kHeatProductTable;

class ProductText : public HeatEdition {
 protected:
  textdoc::Editor doc;

  void SetUp() override {
    HeatEdition::SetUp();
    gridEntry("1;QX 120;x;x;x;110;16;10;");
    GetProduktID(GridChoice{1, "QX 120", 103}, ConnectionColumns::Offer);
    caption(4, 390, "Dampf");
    doc = loaded("Ausschr1a.rtf");
  }
  // Replaces the text blocks of product kind 3, medium 0.
  void blocks(const std::string& values) {
    sql(folder() / "QVM.mdb",
        "DELETE FROM DruckATexte; INSERT INTO DruckATexte (ID, Art, [Index], Typ, Text, Fett, IsTab, bNeueBreite, "
        "Zeilenanzahl) VALUES " + values + ";");
  }
  int rows() { return textdoc::test::tableRows(doc, T); }
  std::string cell(int r, int c) { return doc.cellText(T, r, c); }
  void offer(const std::string& quantity, const std::string& vat, const std::string& discount,
             const std::string& prices) {
    caption(1, 417, quantity);
    walllists::listState().VatPercent = vat;
    walllists::listState().DiscountPercent = discount;
    set(94, 74, "Value", prices);
  }
};

TEST_F(ProductText, TheOfferPricesTheProductBelowItsTexts) {
  offer("2", "19", "10", "1");
  PrintProduktID(doc, 0, HeatDocument::Offer);
  EXPECT_EQ(rows(), 9);
  EXPECT_EQ(cell(1, 1), "2 Stck.");
  EXPECT_EQ(cell(1, 2), "Bestell-Nr.: 123-45");
  EXPECT_EQ(cell(1, 7), "900,00");
  // ID order: the blocks were stored 3, 1, 5.
  EXPECT_EQ(cell(2, 2), "Dampf-Wärmeübertrager");
  EXPECT_TRUE(isBold(doc, "Dampf-Wärmeübertrager"));
  EXPECT_EQ(cell(3, 2), "Rohrbündel\r\nEdelstahl");
  EXPECT_EQ(cell(4, 4), "Schlusstext");
  EXPECT_EQ(doc.document().findTable(T)->rows[3].cells[1].width, 7756);
  const std::pair<std::string, std::string> lines[] = {
      {"Summe =", "1.800,00"}, {"MwSt. 19 % =", "342,00"}, {"Summe inkl. MwSt. =", "2.142,00"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cell(5 + i, 2), lines[i].first);
    EXPECT_EQ(cell(5 + i, 7), lines[i].second);
  }
  EXPECT_TRUE(isBold(doc, "Summe ="));
  EXPECT_TRUE(isBold(doc, "1.800,00"));
  EXPECT_FALSE(isBold(doc, "342,00"));
  EXPECT_EQ(doc.document().findTable(T)->rows[4].cells[0].width, 822);
}

TEST_F(ProductText, PriceLinesByOptionQuantityVatAndDiscount) {
  struct Case {
    std::string quantity, vat, discount, prices;
    std::vector<std::string> column7;  // rows 5 to 7
    std::string vatLabel, unit;
  } cases[] = {
      {"2", "19", "10", "0", {"", "", ""}, "", ""},
      {"2", "19", "10", "", {"", "", ""}, "", ""},
      {"2", "19", "10", "-1", {"1.800,00", "342,00", "2.142,00"}, "MwSt. 19 % =", "900,00"},
      {"1", "19,5", "", "1", {"1.000,00", "195,00", "1.195,00"}, "MwSt. 19,5 % =", "1.000,00"},
      {"2", "19", "-10", "1", {"2.200,00", "418,00", "2.618,00"}, "MwSt. 19 % =", "1.100,00"},
      {"4", "0", "x", "1", {"4.000,00", "0,00", "4.000,00"}, "MwSt. 0 % =", "1.000,00"},
      {"0", "19", "", "1", {"0,00", "0,00", "0,00"}, "MwSt. 19 % =", "1.000,00"},
      // A discount of 100 % is none: the price as the price list holds it.
      {"1", "19", "100", "1", {"1.000,00", "190,00", "1.190,00"}, "MwSt. 19 % =", "1.000,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity + " " + c.vat + " " + c.discount + " " + c.prices);
    doc = loaded("Ausschr1a.rtf");
    offer(c.quantity, c.vat, c.discount, c.prices);
    PrintProduktID(doc, 0, HeatDocument::Offer);
    EXPECT_EQ(cell(6, 2), c.vatLabel);
    EXPECT_EQ(cell(1, 7), c.unit);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cell(5 + i, 7), c.column7[i]);
  }
}

// A quantity that is no whole number of heat exchangers is priced as none:
// the offer is refused naming it, as every edition refuses a count of
// pieces that is not whole; the data sheet, which shows one, is made.
TEST_F(ProductText, AQuantityThatIsNoWholeNumberRefusesTheOffer) {
  const std::pair<std::string, std::string> cases[] = {
      {"2,5", "\u201e2,5\u201c ist keine ganze Zahl"}, {"3.5", "\u201e3.5\u201c ist keine ganze Zahl"},
      {"", "Der Wert fehlt"}, {"-1", "\u201e-1\u201c ist negativ"}, {"zwei", "\u201ezwei\u201c ist keine Zahl"}};
  for (const auto& [quantity, why] : cases) {
    SCOPED_TRACE(quantity);
    walllists::clearRefusal();
    doc = loaded("Ausschr1a.rtf");
    offer(quantity, "19", "", "1");
    PrintProduktID(doc, 0, HeatDocument::Offer);
    EXPECT_EQ(walllists::listState().MissingData, why + ": St\u00fcckzahl des Angebots (Dialog 1, Element 417).");
    EXPECT_EQ(cell(1, 1), "");
    walllists::clearRefusal();
    doc = loaded("Datenblatt.rtf");
    PrintProduktID(doc, 0, HeatDocument::DataSheet);
    EXPECT_EQ(walllists::listState().MissingData, "");
    EXPECT_EQ(cell(1, 1), "1 Stck.");
  }
}

TEST_F(ProductText, WithoutPriceTheOfferAsksForIt) {
  offer("2", "19", "", "1");
  heatSelection().ProductPrice = 0;
  PrintProduktID(doc, 0, HeatDocument::Offer);
  EXPECT_EQ(cell(5, 7), "Preis auf Anfrage");
  EXPECT_FALSE(isBold(doc, "Preis auf Anfrage"));
  EXPECT_EQ(cell(6, 2), "MwSt. 19 % =");
  EXPECT_EQ(cell(6, 7), "");
  EXPECT_EQ(cell(1, 7), "");
}

TEST_F(ProductText, TheDataSheetShowsOnePieceAndClosesRowNine) {
  PrintProduktID(doc, 0, HeatDocument::DataSheet);
  EXPECT_EQ(cell(1, 1), "1 Stck.");
  EXPECT_EQ(cell(5, 2), "");
  const auto& row9 = doc.document().findTable(T)->rows[8];
  const int widths[] = {822, 2438, 911, 1381, 932, 1878, 1842};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(row9.cells[c].width, widths[c]);
    EXPECT_GT(row9.cells[c].borders.bottom, 0);
  }
}

TEST_F(ProductText, RowsInsertedForTheFirstBlock) {
  struct Case {
    int count;
    HeatDocument document;
    int rows;
  } cases[] = {
      // A count too small for the data sheet's texts and its row 9: the table grows to row 9.
      {11, HeatDocument::DataSheet, 9}, {0, HeatDocument::DataSheet, 9},  {2, HeatDocument::DataSheet, 9},
      {3, HeatDocument::DataSheet, 9},  {4, HeatDocument::DataSheet, 9},  {11, HeatDocument::Offer, 12},
      {0, HeatDocument::Offer, 9},      {-2, HeatDocument::Offer, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    blocks("(1, 3, 0, 2, 'erster', 0, -1, 0, " + std::to_string(c.count) + "), (2, 3, 0, 2, 'zweiter', 0, -1, 0, 0)");
    doc = loaded("Ausschr1a.rtf");
    set(94, 74, "Value", "0");
    caption(1, 417, "1");
    PrintProduktID(doc, 0, c.document);
    EXPECT_EQ(rows(), c.rows);
  }
}

TEST_F(ProductText, PlacementOfTheBlocks) {
  struct Case {
    std::string blocks;
    std::vector<std::tuple<int, int, std::string>> cells;
  } cases[] = {
      // One block alone: the last-row rule only.
      {"(1, 3, 0, 2, 'allein', 0, 0, 0, 0)", {{1, 1, ""}, {1, 2, ""}}},
      {"(1, 3, 0, 2, 'allein', 0, -1, 0, 0)", {{1, 1, ""}, {1, 2, "allein"}}},
      // Two blocks: the second at row 5, or beside row 4.
      {"(1, 3, 0, 2, 'a~b', 0, 0, 0, 0), (2, 3, 0, 2, 'zwei', 0, -1, 0, 0)",
       {{1, 1, "1 Stck."}, {2, 2, "a\r\nb"}, {5, 2, "zwei"}}},
      {"(1, 3, 0, 2, 'a', 0, 0, 0, 0), (2, 3, 0, 3, 'zwei', 0, 0, 0, 0)", {{2, 2, "a"}, {4, 3, "zwei"}}},
      // Middle blocks: Typ 2 opens a row, 3 to 6 join it, the quantity's and
      // the prices' columns (1, 7) are left out.
      {"(1, 3, 0, 2, 'a', 0, 0, 0, 0), (2, 3, 0, 2, 'b', 0, -1, 0, 0), (3, 3, 0, 3, 'c~d', 0, -1, 0, 0), "
       "(4, 3, 0, 6, 'e', 0, -1, 0, 0), (5, 3, 0, 7, 'f', 0, -1, 0, 0), (6, 3, 0, 1, 'h', 0, -1, 0, 0), "
       "(7, 3, 0, 2, 'g', 0, -1, 0, 0)",
       {{3, 2, "b"}, {3, 3, "c\r\nd"}, {3, 6, "e"}, {3, 7, ""}, {4, 1, ""}, {4, 2, "g"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    blocks(c.blocks);
    doc = loaded("Datenblatt.rtf");
    PrintProduktID(doc, 0, HeatDocument::DataSheet);
    for (const auto& [r, col, text] : c.cells) EXPECT_EQ(cell(r, col), text) << r << "," << col;
  }
}

TEST_F(ProductText, BoldAndWidthsOfTheMiddleBlocks) {
  blocks("(1, 3, 0, 2, 'eins', 0, 0, 0, 0), (2, 3, 0, 2, 'fett', -1, 0, 0, 0), "
         "(3, 3, 0, 3, 'neu', 0, -1, -1, 0), (4, 3, 0, 2, 'letzter', -1, -1, 0, 0)");
  PrintProduktID(doc, 0, HeatDocument::DataSheet);
  EXPECT_TRUE(isBold(doc, "fett"));
  EXPECT_FALSE(isBold(doc, "letzter"));
  EXPECT_FALSE(isBold(doc, "eins"));
  const auto* table = doc.document().findTable(T);
  // Row 3 had the plain widths, then the column-3 widths of the joining text.
  EXPECT_EQ(table->rows[2].cells[1].width, 2438);
  EXPECT_EQ(table->rows[2].cells[2].width, 5072);
  // Row 4 got the new widths before the joining text was placed above it.
  EXPECT_EQ(table->rows[3].cells[1].width, 2200);
}

TEST_F(ProductText, WaterSelectsTheWaterTextsInAnyCase) {
  caption(4, 390, "WASSER");
  PrintProduktID(doc, 0, HeatDocument::DataSheet);
  EXPECT_EQ(cell(2, 2), "Wasser-Wärmeübertrager");
}

TEST_F(ProductText, NothingIsWrittenWithoutPriceDatabaseOrTexts) {
  const int32_t free = nextHandle();
  set(94, 74, "Value", "1");
  program::app().PriceDatabaseName = "fehlt";
  PrintProduktID(doc, 0, HeatDocument::Offer);
  program::app().PriceDatabaseName = "Preise";
  heatSelection().SelectedProductArt = 4;
  PrintProduktID(doc, 0, HeatDocument::Offer);
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(cell(1, 2), "");
  EXPECT_EQ(nextHandle(), free);
  EXPECT_TRUE(ui.events().empty());
}

}  // namespace
}  // namespace kav::documents
