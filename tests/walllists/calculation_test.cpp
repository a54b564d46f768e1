// The calculation built through the pipeline: wall header, frame-component
// and planking blocks with hours and labour, the wall and project sum blocks;
// the sum blocks also on their own with given sums.

#include <gtest/gtest.h>

#include "platform/base/numbers.h"
#include "platform/textdoc/editor.h"
#include "program/lists/ol/ol_edition.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/ol/calculation.h"
#include "program/lists/ol/calculation_entry.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/ol/wall_type_texts.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using testing::DemoProject;
using Row = std::vector<std::string>;

class Calculation : public DemoProject {
 protected:
  textdoc::Editor doc;
  std::string caption;

  LoadOutcome build() {
    setMainText("frmListenDatei", "Kalkulation");
    ListDocument pipeline(doc, {}, olEdition());
    LoadOutcome outcome = pipeline.load();
    caption = pipeline.caption();
    return outcome;
  }
  int table() { return integerOf(mainText("TabellenID")); }
  // Three identical walls of 1.000,00 material with 200,00 labour each.
  ListState& threeIdenticalWalls() {
    ListState& s = listState();
    s.WallSum = 1000;
    s.FrameLabourSum = 150;
    s.PlankingLabourSum = 50;
    s.ProjectCalcTotal = 0;
    setMainText("Wandanzahl", "3");
    return s;
  }
  std::string cell(int r, int c) { return doc.cellText(table(), r, c); }
  Row row(int r, int first, int last) {
    Row cells;
    for (int c = first; c <= last; ++c) cells.push_back(cell(r, c));
    return cells;
  }
  int rowOf(const std::string& label) {
    for (int r = 1; r < 300; ++r) {
      if (cell(r, 4) == label) return r;
    }
    return 0;
  }
  void setList(const std::string& key, int32_t element, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) program::SetContainerValue(0, -2, element, key, values[i], i > 0);
  }
  std::string text(const std::string& key) { return get(-2, 0, key); }
  double minutes(int32_t id) { return *MontagezeitProArtikel(id); }
  // An empty calculation document to write sum blocks into.
  TenderTable emptyDocument() {
    EXPECT_EQ(build(), LoadOutcome::Built);
    return TenderTable(doc, {});
  }
};

TEST_F(Calculation, OneWallWithItsBlocksAndTheProjectSums) {
  setList("Material", 0, {"1;0;7;Bad;1200 x 1150 mm;2;1200;"});
  setList("MaterialWand", 7, {"1;2500;", "21;3;", "2;1;", "36;4;"});
  prices("19", "", "45");
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(caption, text("Dialogtitel_Kalkulation"));
  EXPECT_EQ(row(1, 1, 5), (Row{"7", "Bad", "1200 x 1150 mm", "2", text("Mengeneinheit")}));
  EXPECT_EQ(cell(2, 4), *WandTypText_Kurz(1));
  EXPECT_EQ(cell(3, 4), text("Zusatztext_Kalkulation1"));
  setMainText("Beplankung", "0");
  const double m1 = minutes(1), m21 = minutes(21), m2 = minutes(2);
  // Length in metres, article 21 counted twice.
  EXPECT_EQ(row(4, 4, 5), (Row{"2,50", text("Zusatztext_Mengeneinheit2")}));
  EXPECT_EQ(row(5, 8, 9), (Row{moneyText(8.9), moneyText(22.25)}));
  EXPECT_EQ(row(6, 4, 5), (Row{text("Zusatztext_Kalkulation2"), "OL-100.001"}));
  EXPECT_EQ(cell(6, 9), moneyText(45 * hoursOf(m1, 2.5)));
  EXPECT_EQ(row(7, 4, 5), (Row{"6", text("Zusatztext_Mengeneinheit1")}));
  EXPECT_EQ(cell(8, 9), moneyText(72));
  EXPECT_EQ(cell(10, 4), "1");
  EXPECT_EQ(row(11, 8, 9), (Row{moneyText(2.4), moneyText(2.4)}));
  // The block's sum row.
  const double frame = 22.25 + 72 + 2.4 + 45 * (hoursOf(m1, 2.5) + hoursOf(m21, 6) + hoursOf(m2, 1));
  const int sum = rowOf(text("Zusatztext_Preise8"));
  ASSERT_EQ(sum, 14);
  EXPECT_EQ(cell(sum, 9), moneyText(frame));
  // The board of the unplanked wall is billed in its planking block, as the
  // tender and the material list bill it, at the board's assembly time
  // without planking (none).
  ASSERT_EQ(minutes(36), 0);
  EXPECT_EQ(row(16, 4, 5), (Row{"4,00", text("Zusatztext_Mengeneinheit1")}));
  EXPECT_EQ(row(17, 8, 9), (Row{moneyText(27.9), moneyText(111.6)}));
  EXPECT_EQ(rowOf(text("Zusatztext_Preise9")), 20);
  EXPECT_EQ(cell(20, 9), moneyText(111.6));
  const double material = 22.25 + 72 + 2.4 + 111.6;
  const double wall = frame + 111.6, labour = wall - material;
  // Wall sum block for two walls.
  EXPECT_EQ(row(22, 4, 4), Row{text("Zusatztext_Preise10")});
  EXPECT_EQ(cell(22, 9), moneyText(wall));
  EXPECT_EQ(cell(23, 9), moneyText(2 * wall));
  EXPECT_EQ(cell(24, 9), moneyText(2 * wall * 0.19));
  EXPECT_EQ(cell(25, 9), moneyText(2 * wall * 1.19));
  EXPECT_EQ(cell(26, 4), "(" + text("Zusatztext_Preise18") + " 19 % " + text("Zusatztext_Preise4") + ")");
  // Project sums.
  EXPECT_NEAR(listState().ProjectCalcTotal, 2 * wall, 1e-9);
  EXPECT_EQ(row(28, 4, 4), Row{text("Zusatztext_Preise12")});
  EXPECT_EQ(cell(28, 9), moneyText(2 * material));
  EXPECT_EQ(cell(29, 9), moneyText(2 * labour));
  EXPECT_EQ(cell(31, 9), moneyText(2 * wall));
  EXPECT_EQ(cell(33, 9), moneyText(2 * wall * 1.19));
}

