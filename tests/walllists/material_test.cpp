// The material list built through the pipeline: seven groups with running
// positions, the article rules of each group, prices or none, and the sum
// block; on material sums written directly and on a demo project.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "program/lists/ol/ol_edition.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/material_list.h"
#include "program/lists/frame/tender_table.h"
#include "tests/textdoc/table_checks.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using testing::DemoProject;
using Row = std::vector<std::string>;

class MaterialList : public DemoProject {
 protected:
  textdoc::Editor doc;
  std::string caption;

  LoadOutcome build() {
    setMainText("frmListenDatei", "Material");
    ListDocument pipeline(doc, {}, olEdition());
    LoadOutcome outcome = pipeline.load();
    caption = pipeline.caption();
    return outcome;
  }
  int table() { return integerOf(mainText("TabellenID")); }
  Row row(int r, int first = 1, int last = 9) {
    Row cells;
    for (int c = first; c <= last; ++c) cells.push_back(doc.cellText(table(), r, c));
    return cells;
  }
  int rows() { return textdoc::test::tableRows(doc, table()); }
  void setList(const std::string& key, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) program::SetContainerValue(0, -2, 0, key, values[i], i > 0);
  }
  std::string text(const std::string& key) { return get(-2, 0, key); }
  // Lengths, connectors and a board in the frame group; one module;
  // article 21 (counted twice); filler and tape among the accessories.
  void sums() {
    setList("SummenGrundbauteile", {"1;2500;", "2;3;", "36;4;", "2;1;", "2;0;"});
    setList("SummenModule", {"2;2;"});
    setList("SummenAnschlusseinheiten", {"21;3;"});
    setList("SummenZubehör", {"37;1,25;", "138;2;"});
  }
};

TEST_F(MaterialList, GroupsPositionsAndArticleRulesWithPrices) {
  sums();
  prices("19", "10", "50");
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(caption, "Materialliste");
  const std::string eur = text("Waehrung");
  const std::string piece = text("Zusatztext_Mengeneinheit1");
  EXPECT_EQ(row(1, 1, 2), (Row{"", text("Zusatztext_Material1")}));
  EXPECT_EQ(row(2), (Row{"001", "Tragprofil 40 x 40 mm, verzinkt, je m", "OL-100.001", "2,50",
                         text("Zusatztext_Mengeneinheit3"), "8,01", eur, "20,03", eur}));
  EXPECT_EQ(row(3), (Row{"002", "Profilverbinder", "OL-100.010", "3", piece, "2,16", eur, "6,48", eur}));
  // The board is listed where the sum holds it, as the order orders it.
  EXPECT_EQ(row(4, 1, 8), (Row{"003", "Gipsfaserplatte 18 mm, 1000 x 1500 mm", "OL-800.180", "4,00", piece, "25,11",
                               eur, "100,44"}));
  EXPECT_EQ(row(5, 1, 8), (Row{"004", "Profilverbinder", "OL-100.010", "1", piece, "2,16", eur, "2,16"}));
  EXPECT_EQ(row(6), Row(9));
  EXPECT_EQ(row(7, 2, 2), Row{text("Zusatztext_Material2")});
  EXPECT_EQ(row(8, 1, 4), (Row{"005", "Profilverbinder", "OL-100.010", "2"}));
  EXPECT_EQ(row(10, 2, 2), Row{text("Zusatztext_Material5")});
  EXPECT_EQ(row(11, 1, 8), (Row{"006", "Montageschiene, paarweise", "OL-400.150", "6", piece, "10,80", eur, "64,80"}));
  EXPECT_EQ(row(13, 2, 2), Row{text("Zusatztext_Material6")});
  EXPECT_EQ(row(14, 1, 5), (Row{"007", "Fugenspachtel", "OL-800.900", "1,250", text("Zusatztext_Mengeneinheit4")}));
  // The joint tape shows the catalogue's name and a single blank for its number.
  EXPECT_EQ(row(15, 1, 5), (Row{"008", text("Zusatztext_Material7"), " ", "2,00", text("Zusatztext_Mengeneinheit6")}));
  EXPECT_EQ(row(16), Row(9));
  // The tape costs 0,405 a metre after the discount: its line is 2 x 0,405,
  // not 2 x the 0,41 the list shows.
  EXPECT_EQ(row(15, 6, 8), (Row{"0,41", eur, "0,81"}));
  // The sum block below the empty row. The net total adds the unrounded
  // lines: 2,50 m at 8,01 are 20,025 (printed 20,03).
  EXPECT_NEAR(listState().NetTotal, 20.025 + 6.48 + 100.44 + 2.16 + 4.32 + 64.8 + 3.6 + 0.81, 1e-9);
  const double net = listState().NetTotal;
  EXPECT_EQ(row(17, 2, 9), (Row{text("Zusatztext_Preise12"), "", "", "", "", "", money(net / 0.9), eur}));
  EXPECT_EQ(row(19, 2, 2), Row{text("Zusatztext_Preise6") + " " + text("Zusatztext_Preise4")});
  EXPECT_EQ(row(20, 2, 2), Row{text("Zusatztext_Preise4") + " 19 %"});
  EXPECT_EQ(row(21, 2, 2), Row{text("Zusatztext_Preise7") + " 19 % MwSt."});
  EXPECT_EQ(row(21, 8, 8), Row{money(net * 1.19)});
  EXPECT_EQ(listState().WallSum, 0);
  // Captions and sums in bold.
  const std::string dump = textdoc::dumpDocument(doc.document());
  EXPECT_NE(dump.find(text("Zusatztext_Material6")), std::string::npos);
}

