// The money of a VELT tender wall: the base components' material and labour
// by packing unit, and the wall's price block for identical walls.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "program/lists/velt/velt_edition.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_furniture.h"
#include "program/lists/velt/velt_wall_prices.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists {
namespace {

using testing::VeltProject;

class VeltWallPrices : public VeltProject {};

TEST_F(VeltWallPrices, BaseComponentsAddMaterialAndLabour) {
  struct Case {
    std::string value, planking, printPrices;
    double sum;
  } cases[] = {
      {"40;7,5;", "0", "1", 25},         // 7.5 / 3 packs of 10
      {"63;4;", "0", "1", 10},           // 4 / 0.8 pieces of 2
      {"501;20;", "0", "-1", 25 + 48},   // 2 packs; 3 min x 20 pieces at 48
      {"501;20;", "-1", "1", 25 + 80},   // 5 min with planking: 20 x 5 / 60 h at 48
      {"501;20;", "0", "0", 0},          // no prices printed
  };
  // The tape and the filler take no assembly time.
  sql(root / "VELT" / "VELT.mdb", "INSERT INTO VELTMaterial VALUES (4, 40, 'Fugenband', 'Fugenband', 'VE-40', 'Rolle', 0, 0),"
                                  " (5, 63, 'Spachtel', 'Spachtel', 'VE-63', 'kg', 0, 0)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " " + c.planking + " " + c.printPrices);
    resetListState();
    prices("19", "0");
    PreisangabenVELT();
    set(94, 74, "Value", c.printPrices);
    set(-2, 0, "Beplankung", c.planking);
    set(0, 0, "MaterialWand", c.value);
    WandangabenGrundbauteileVELT(3);
    EXPECT_DOUBLE_EQ(listState().WallSum, c.sum);
  }
}

// The net amount of all walls is the count times one wall's; the VAT of
// all walls is the rate times that amount, rounded once (98,45, not twice
// 49,22); the gross amount adds the two.
TEST_F(VeltWallPrices, WallBlockForIdenticalWalls) {
  using Lines = std::vector<std::vector<std::string>>;
  struct Case {
    std::string vat, discount;
    double sum;
    Lines lines;
  } cases[] = {
      {"19", "0", 100,
       {{"Gesamtpreis (netto)", "100,00", "200,00"},
        {"MwSt. 19 %", "19,00", "38,00"},
        {"Gesamtpreis inkl. MwSt. ", "119,00", "238,00"}}},
      {"19", "3", 100,
       {{"Gesamtpreis (netto)", "100,00", "200,00"},
        {"MwSt. 19 %", "19,00", "38,00"},
        {"Gesamtpreis inkl. MwSt. und 3 % Rabatt", "119,00", "238,00"}}},
      {"7,5", "0", 656.32,
       {{"Gesamtpreis (netto)", "656,32", "1.312,64"},
        {"MwSt. 7,5 %", "49,22", "98,45"},
        {"Gesamtpreis inkl. MwSt. ", "705,54", "1.411,09"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vat + " " + c.discount);
    resetListState();
    prices(c.vat, c.discount);
    set(-2, 0, "frmListenDatei", "Kalkulation");
    textdoc::Editor doc;
    ListDocument pipeline(doc, {}, veltEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
    listState().WallSum = c.sum;
    listState().NetTotal = 50;
    TenderTable t(doc, {});
    int32_t j = 1;
    PrintSummeAusschreibungWandVELT(t, j, 2);
    EXPECT_EQ(j, 5);
    Lines shown;
    for (int r = 2; r <= 4; ++r)
      shown.push_back({doc.cellText(t.table, r, 5), doc.cellText(t.table, r, 7), doc.cellText(t.table, r, 8)});
    EXPECT_EQ(shown, c.lines);
    EXPECT_DOUBLE_EQ(listState().NetTotal, 50 + 2 * c.sum);
    EXPECT_EQ(listState().WallSum, 0);
    int32_t again = 1;
    PrintSummeAusschreibungWandVELT(t, again, 2);
    EXPECT_EQ(again, 1);
  }
}

}  // namespace
}  // namespace kav::walllists
