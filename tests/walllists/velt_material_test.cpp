// The VELT material list of a small project: three groups with running
// positions, packing-unit rows, prices or none, and the sum block.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "program/lists/velt/velt_edition.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_text.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists {
namespace {

using testing::VeltProject;
using Row = std::vector<std::string>;

// Fixture that builds the "Material" list from the project's summed lists and reads its
// seven-column rows back.
class VeltMaterial : public VeltProject {
 protected:
  textdoc::Editor doc;

  // Writes to dialog -2, the project, passing false for the first value and true for each later
  // one.
  void list(const std::string& key, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) program::SetContainerValue(0, -2, 0, key, values[i], i > 0);
  }
  // Sets VAT 19 % and the given discount; control 74 of dialog 94 decides whether prices and
  // amounts are printed.
  void build(bool printPrices, const std::string& discount = "0") {
    prices("19", discount);
    set(94, 74, "Value", printPrices ? "1" : "0");
    set(-2, 0, "frmListenDatei", "Material");
    ListDocument pipeline(doc, {}, veltEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
  }
  // Fills two summed lists; article 999 with quantity 0 produces no row in the expected table.
  void project() {
    set(-2, 0, "Material", "5;3;");
    list("SummenGrundbauteile", {"501;25;", "63;4;", "40;7,5;", "999;0;"});
    list("SummenObjekte", {"502;2;", "63;4;"});
  }
  Row row(int r, int first = 1, int last = 7) {
    Row cells;
    const int table = integerOf(get(-2, 0, "TabellenID"));
    for (int c = first; c <= last; ++c) cells.push_back(doc.cellText(table, r, c));
    return cells;
  }
};

// Article 501's 25 pieces in packs of 10 print as 2,500 VE at 12,50, which is 31,25; the five
// amounts add up to 234,25, and with 19 % that is 278,7575, printed as 278,76.
TEST_F(VeltMaterial, GroupsWithPricesAndTheSumBlock) {
  project();
  build(true);
  const std::vector<Row> expected = {
      {"", "Montagematerial", "", "", "", "", ""},
      {"001", "Ständer CW 50", "VE-501\r\n(entspricht ", "2,500\r\n25", "VE\r\nStück)", "12,50", "31,25"},
      {"002", "Fugenband", "VE-40\r\n(entspricht ", "2,500\r\n7,500", "Stück\r\nm)", "10,00", "25,00"},
      {"", "", "", "", "", "", ""},
      {"", "Einbauten / zusätzliches Zubehör", "", "", "", "", ""},
      {"003", "Klappe", "RK-1", "2", "Stück", "80,00", "160,00"},
      {"004", "Spachtel", "VE-63", "4,00", "kg", "2,00", "8,00"},
      {"", "", "", "", "", "", ""},
      {"", "Beplankung", "", "", "", "", ""},
      {"005", "Spachtel", "VE-63", "5,00", "kg", "2,00", "10,00"},
  };
  for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(row(static_cast<int>(r) + 1), expected[r]) << r + 1;
  // With a discount of 0, the cost before the discount equals the net amount.
  EXPECT_EQ(row(12, 2, 7), (Row{"Materialkosten ohne Rabatt", "", "", "", "", "234,25"}));
  EXPECT_EQ(row(14, 2, 7), (Row{"Gesamtpreis ohne MwSt.", "", "", "", "", "234,25"}));
  EXPECT_EQ(row(16, 2, 7), (Row{"Gesamtpreis inkl.  19 % MwSt.", "", "", "", "", "278,76"}));
  EXPECT_DOUBLE_EQ(listState().NetTotal, 234.25);
}

// Packs of 10 from a quantity of 23,5 pieces: pieces are whole in every
// list, in packs or single; the material list is refused naming the entry.
TEST_F(VeltMaterial, APiecesFractionInPacksIsRefusedNamingIt) {
  set(-2, 0, "Material", "5;3;");
  // 23,5 pieces of article 501, which is packed in tens, is not a whole number.
  list("SummenGrundbauteile", {"501;23,5;"});
  prices("19", "0");
  set(94, 74, "Value", "1");
  set(-2, 0, "frmListenDatei", "Material");
  // Clears earlier messages, so that only this load's message is compared.
  ui.clear();
  ListDocument pipeline(doc, {}, veltEdition());
  EXPECT_EQ(pipeline.load(), LoadOutcome::RefusedData);
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"„23,5“ ist keine ganze Zahl: Liste SummenGrundbauteile des "
                                                        "Projekts, Eintrag 1, Feld 2. Die Liste wird nicht erstellt."});
}

// 100 pieces at 12,50 less 3 %: the unit price 12,125 prints 12,13, the
// line 1.212,50 (not 100 x 12,13 = 1.213,00); the price before the discount
// is the unrounded net amount times 100 / 97, 1.250,00 (not 1.250,52).
TEST_F(VeltMaterial, TheLineAndTheSumsFromTheUnroundedUnitPrice) {
  set(-2, 0, "Material", "5;3;");
  program::testing::executeSql(root / "VELT" / "Preise" / "Preise2026.mdb",
                               "UPDATE Preise SET PreisInEuro = 12.5 WHERE ArtikelID = 502");
  list("SummenObjekte", {"502;100;"});
  // A 3 % discount makes the unit price 12,5 × 0,97 = 12,125, printed as 12,13, while 100 × 12,125
  // = 1.212,50.
  build(true, "3");
  int line = 1;
  while (line < 20 && row(line, 1, 1)[0] != "001") ++line;
  ASSERT_LT(line, 20);
  EXPECT_EQ(row(line, 4, 7), (Row{"100", "Stück", "12,13", "1.212,50"}));
  // The sum block starts two rows below the position, after a spare row.
  const int sums = line + 2;
  // 1.212,50 × 100 / 97 = 1.250,00.
  EXPECT_EQ(row(sums, 2, 7), (Row{"Materialkosten ohne Rabatt", "", "", "", "", "1.250,00"}));
  EXPECT_EQ(row(sums + 2, 2, 7), (Row{"Gesamtpreis ohne MwSt.", "", "", "", "", "1.212,50"}));
  // 1.212,50 × 0,19 = 230,375, printed as 230,38; the gross amount 1.442,875 prints as 1.442,88.
  EXPECT_EQ(row(sums + 3, 2, 7), (Row{"MwSt. 19 %", "", "", "", "", "230,38"}));
  EXPECT_EQ(row(sums + 4, 2, 7), (Row{"Gesamtpreis inkl.  19 % MwSt.", "", "", "", "", "1.442,88"}));
}

// Without prices, rows still get positions, order numbers and quantities, but the amount columns
// and the sum label stay empty and NetTotal stays 0.
TEST_F(VeltMaterial, WithoutPricesNoAmountsAndNoNetTotal) {
  project();
  build(false);
  EXPECT_EQ(row(2, 6, 7), (Row{"", ""}));
  EXPECT_EQ(row(10, 1, 4), (Row{"005", "Spachtel", "VE-63", "5,00"}));
  EXPECT_EQ(row(12, 2, 2), (Row{""}));
  EXPECT_EQ(listState().NetTotal, 0);
}

// With no lists set, row 1 holds seven empty cells and no net total is kept.
TEST_F(VeltMaterial, AnEmptyProjectWritesNothing) {
  build(true);
  EXPECT_EQ(row(1), Row(7, ""));
  EXPECT_EQ(listState().NetTotal, 0);
}

}  // namespace
}  // namespace kav::walllists