TEST_F(Calculation, PlankingBlockOfAPlankedWall) {
  setList("Material", 0, {"1;18;7;A;B;1;"});
  setList("MaterialWand", 7, {"2;1;", "37;12,5;", "38;4;", "138;2;"});
  prices("19", "", "45");
  ASSERT_EQ(build(), LoadOutcome::Built);
  const int frame = rowOf(text("Zusatztext_Preise8"));
  const int planking = rowOf(text("Zusatztext_Preise9"));
  ASSERT_GT(frame, 0);
  ASSERT_GT(planking, frame);
  // Frame sum row, an empty row, then the three planking articles.
  const int first = frame + 2;
  EXPECT_EQ(row(first, 4, 5), (Row{"12,50", text("Zusatztext_Mengeneinheit4")}));
  EXPECT_EQ(row(first + 3, 4, 5), (Row{"4", text("Zusatztext_Mengeneinheit1")}));
  EXPECT_EQ(cell(first + 6, 5), text("Zusatztext_Mengeneinheit6") + " " + text("Zusatztext_Kalkulation3"));
  EXPECT_EQ(cell(first + 7, 4), text("Zusatztext_Kalkulation4"));
  EXPECT_EQ(cell(first + 8, 5), text("Zusatztext_Kalkulation5"));
  EXPECT_EQ(planking, first + 10);
  // The wall sum block follows the planking sum row without an empty row.
  EXPECT_EQ(cell(planking + 2, 4), text("Zusatztext_Preise10"));
  EXPECT_EQ(get(-2, 0, "Beplankung"), "-1");
}

TEST_F(Calculation, WallSumBlockForIdenticalWalls) {
  prices("19", "", "45");
  TenderTable t = emptyDocument();
  ListState& s = threeIdenticalWalls();
  int32_t j = 1;
  int32_t walls = 0;
  PrintSummeKalkulationWand(t, j, walls);
  EXPECT_EQ(j, 7);
  EXPECT_EQ(row(2, 7, 9), (Row{"200,00", "", moneyText(1000)}));
  EXPECT_EQ(row(3, 7, 9), (Row{"600,00", "", moneyText(3000)}));
  EXPECT_EQ(cell(4, 9), moneyText(570));
  EXPECT_EQ(cell(5, 9), moneyText(3570));
  EXPECT_EQ(s.ProjectCalcTotal, 3000);
  EXPECT_EQ(s.WallSum, 0);
  // Without the sum lines only an empty row, the total still counts.
  set(94, 1182, "Value", "-1");
  s.WallSum = 100;
  PrintSummeKalkulationWand(t, j, walls);
  EXPECT_EQ(j, 8);
  EXPECT_EQ(s.ProjectCalcTotal, 3300);
}

