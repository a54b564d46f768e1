// The body of the KELVARO tender in table 24: product blocks in ID order by
// the KELVARO rules (texts in every second row, a Typ 3 text beside the row
// above, widths by IsTab), price lines, totals, and products that cannot be
// written leaving the list as it stands.

#include <gtest/gtest.h>

#include "program/lists/kelvaro/tender_text.h"
#include "program/lists/frame/list_state.h"
#include "tests/kelvaro/kelvaro_fixture.h"

namespace kav::documents::kelvaro {
namespace {

using testing::KelvaroEdition;
constexpr int T = kListTable;

class TenderText : public KelvaroEdition {
 protected:
  textdoc::Editor doc;

  void SetUp() override {
    KelvaroEdition::SetUp();
    walllists::listState().VatPercent = "19";
    walllists::listState().DiscountPercent = "";
    priceOption("1");
    doc = loaded("KELVARO-Ausschreibung.rtf");
  }
  std::string cell(int r, int c) const { return doc.cellText(T, r, c); }
  int width(int r, int c) const { return doc.document().findTable(T)->rows.at(r - 1).cells.at(c - 1).width; }
  int rows() const { return testing::tableRows(doc, T); }
  double net() const { return walllists::listState().NetTotal; }
  void blocks(const std::string& values) {
    sql(folder() / "KELVARO.mdb",
        "DELETE FROM DruckATexte; INSERT INTO DruckATexte (ID, ProduktID, Typ, Text, Fett, IsTab, Zeilenanzahl) "
        "VALUES " + values + ";");
  }
};

TEST_F(TenderText, TwoProductsAddUpToTheTotals) {
  int16_t row = static_cast<int16_t>(PrintATextLang(doc, 100, 1, "12-345", 0));
  EXPECT_EQ(row, 9);
  row = static_cast<int16_t>(PrintATextLang(doc, 200, 1, "67-890", row));
  EXPECT_EQ(row, 19);
  EXPECT_DOUBLE_EQ(net(), 30);
  PrintSummeAusschreibung(doc, row);
  EXPECT_EQ(row, 24);

  // Product 100: its blocks in ID order, only the first in bold.
  EXPECT_EQ(cell(1, 1), "1 Stck.");
  EXPECT_EQ(cell(1, 2), "Bestellnummer: 12-345");
  // A "~" in the first block is a line break like in every other block.
  EXPECT_EQ(cell(2, 2), "ZENO MAX 120\r\nGas-Brennwertkessel");
  EXPECT_TRUE(isBold(doc, "ZENO MAX 120"));
  EXPECT_TRUE(isBold(doc, "Gas-Brennwertkessel"));
  EXPECT_EQ(cell(3, 2), "Nennleistung 120 kW");
  EXPECT_FALSE(isBold(doc, "Nennleistung 120 kW"));
  EXPECT_EQ(cell(3, 3), "wandhängend\r\nmit Regelung");
  EXPECT_EQ(cell(5, 2), "Fabrikat: KELVARO");
  EXPECT_FALSE(isBold(doc, "Fabrikat: KELVARO"));
  EXPECT_EQ(width(3, 2), 3200);
  EXPECT_EQ(width(3, 3), 5100);
  EXPECT_EQ(width(3, 4), 160);
  EXPECT_EQ(width(5, 2), 8600);
  EXPECT_EQ(width(5, 5), 10);
  const std::vector<std::vector<std::string>> prices100 = {
      {"Summe =", "10,00", "10,00"}, {"MwSt. 19 % =", "1,90", "1,90"}, {"Summe inkl. MwSt. =", "11,90", "11,90"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cell(7 + i, 2), prices100[i][0]);
    EXPECT_EQ(cell(7 + i, 4), prices100[i][1]);
    EXPECT_EQ(cell(7 + i, 5), prices100[i][2]);
  }
  EXPECT_FALSE(isBold(doc, "Summe ="));

  // Product 200 opens two rows below with room for its price lines.
  EXPECT_EQ(cell(11, 1), "1 Stck.");
  EXPECT_EQ(cell(11, 2), "Bestellnummer: 67-890");
  EXPECT_EQ(cell(12, 2), "Neutralisationsanlage");
  EXPECT_EQ(cell(15, 2), "mit Granulat");
  EXPECT_EQ(cell(17, 5), "20,00");
  EXPECT_EQ(cell(19, 5), "23,80");

  // The totals, in bold.
  const std::vector<std::pair<std::string, std::string>> totals = {
      {"Gesamtpreis (netto)", "30,00"}, {"MwSt. 19 %", "5,70"}, {"Gesamtpreis inkl. MwSt. ", "35,70"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cell(21 + i, 2), totals[i].first);
    EXPECT_EQ(cell(21 + i, 5), totals[i].second);
    EXPECT_TRUE(isBold(doc, totals[i].first));
    EXPECT_TRUE(isBold(doc, totals[i].second));
  }
  EXPECT_EQ(cell(20, 2), "");
  EXPECT_EQ(rows(), 27);
  EXPECT_EQ(nextHandle(), 1);
}

TEST_F(TenderText, AProductThatCannotBeWrittenLeavesTheListAsItStands) {
  const int16_t row = static_cast<int16_t>(PrintATextLang(doc, 100, 1, "12-345", 0));
  const std::string before = dump(doc);

  // The text query fails: the next product must not start again at row 1.
  sql(folder() / "KELVARO.mdb", "ALTER TABLE DruckATexte RENAME TO DruckATexteAlt;");
  EXPECT_EQ(PrintATextLang(doc, 200, 3, "67-890", row), row);
  sql(folder() / "KELVARO.mdb", "ALTER TABLE DruckATexteAlt RENAME TO DruckATexte;");
  // A product without text blocks.
  EXPECT_EQ(PrintATextLang(doc, 999, 3, "x", row), row);
  // The price database cannot be opened.
  program::app().PriceDatabaseName = "Fehlt";
  EXPECT_EQ(PrintATextLang(doc, 200, 3, "67-890", row), row);
  program::app().PriceDatabaseName = "Preise";
  EXPECT_EQ(dump(doc), before);
  EXPECT_DOUBLE_EQ(net(), 10);
  EXPECT_EQ(nextHandle(), 1);

  // The list goes on below the first product.
  EXPECT_EQ(PrintATextLang(doc, 200, 2, "67-890", row), 19);
  EXPECT_EQ(cell(1, 2), "Bestellnummer: 12-345");
  EXPECT_EQ(cell(11, 1), "2 Stck.");
  EXPECT_DOUBLE_EQ(net(), 50);
}

TEST_F(TenderText, BlocksArePlacedByTheirRowAndLayoutFlags) {
  // Without the price option a later first block takes 6 rows and keeps its row.
  priceOption("0");
  EXPECT_EQ(PrintATextLang(doc, 200, 1, "A", 0), 7);
  EXPECT_EQ(rows(), 8);
  EXPECT_EQ(PrintATextLang(doc, 200, 1, "B", 7), 13);
  EXPECT_EQ(rows(), 14);
  EXPECT_EQ(cell(7, 2), "Bestellnummer: B");
  EXPECT_EQ(cell(11, 2), "mit Granulat");
  EXPECT_DOUBLE_EQ(net(), 0);
  int16_t row = 13;
  PrintSummeAusschreibung(doc, row);
  EXPECT_EQ(row, 13);
  EXPECT_EQ(rows(), 14);

  // One block alone opens its product as a first block does, with or
  // without IsTab: its quantity and order number, its text below, and the
  // next product two rows further on (it never writes into the rows of the
  // product before it).
  for (const char* block : {"(21, 300, 2, 'Abgasset', 0, -1, 0)", "(21, 300, 2, 'zwei hoch', 0, 0, 0)"}) {
    SCOPED_TRACE(block);
    blocks(block);
    doc = loaded("KELVARO-Ausschreibung.rtf");
    EXPECT_EQ(PrintATextLang(doc, 300, 1, "x", 0), 4);
    EXPECT_EQ(cell(1, 1), "1 Stck.");
    EXPECT_EQ(cell(1, 2), "Bestellnummer: x");
    EXPECT_NE(cell(2, 2), "");
  }

  // Zeilenanzahl makes the room of a first block, also further down; a
  // middle Typ 4 goes to its own column and moves on two rows. Four rows
  // are short of the second product's texts: the table grows to its last.
  blocks("(1, 500, 2, 'Kopf', 0, -1, 4), (2, 500, 4, 'Spalte 4', 0, -1, 0), (3, 500, 2, 'Ende', 0, -1, 0)");
  doc = loaded("KELVARO-Ausschreibung.rtf");
  EXPECT_EQ(PrintATextLang(doc, 500, 2, "A", 0), 7);
  EXPECT_EQ(rows(), 6);
  EXPECT_EQ(cell(3, 4), "Spalte 4");
  EXPECT_EQ(cell(5, 2), "Ende");
  EXPECT_EQ(PrintATextLang(doc, 500, 1, "B", 7), 15);
  EXPECT_EQ(rows(), 13);
  EXPECT_EQ(cell(9, 1), "1 Stck.");
  EXPECT_EQ(cell(11, 4), "Spalte 4");
  EXPECT_EQ(cell(13, 2), "Ende");
}

TEST_F(TenderText, PriceLinesByPriceQuantityVatAndDiscount) {
  struct Case {
    int32_t product, quantity;
    std::string vat, discount;
    std::vector<std::string> column5;  // the three price rows
    std::string vatLabel, unit;
    std::string grossLabel;
  } cases[] = {
      {200, 2, "19,5", "", {"40,00", "7,80", "47,80"}, "MwSt. 19,5 % =", "20,00", "Gesamtpreis inkl. MwSt. "},
      {200, 2, "19", "5", {"38,00", "7,22", "45,22"}, "MwSt. 19 % =", "19,00", "Gesamtpreis inkl. MwSt. und 5 % Rabatt"},
      {200, 1, "19", "-10", {"22,00", "4,18", "26,18"}, "MwSt. 19 % =", "22,00", "Gesamtpreis inkl. MwSt. "},
      // A discount of 100 % is none: the price as the price list holds it,
      // and the total names no discount.
      {200, 1, "19", "100", {"20,00", "3,80", "23,80"}, "MwSt. 19 % =", "20,00", "Gesamtpreis inkl. MwSt. "},
      {200, 0, "19", "", {"Preis auf Anfrage", "", ""}, "MwSt. 19 % =", "", ""},
      {400, 1, "19", "", {"Preis auf Anfrage", "", ""}, "MwSt. 19 % =", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.product) + " " + std::to_string(c.quantity) + " " + c.vat + " " + c.discount);
    doc = loaded("KELVARO-Ausschreibung.rtf");
    walllists::listState().NetTotal = 0;
    walllists::listState().VatPercent = c.vat;
    walllists::listState().DiscountPercent = c.discount;
    int16_t row = static_cast<int16_t>(PrintATextLang(doc, c.product, c.quantity, "A", 0));
    ASSERT_EQ(row, 9);
    EXPECT_EQ(cell(1, 1), std::to_string(c.quantity) + " Stck.");
    EXPECT_EQ(cell(8, 2), c.vatLabel);
    EXPECT_EQ(cell(7, 4), c.unit);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cell(7 + i, 5), c.column5[i]);
    if (c.unit.empty()) {
      EXPECT_EQ(width(7, 4), 400);
      EXPECT_EQ(width(7, 5), 1950);
    }
    PrintSummeAusschreibung(doc, row);
    EXPECT_EQ(cell(13, 2), c.grossLabel);
  }
}

}  // namespace
}  // namespace kav::documents::kelvaro
