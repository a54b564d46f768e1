// Labour and VAT of the demo edition's tender and calculation: the hours of
// one piece and of a line, each rounded from the exact minutes, the labour
// of the line as the rate times its hours; the tender bills the labour the
// calculation prints; the VAT of identical walls is rounded once.

#include <gtest/gtest.h>

#include "platform/base/numbers.h"
#include "tests/program/program_fixture.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using Row = std::vector<std::string>;

constexpr int32_t kConnector = 2;    // "OL-100.010", the wall's one component here

class Labour : public testing::DemoLists {
 protected:
  // The connector's price and assembly minutes of an unplanked wall.
  void connector(double price, int minutes) {
    program::testing::executeSql(root / "OL" / "Preise" / "Preisliste2026.mdb",
                                 "UPDATE Preise SET EPreisinEuro = " + numberText(price) +
                                     ", ZeitoB = " + std::to_string(minutes) +
                                     " WHERE ProduktID = " + std::to_string(kConnector));
  }
  // Wall 7 of type 1 without planking, `count` times in the project, with
  // `quantity` connectors as its only component.
  void wall(int count, int quantity) {
    set(-2, 0, "Material", "1;0;7;Bad;1200 x 1150 mm;" + std::to_string(count) + ";");
    set(-2, 7, "MaterialWand", std::to_string(kConnector) + ";" + std::to_string(quantity) + ";");
    set(-2, 7, "WandCode", "W01 7");
  }
};

// Each case: the connector's minutes, the wall's quantity and the hourly
// rate as typed; what the calculation's labour row shows (hours a piece,
// hours of the line, labour a piece, labour of the line); the tender's
// labour line for one wall and for both.
TEST_F(Labour, TheTenderBillsTheLabourTheCalculationPrints) {
  struct Case {
    int minutes, quantity;
    std::string rate;
    Row row;
    Row tender;
  } cases[] = {
      // 50 minutes: 0,83 h a piece, 2,5 h for three (not 3 x 0,83).
      {50, 3, "45", {"0,83", "2,5", "37,35 EUR", "112,50 EUR"}, {"112,50", "225,00"}},
      // 2 minutes: 0,03 h a piece, 0,33 h for ten (not 10 x 0,03).
      {2, 10, "50", {"0,03", "0,33", "1,50 EUR", "16,50 EUR"}, {"16,50", "33,00"}},
      {2, 3, "40", {"0,03", "0,1", "1,20 EUR", "4,00 EUR"}, {"4,00", "8,00"}},
      {45, 3, "40", {"0,75", "2,25", "30,00 EUR", "90,00 EUR"}, {"90,00", "180,00"}},
      {10, 1, "50", {"0,17", "0,17", "8,50 EUR", "8,50 EUR"}, {"8,50", "17,00"}},
      {45, 2, "50", {"0,75", "1,5", "37,50 EUR", "75,00 EUR"}, {"75,00", "150,00"}},
      // An hourly rate with cents: the line's hours at 45,50.
      {2, 10, "45,50", {"0,03", "0,33", "1,37 EUR", "15,02 EUR"}, {"15,02", "30,03"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.quantity) + " x " + std::to_string(c.minutes) + " min at " + c.rate);
    connector(2.4, c.minutes);
    wall(2, c.quantity);
    prices("19", "", c.rate);

    build("Kalkulation");
    const int article = rowOf(5, "OL-100.010");
    ASSERT_GT(article, 0);
    EXPECT_EQ((Row{cell(article, 6), cell(article, 7), cell(article, 8), cell(article, 9)}), c.row);
    // Both walls' labour in the project's labour line.
    const int project = rowOf(4, get(-2, 0, "Zusatztext_Preise15"));
    ASSERT_GT(project, 0);
    EXPECT_EQ(cell(project, 9), c.tender[1] + " EUR");

    build("Ausschreibung");
    const int labour = rowOf(5, "Summe Montage =");
    ASSERT_GT(labour, 0);
    EXPECT_EQ((Row{cell(labour, 6), cell(labour, 7)}), c.tender);
  }
}

// Two identical walls of 656,32 each at 7,5 %: the VAT of both is 7,5 % of
// 1.312,64 rounded once, 98,45, not twice 49,22; the gross amount adds the
// two. The tender's wall block, the calculation's and both projects' sums
// agree.
TEST_F(Labour, TheVatOfIdenticalWallsIsRoundedOnce) {
  connector(656.32, 0);
  wall(2, 1);
  prices("7,5", "", "50");

  build("Ausschreibung");
  const int net = rowOf(5, "Nettopreis =");
  ASSERT_GT(net, 0);
  EXPECT_EQ((Row{cell(net, 6), cell(net, 7)}), (Row{"656,32", "1.312,64"}));
  EXPECT_EQ((Row{cell(net + 1, 6), cell(net + 1, 7)}), (Row{"49,22", "98,45"}));
  EXPECT_EQ((Row{cell(net + 2, 6), cell(net + 2, 7)}), (Row{"705,54", "1.411,09"}));
  const int project = rowOf(5, "Nettosumme ohne MwSt.");
  ASSERT_GT(project, 0);
  EXPECT_EQ((Row{cell(project, 7), cell(project + 1, 7), cell(project + 2, 7)}),
            (Row{"1.312,64", "98,45", "1.411,09"}));

  build("Kalkulation");
  const int walls = rowOf(4, get(-2, 0, "Zusatztext_Preise16") + " 2 " + get(-2, 0, "Zusatztext_Preise17"));
  ASSERT_GT(walls, 0);
  EXPECT_EQ((Row{cell(walls, 9), cell(walls + 1, 9), cell(walls + 2, 9)}),
            (Row{"1.312,64 EUR", "98,45 EUR", "1.411,09 EUR"}));
}


// The project's single articles belong to no wall: the calculation and the
// tender bill each its whole assembly time (the bath support's 50 minutes,
// not the 40 without planking), whether the project has no wall, ends with
// a planked wall or with an unplanked one.
TEST_F(Labour, SingleArticlesTakeTheirWholeAssemblyTimeWhateverWallIsLast) {
  struct Case {
    const char* name;
    std::vector<int32_t> plankings;  // of the walls, in their order
  } cases[] = {{"no wall", {}}, {"a planked wall last", {0, 18}}, {"an unplanked wall last", {18, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    act(-2, "ActionNeu");
    for (int32_t planking : c.plankings) enterWall(1, 1200, 1150, planking, 1, "Bad");
    set(-2, 0, "MaterialArtikel", "31;3;");
    prices("19", "", "50");

    build("Kalkulation");
    const int article = rowOf(5, "OL-600.100");
    ASSERT_GT(article, 0);
    EXPECT_EQ((Row{cell(article, 6), cell(article, 7), cell(article, 8), cell(article, 9)}),
              (Row{"0,83", "2,5", "41,50 EUR", "125,00 EUR"}));

    build("Ausschreibung");
    int labour = 0;  // the single article's, below the walls'
    for (int r = 1; r < 200; ++r)
      if (cell(r, 5) == "Summe Montage =") labour = r;
    ASSERT_GT(labour, 0);
    EXPECT_EQ((Row{cell(labour, 6), cell(labour, 7)}), (Row{"41,67", "125,00"}));
  }
}

}  // namespace
}  // namespace kav::walllists