// A project of some thousand walls fills more table rows than a 16-bit
// counter holds: the blocks there go to their own rows all the same.
TEST_F(Calculation, WallSumBlockPastRow32767) {
  prices("19", "", "45");
  TenderTable t = emptyDocument();
  t.caretTo(1, 1);
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(t.insertRows(8200));
  ListState& s = threeIdenticalWalls();
  int32_t j = 32765;
  int32_t walls = 0;
  PrintSummeKalkulationWand(t, j, walls);
  EXPECT_EQ(j, 32771);
  EXPECT_EQ(row(32767, 7, 9), (Row{"600,00", "", moneyText(3000)}));
  EXPECT_EQ(cell(32769, 9), moneyText(3570));
  EXPECT_EQ(s.ProjectCalcTotal, 3000);
}

TEST_F(Calculation, ProjectSumsWithAndWithoutChargedLabour) {
  struct Case {
    std::string rate, discount;
    bool noLabourPrice;
    Row amounts;  // material, labour, net, VAT, gross
  };
  const Case cases[] = {
      {"45", "", false, {"800,00 EUR", "200,00 EUR", "1.000,00 EUR", "190,00 EUR", "1.190,00 EUR"}},
      {"45", "", true, {"800,00 EUR", "0,00 EUR", "800,00 EUR", "152,00 EUR", "952,00 EUR"}},
      {"", "5", false, {"800,00 EUR", "0,00 EUR", "800,00 EUR", "152,00 EUR", "952,00 EUR"}},
  };
  for (const Case& c : cases) {
    doc = textdoc::Editor();
    prices("19", c.discount, c.rate);
    set(94, 1180, "Value", c.noLabourPrice ? "-1" : "0");
    TenderTable t = emptyDocument();
    ASSERT_EQ(text("Waehrung"), "EUR");
    ListState& s = listState();
    s.WallMaterialSum = 800;
    s.WallLabourSum = 200;
    s.ProjectCalcTotal = 1000;
    int32_t j = 1;
    PrintSummeKalkulation(t, j);
    EXPECT_EQ(j, 8);
    EXPECT_EQ((Row{cell(2, 9), cell(3, 9), cell(5, 9), cell(6, 9), cell(7, 9)}), c.amounts) << c.rate;
    const std::string material = c.discount.empty()
                                     ? text("Zusatztext_Preise12")
                                     : text("Zusatztext_Preise13") + " 5 %  " + text("Zusatztext_Preise14");
    EXPECT_EQ(cell(2, 4), material);
    // The gross label names the discount without a percent sign.
    const std::string gross = text("Zusatztext_Preise7") + " 19 % " + text("Zusatztext_Preise4");
    EXPECT_EQ(cell(7, 4), c.discount.empty() ? gross : gross + " + 5 " + text("Zusatztext_Preise14"));
  }
}

TEST_F(Calculation, SingleArticleLineHoursAndLabour) {
  prices("19", "", "40");
  TenderTable t = emptyDocument();
  setMainText("Beplankung", "0");
  const double m = minutes(2);
  ListState& s = listState();
  s.ProjectCalcTotal = 0;
  EXPECT_EQ(PrintKTextKurz(t, 2, 3, 0), 4);
  EXPECT_EQ(row(1, 4, 4), Row{"3"});
  EXPECT_EQ(row(2, 8, 9), (Row{moneyText(2.4), moneyText(7.2)}));
  // The hours of one piece and of the line are each rounded from the exact
  // minutes: 2 minutes are 0,03 h, three times 2 minutes 0,1 h; the labour
  // of the line is the rate times its hours, not three times 1,20 EUR.
  ASSERT_EQ(m, 2);
  EXPECT_EQ(row(3, 6, 9), (Row{"0,03", "0,1", moneyText(1.2), moneyText(4)}));
  EXPECT_NEAR(s.ProjectCalcTotal, 7.2 + 4, 1e-9);
  // Nothing to count: nothing written, the row passed in comes back.
  EXPECT_EQ(PrintKTextKurz(t, 2, 0, 0), 1);
}

TEST_F(Calculation, DemoProjectBuildsEveryWall) {
  twoWalls();
  prices("19", "", "45");
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(listState().ListKind, kCalculationList);
  EXPECT_EQ(row(1, 1, 2), (Row{"1", "Bad OG"}));
  EXPECT_GT(rowOf(text("Zusatztext_Preise9")), 0);
  EXPECT_GT(listState().ProjectCalcTotal, 0);
  EXPECT_GE(listState().PageCount, 2);
}

}  // namespace
}  // namespace kav::walllists
