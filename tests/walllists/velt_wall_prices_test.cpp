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
      {"501;20;", "-1", "1", 25 + 79.6},  // 5 min with planking: 0,083 h, 3,98 a piece
      {"501;20;", "0", "0", 0},          // no prices printed
  };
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

TEST_F(VeltWallPrices, WallBlockForIdenticalWalls) {
  struct Case {
    std::string discount, third;
  } cases[] = {{"0", "Gesamtpreis inkl. MwSt. "}, {"3", "Gesamtpreis inkl. MwSt. und 3 % Rabatt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discount);
    resetListState();
    prices("19", c.discount);
    set(-2, 0, "frmListenDatei", "Kalkulation");
    textdoc::Editor doc;
    ListDocument pipeline(doc, {}, veltEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
    listState().WallSum = 100;
    listState().NetTotal = 50;
    TenderTable t(doc, {});
    int32_t j = 1;
    PrintSummeAusschreibungWandVELT(t, j, 2);
    EXPECT_EQ(j, 5);
    const std::vector<std::vector<std::string>> expected = {
        {"Gesamtpreis (netto)", "100,00", "200,00"}, {"MwSt. 19 %", "19,00", "38,00"}, {c.third, "119,00", "238,00"}};
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ((std::vector<std::string>{doc.cellText(t.table, r + 2, 5), doc.cellText(t.table, r + 2, 7),
                                          doc.cellText(t.table, r + 2, 8)}),
                expected[r]);
    }
    EXPECT_EQ(listState().NetTotal, 250);
    EXPECT_EQ(listState().WallSum, 0);
    int32_t again = 1;
    PrintSummeAusschreibungWandVELT(t, again, 2);
    EXPECT_EQ(again, 1);
  }
}

}  // namespace
}  // namespace kav::walllists