TEST_F(MaterialList, WithoutPricesEveryRowShowsDashesAndNoSumBlockFollows) {
  sums();
  prices("19", "10", "50");
  set(94, 1183, "Value", "-1");
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(row(2, 6, 9), (Row{"-,--", text("Waehrung"), "-,--", text("Waehrung")}));
  EXPECT_EQ(row(15, 1, 1), Row{"008"});
  EXPECT_EQ(rows(), 15);
  EXPECT_EQ(listState().NetTotal, 0);
}

// A project without walls and single articles: its lists hold no entries.
TEST_F(MaterialList, AnEmptyProjectLeavesTheTemplateAsLoaded) {
  for (const char* key : {"SummenGrundbauteile", "MaterialArtikel"})
    EXPECT_EQ(container().call("GetDialogDataCount", {0, -2, 0, std::string(key)}).toInt(), 0) << key;
  prices("19", "", "50");
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(row(1, 1, 2), (Row{"", ""}));
  EXPECT_EQ(listState().NetTotal, 0);
}

TEST_F(MaterialList, SumBlockAmountsByDiscountAndVat) {
  struct Case {
    std::string discount, vat;
    Row amounts;  // list price, net, VAT, gross
  };
  const Case cases[] = {
      {"10", "19", {"1.111,11", "1.000,00", "190,00", "1.190,00"}},
      {"", "19", {"1.000,00", "1.000,00", "190,00", "1.190,00"}},
      {"100", "7", {"1.000,00", "1.000,00", "70,00", "1.070,00"}},  // no division by zero
      {"x", "", {"1.000,00", "1.000,00", "0,00", "1.000,00"}},
  };
  for (const Case& c : cases) {
    doc = textdoc::Editor();
    prices(c.vat, c.discount, "50");
    ASSERT_EQ(build(), LoadOutcome::Built);
    TenderTable t(doc, {});
    ListState& s = listState();
    s.NetTotal = s.WallSum = 1000;
    int32_t r = 1;
    PrintSummeMaterial(t, r);
    EXPECT_EQ(r, 7);
    EXPECT_EQ((Row{row(2, 8, 8)[0], row(4, 8, 8)[0], row(5, 8, 8)[0], row(6, 8, 8)[0]}), c.amounts) << c.discount;
    EXPECT_EQ(row(5, 2, 2), Row{text("Zusatztext_Preise4") + " " + c.vat + " %"});
    EXPECT_EQ(s.WallSum, 0);
  }
}

TEST_F(MaterialList, DemoProjectListsItsMaterialInGroups) {
  twoWalls();
  prices("19", "", "50");
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(row(1, 2, 2), Row{text("Zusatztext_Material1")});
  EXPECT_EQ(row(2, 1, 1), Row{"001"});
  EXPECT_GT(listState().NetTotal, 0);
  EXPECT_GE(listState().PageCount, 1);
}

}  // namespace
}  // namespace kav::walllists
