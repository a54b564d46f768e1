// The VELT calculation built by the list window from a small project,
// saved through the window's own "Export" tool and read back: wall heading
// rows, the supporting-frame and planking blocks by list and packing unit,
// the wall's sum rows, the single articles and the project sums, cell by
// cell with German regional settings; every text fits its cell.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/probe.h"
#include "program/lists/velt/frm_listen_velt.h"
#include "program/lists/frame/list_state.h"
#include "tests/textdoc/table_checks.h"
#include "tests/walllists/cell_fit.h"
#include "tests/walllists/tool_click.h"
#include "tests/walllists/velt_list_window.h"

namespace kav::walllists {
namespace {

using testing::VeltListWindow;
using Row = std::vector<std::string>;
using Kind = ui::UiEvent::Kind;

constexpr int kListTable = 12;  // the template's second table, read back

// Articles of the calculation beside the fixture's: a profile with 30
// minutes, boards in packs of 4, a filler whose packing unit reads 0, and
// tape in packs of 6.
constexpr const char* kCalculationDialogSql = R"(
INSERT INTO VELTMaterial VALUES
  (4, 510, 'Tragprofil lang', 'Tragprofil', 'TP-510', 'Stk', 30, 45),
  (5, 40, 'Fugenband lang', 'Fugenband', 'VE-40', 'm', 6, 6),
  (6, 63, 'Spachtel lang', 'Spachtel', 'VE-63', 'Stk', 3, 3),
  (7, 64, 'Gipsplatte lang', 'Gipsplatte', 'GP-64', 'Stk', 12, 12),
  (8, 77, 'Fugenfüller lang', 'Fugenfüller', 'FF-77', 'kg', 0, 0);
)";
constexpr const char* kCalculationPriceSql = R"(
INSERT INTO Preise VALUES (6, 510, 5, 'Tragprofil 510', 1, 'TP-510', ''),
  (7, 64, 20, 'Gipsplatte 12,5', 4, 'GP-64', ''), (8, 77, 3, 'Fugenfüller', 0, 'FF-77', '');
UPDATE Preise SET Verpackungseinheit = 6 WHERE ArtikelID = 40;
)";

struct Settings {
  std::string vat = "19", discount = "0", rate = "40";
  bool prices = true;
};

class VeltCalculation : public VeltListWindow {
 protected:
  textdoc::Editor back;

  void SetUp() override {
    VeltProject::SetUp();
    sql(root / "VELT" / "VELT.mdb", kCalculationDialogSql);
    sql(root / "VELT" / "Preise" / "Preise2026.mdb", kCalculationPriceSql);
  }
  // The wall list and the wall's planking entry (dialog 1, element 404).
  void walls(const std::vector<std::string>& entries, const std::string& planking = "0") {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      program::SetContainerValue(0, -2, 0, "Material", entries[i], i > 0);
    }
    set(1, 404, "Caption", planking);
  }
  // Opens the window on the calculation and saves it with "Export".
  void calculate(const Settings& s = {}) { build("Kalkulation", s); }
  // The same for the list `kind`.
  void build(const std::string& kind, const Settings& s) {
    enter(s);
    back = saved(kind);
  }
  // The price settings and print options of `s` and the project entered.
  void enter(const Settings& s) {
    set(92, 7, "Caption", s.vat);
    set(92, 8, "Caption", s.discount);
    set(92, 6, "Caption", s.rate);
    set(92, 10, "Caption", "Preise2026");
    set(94, 74, "Value", s.prices ? "1" : "0");
    set(94, 84, "Value", "0");
    project();
  }
  // The window opened on the calculation of the project entered with the
  // default settings: refused for its data, with the one message `message`.
  void expectCalculationRefused(const std::string& message) {
    enter({});
    ui.clear();
    set(-2, 0, "frmListenDatei", "Kalkulation");
    frmListenVELT refused(nullptr);
    refused.load();
    EXPECT_EQ(refused.outcome(), LoadOutcome::RefusedData);
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{message});
    refused.unload();
  }

  Row row(int r, int first = 1, int last = 9) {
    Row cells;
    for (int c = first; c <= last; ++c) cells.push_back(back.cellText(kListTable, r, c));
    return cells;
  }
  int rows() { return textdoc::test::tableRows(back, kListTable); }
  // The first row from `from` whose cell in `column` reads `text`; 0 when none.
  int find(int column, const std::string& text, int from = 1) {
    for (int r = from; r <= rows(); ++r) {
      if (back.cellText(kListTable, r, column) == text) return r;
    }
    return 0;
  }
  const textdoc::Cell& cell(int r, int c) { return back.document().findTable(kListTable)->rows.at(r - 1).cells.at(c - 1); }
  bool bold(int r, int c) { return textdoc::test::cellIsBold(back, kListTable, r, c); }
  // Every text of the list table stands on one line of its cell, the figures
  // in the type of the text beside them (smaller only where that breaks
  // them, never below 6 pt, where the hours' many decimals break over lines)
  // and the amounts under their headings.
  void expectEveryTextFits() {
    for (const std::string& broken :
         textdoc::test::textsBrokenInTheirCells(back, kListTable, testing::figureInTheSmallestType))
      ADD_FAILURE() << broken;
    for (const std::string& small : testing::amountsNotInTheTypeBesideThem(back.document(), kListTable, true))
      ADD_FAILURE() << small;
    for (const std::string& off : testing::cellsOffTheirHeadings(back.document(), kListTable, {8, 9}))
      ADD_FAILURE() << off;
  }
};

TEST_F(VeltCalculation, AWallWithItsFrameBlockAndSums) {
  walls({"5;1;Bad;OG;3;x;"});
  list(0, "MaterialWand", {"510;4;"});
  calculate();
  EXPECT_EQ(row(1, 1, 5), (Row{"001", "Bad", "OG", "3", "Stück"}));
  EXPECT_EQ(row(2, 5, 5), Row{"Vorwand kurz\r\nVELT"});
  EXPECT_EQ(cell(2, 5).width, 6220);
  EXPECT_EQ(row(3, 5, 5), Row{"Bestehend aus:"});
  // 4 pieces at 5.00; 30 minutes each at 40 an hour.
  EXPECT_EQ(row(4, 4, 5), (Row{"4", "Stück"}));
  EXPECT_EQ(row(5, 5, 9), (Row{"Tragprofil 510", "", "", "5,00", "20,00"}));
  EXPECT_EQ(cell(5, 5).width, 5186);
  EXPECT_EQ(row(6, 5, 9), (Row{"Art.-Nr.: TP-510", "0,5", "2,000", "20,00", "80,00"}));
  EXPECT_EQ(row(7), Row(9));
  EXPECT_EQ(row(8, 5, 9), (Row{"Summe Tragwerk", "", "2,000", "", "100,00"}));
  for (int c : {5, 7, 9}) EXPECT_TRUE(bold(8, c)) << c;
  EXPECT_EQ(row(11, 5, 9), (Row{"Summe pro Wand", "", "", "100,00", "300,00"}));
  EXPECT_EQ(row(12, 5, 9), (Row{"MwSt. ", "", "", "19,00", "57,00"}));
  EXPECT_EQ(row(13, 5, 9), (Row{"Summe VELT Strukon-Installationswand", "", "", "119,00", "357,00"}));
  for (int r = 11; r <= 13; ++r) {
    for (int c : {5, 8, 9}) EXPECT_TRUE(bold(r, c)) << r << "/" << c;
  }
  EXPECT_EQ(row(14, 5, 5), Row{"(Preis inkl. 19 % MwSt.)"});
  EXPECT_FALSE(bold(14, 5));
  // The project's sums from the calculation total of the three walls.
  EXPECT_EQ(row(16, 5, 9), (Row{"Gesamtpreis (netto)", "", "", "", "300,00"}));
  EXPECT_EQ(row(17, 5, 9), (Row{"MwSt. 19 %", "", "", "", "57,00"}));
  EXPECT_EQ(row(18, 5, 9), (Row{"Gesamtpreis inkl. MwSt. ", "", "", "", "357,00"}));
  EXPECT_EQ(rows(), 18);
  EXPECT_DOUBLE_EQ(listState().ProjectCalcTotal, 300);
  EXPECT_EQ(get(-2, 0, "Beplankung"), "0");
  expectEveryTextFits();
}

TEST_F(VeltCalculation, QuantitiesAndUnitsByListAndPackingUnit) {
  struct Case {
    std::string list, value;
    Row quantity, prices, labour;
  } cases[] = {
      // Tape in packs of 6: 7,5 m are 1.25 packs; the labour counts 7.5 m of 6 minutes.
      {"MaterialWand", "40;7,5;", {"1,250", "Stück (entspricht 7,5 lfdm)"}, {"10,00", "12,50"},
       {"0,1", "0,750", "4,00", "30,00"}},
      // Single pieces.
      {"MaterialWand", "510;7;", {"7", "Stück"}, {"5,00", "35,00"}, {"0,5", "3,500", "20,00", "140,00"}},
      // Built-in boards in packs of 4 belong to the frame; hours as plain text.
      {"MaterialEinbauten", "64;10;", {"2,500", "VE (entspricht 10 Stück)"}, {"20,00", "50,00"},
       {"0,2", "2", "8,00", "80,00"}},
      {"MaterialArtikel", "501;25;", {"2,500", "VE (entspricht 25 Stück)"}, {"12,50", "31,25"},
       {"0,05", "1,250", "2,00", "50,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list + " " + c.value);
    TearDown();
    SetUp();
    walls({"5;1;Bad;OG;1;x;"});
    list(0, c.list, {c.value});
    calculate();
    EXPECT_EQ(row(4, 4, 5), c.quantity);
    EXPECT_EQ(row(5, 8, 9), c.prices);
    EXPECT_EQ(row(6, 6, 9), c.labour);
    EXPECT_EQ(row(8, 5, 5), Row{"Summe Tragwerk"});
    expectEveryTextFits();
  }
}

// The labour of a line is the rate times the exact minutes / 60 times the
// pieces, to the cent; the hours show as their columns say (plain text or
// three decimals), not rounded before the rate applies. The tender prices
// the wall as the calculation does.
TEST_F(VeltCalculation, LabourFromTheExactMinutes) {
  struct Case {
    std::string list, value;
    int minutes;
    std::string rate;
    Row labour;  // hours a piece, hours, labour a piece, labour
    std::string blockHours, wall;
  } cases[] = {
      {"MaterialWand", "520;1000;", 1, "40", {"0,0166666666666667", "16,667", "0,67", "666,67"}, "16,667", "1.666,67"},
      {"MaterialWand", "520;20;", 5, "48", {"0,0833333333333333", "1,667", "4,00", "80,00"}, "1,667", "100,00"},
      // Built-in elements show the line's hours as plain text too.
      {"MaterialEinbauten", "520;10;", 5, "48", {"0,0833333333333333", "0,833333333333333", "4,00", "40,00"}, "0,833",
       "50,00"},
      {"MaterialArtikel", "520;3;", 50, "45", {"0,833333333333333", "2,500", "37,50", "112,50"}, "2,500", "115,50"},
      {"MaterialWand", "520;4;", 30, "40,50", {"0,5", "2,000", "20,25", "81,00"}, "2,000", "85,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list + " " + c.value + " " + std::to_string(c.minutes) + " min at " + c.rate);
    TearDown();
    SetUp();
    sql(root / "VELT" / "VELT.mdb", "INSERT INTO VELTMaterial VALUES (9, 520, 'Winkel lang', 'Winkel', 'WI-520', 'Stk', " +
                                        std::to_string(c.minutes) + ", 0);");
    sql(root / "VELT" / "Preise" / "Preise2026.mdb", "INSERT INTO Preise VALUES (9, 520, 1, 'Winkel', 1, 'WI-520', '');");
    walls({"5;1;Bad;OG;1;x;"});
    list(0, c.list, {c.value});
    calculate({.rate = c.rate});
    EXPECT_EQ(row(6, 6, 9), c.labour);
    EXPECT_EQ(row(8, 5, 7), (Row{"Summe Tragwerk", "", c.blockHours}));
    EXPECT_EQ(row(11, 5, 8), (Row{"Summe pro Wand", "", "", c.wall}));
    expectEveryTextFits();
    set(94, 71, "Value", "1");
    build("Ausschreibung", {.rate = c.rate});
    const int net = find(5, "Gesamtpreis (netto)");
    ASSERT_GT(net, 0);
    EXPECT_EQ(row(net, 7, 7), Row{c.wall});
  }
}

// Each case: the wall's count, its articles' minutes and the price of each;
// what the frame block's sum row and the wall's rows show, and the tender's
// wall block. Every line's labour and material enters the sums unrounded.
TEST_F(VeltCalculation, LinesEnterTheSumsUnrounded) {
  struct Case {
    const char* name;
    int walls, minutes;
    std::string price;
    Row block;    // hours, amount
    Row perWall;  // one wall, all walls
  } cases[] = {
      // Three articles of 1 minute at 40 EUR/h: 0,666... each, 2,00 for the
      // three (not 3 x 0,67 = 2,01), 6,00 for three walls (not 6,03).
      {"three minutes", 3, 1, "0", {"0,050", "2,00"}, {"2,00", "6,00"}},
      // Three articles at 0,335 EUR: 1,005 for the three (not 3 x 0,34).
      {"three half cents", 1, 0, "0.335", {"", "1,01"}, {"", "1,01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (int id : {520, 521, 522}) {
      const std::string n = std::to_string(id);
      sql(root / "VELT" / "VELT.mdb", "INSERT INTO VELTMaterial VALUES (" + std::to_string(id - 500) + ", " + n +
                                          ", 'Winkel lang', 'Winkel', 'WI-" + n + "', 'Stk', " +
                                          std::to_string(c.minutes) + ", 0);");
      sql(root / "VELT" / "Preise" / "Preise2026.mdb", "INSERT INTO Preise VALUES (" + std::to_string(id - 500) + ", " +
                                                           n + ", " + c.price + ", 'Winkel', 1, 'WI-" +
                                                           n + "', '');");
    }
    walls({"5;1;Bad;OG;" + std::to_string(c.walls) + ";x;"});
    list(0, "MaterialWand", {"520;1;", "521;1;", "522;1;"});
    calculate();
    const int block = find(5, "Summe Tragwerk");
    ASSERT_GT(block, 0);
    EXPECT_EQ((Row{back.cellText(kListTable, block, 7), back.cellText(kListTable, block, 9)}), c.block);
    const int wall = find(5, "Summe pro Wand");
    ASSERT_GT(wall, 0);
    const Row shown = row(wall, 8, 9);
    EXPECT_EQ(shown, c.walls > 1 ? c.perWall : (Row{c.perWall[1], c.perWall[1]}));
    set(94, 71, "Value", "1");
    build("Ausschreibung", {});
    const int net = find(5, "Gesamtpreis (netto)");
    ASSERT_GT(net, 0);
    EXPECT_EQ(row(net, 7, 8), (c.walls > 1 ? c.perWall : (Row{c.perWall[1], c.perWall[1]})));
  }
}

// Two identical walls of 656,32 each at 7,5 %: the VAT of both is rounded
// once (98,45, not twice 49,22), in the calculation's wall rows, its project
// sums and the tender's wall block alike.
TEST_F(VeltCalculation, TheVatOfIdenticalWallsIsRoundedOnce) {
  sql(root / "VELT" / "VELT.mdb", "INSERT INTO VELTMaterial VALUES (9, 520, 'Winkel lang', 'Winkel', 'WI-520', 'Stk', 0, 0);");
  sql(root / "VELT" / "Preise" / "Preise2026.mdb", "INSERT INTO Preise VALUES (9, 520, 656.32, 'Winkel', 1, 'WI-520', '');");
  walls({"5;1;Bad;OG;2;x;"});
  list(0, "MaterialWand", {"520;1;"});
  calculate({.vat = "7,5"});
  EXPECT_EQ(row(11, 5, 9), (Row{"Summe pro Wand", "", "", "656,32", "1.312,64"}));
  EXPECT_EQ(row(12, 5, 9), (Row{"MwSt. ", "", "", "49,22", "98,45"}));
  EXPECT_EQ(row(13, 5, 9), (Row{"Summe VELT Strukon-Installationswand", "", "", "705,54", "1.411,09"}));
  EXPECT_EQ(row(16, 5, 9), (Row{"Gesamtpreis (netto)", "", "", "", "1.312,64"}));
  EXPECT_EQ(row(17, 5, 9), (Row{"MwSt. 7,5 %", "", "", "", "98,45"}));
  EXPECT_EQ(row(18, 5, 9), (Row{"Gesamtpreis inkl. MwSt. ", "", "", "", "1.411,09"}));
  set(94, 71, "Value", "1");
  build("Ausschreibung", {.vat = "7,5"});
  const int net = find(5, "Gesamtpreis (netto)");
  ASSERT_GT(net, 0);
  EXPECT_EQ(row(net, 7, 8), (Row{"656,32", "1.312,64"}));
  EXPECT_EQ(row(net + 1, 7, 8), (Row{"49,22", "98,45"}));
  EXPECT_EQ(row(net + 2, 7, 8), (Row{"705,54", "1.411,09"}));
}

TEST_F(VeltCalculation, ValuesTheFrameDoesNotTakeLeaveOnlyItsSumRow) {
  walls({"5;1;Bad;OG;1;x;"});
  // A board of an unplanked wall, and a value of no quantity. (A value
  // without quantity, or one without fields, refuses the list.)
  list(0, "MaterialWand", {"64;10;", "510;0;"});
  calculate();
  EXPECT_EQ(row(4), Row(9));
  EXPECT_EQ(row(5, 5, 9), (Row{"Summe Tragwerk", "", "", "", "0,00"}));
  // The board is planking: its block bills it, as the tender does.
  EXPECT_EQ(row(7, 4, 5), (Row{"2,500", "VE (entspricht 10 Stück)"}));
  EXPECT_EQ(row(11, 5, 9), (Row{"Summe Beplankung", "", "2,000", "", "130,00"}));
}

// An unplanked wall whose lists hold planking material: the tender bills
// it with the wall, the material list in its planking group, and the
// calculation in the planking block, so that the three bill the same
// articles (4 profiles at 5,00 with 2 hours at 40; the filler's 4 / 0.8 = 5
// kg at 2,00 with 3 minutes for each of the 4 kg built in).
TEST_F(VeltCalculation, PlankingMaterialOfAnUnplankedWallIsBilledAsTheTenderBillsIt) {
  walls({"5;1;Bad;OG;2;x;"});
  list(0, "MaterialWand", {"510;4;", "63;4;"});
  calculate();
  EXPECT_EQ(row(find(5, "Summe Tragwerk"), 5, 9), (Row{"Summe Tragwerk", "", "2,000", "", "100,00"}));
  const int planking = find(5, "Summe Beplankung");
  ASSERT_GT(planking, 0);
  EXPECT_EQ(row(planking, 5, 9), (Row{"Summe Beplankung", "", "0,200", "", "18,00"}));
  const int wall = find(5, "Summe pro Wand");
  ASSERT_GT(wall, 0);
  EXPECT_EQ(row(wall, 8, 9), (Row{"118,00", "236,00"}));

  set(94, 71, "Value", "1");
  build("Ausschreibung", {});
  const int net = find(5, "Gesamtpreis (netto)");
  ASSERT_GT(net, 0);
  EXPECT_EQ(row(net, 7, 8), (Row{"118,00", "236,00"}));
}

// Packs of 10 from a quantity of 23,5 pieces: pieces are whole in every
// list, in packs or single; the calculation is refused naming the entry,
// as the detail list is.
TEST_F(VeltCalculation, APiecesFractionInPacksIsRefusedNamingIt) {
  walls({"5;1;Bad;OG;1;x;"});
  list(0, "MaterialWand", {"501;23,5;"});
  expectCalculationRefused("„23,5“ ist keine ganze Zahl: Liste MaterialWand der Wand 1, Eintrag 1, Feld 2. Die Liste "
                           "wird nicht erstellt.");
}

TEST_F(VeltCalculation, APlankedWallGetsThePlankingBlock) {
  walls({"5;1;Bad;OG;2;x;"}, "12,5");
  list(0, "MaterialWand", {"63;4;", "510;2;"});
  list(0, "MaterialArtikel", {"64;8;", "77;5;"});
  calculate();
  // With planking the assembly times are the whole ones: 45 minutes.
  EXPECT_EQ(row(4, 4, 5), (Row{"2", "Stück"}));
  EXPECT_EQ(row(6, 5, 9), (Row{"Art.-Nr.: TP-510", "0,75", "1,500", "30,00", "60,00"}));
  EXPECT_EQ(row(8, 5, 9), (Row{"Summe Tragwerk", "", "1,500", "", "70,00"}));
  // Filler: 4 kg at a yield of 0.8 are 5 kg billed, the labour on the 4 kg
  // built in.
  EXPECT_EQ(row(10, 4, 5), (Row{"5,000", "kg"}));
  EXPECT_EQ(row(11, 5, 9), (Row{"Spachtel", "", "", "2,00", "10,00"}));
  EXPECT_EQ(row(12, 5, 9), (Row{"Art.-Nr.: VE-63", "0,05", "0,200", "2,00", "8,00"}));
  // Boards of the accessories: hours per piece with three decimals.
  EXPECT_EQ(row(13, 4, 5), (Row{"2,000", "VE (entspricht 8 Stück)"}));
  EXPECT_EQ(row(14, 8, 9), (Row{"20,00", "40,00"}));
  EXPECT_EQ(row(15, 5, 9), (Row{"Art.-Nr.: GP-64", "0,200", "1,600", "8,00", "64,00"}));
  // A packing unit that reads 0 counts as single packs: no division by it.
  EXPECT_EQ(row(16, 4, 5), (Row{"5,000", "VE (entspricht 5 kg)"}));
  EXPECT_EQ(row(17, 8, 9), (Row{"3,00", "15,00"}));
  EXPECT_EQ(row(18, 5, 9), (Row{"Art.-Nr.: FF-77", "", "", "", ""}));
  EXPECT_EQ(row(19), Row(9));
  EXPECT_EQ(row(20, 5, 9), (Row{"Summe Beplankung", "", "1,800", "", "137,00"}));
  for (int c : {5, 7, 9}) EXPECT_TRUE(bold(20, c)) << c;
  EXPECT_EQ(row(22, 5, 9), (Row{"Summe pro Wand", "", "", "207,00", "414,00"}));
  EXPECT_EQ(row(23, 5, 9), (Row{"MwSt. ", "", "", "39,33", "78,66"}));
  EXPECT_EQ(row(24, 5, 9), (Row{"Summe VELT Strukon-Installationswand", "", "", "246,33", "492,66"}));
  EXPECT_EQ(row(27, 5, 9), (Row{"Gesamtpreis (netto)", "", "", "", "414,00"}));
  EXPECT_EQ(get(-2, 0, "Beplankung"), "-1");
  expectEveryTextFits();
}

TEST_F(VeltCalculation, SingleArticlesFollowTheWallsOnANewPage) {
  walls({"5;1;Bad;OG;1;x;", "5;2;WC;EG;1;y;"});
  list(0, "MaterialWand", {"510;1;"});
  list(-2, "MaterialArtikel", {"501;25;", "999;0;", "510;2;"});
  calculate({.vat = "16"});
  // Each wall: 5.00 and 20.00 labour.
  const int second = find(1, "002");
  ASSERT_EQ(second, 15);
  EXPECT_EQ(row(14, 1, 1), Row{"\f"});
  EXPECT_EQ(row(14, 5, 5), Row{"(Preis inkl. 16 % MwSt.)"});
  EXPECT_EQ(row(15, 1, 5), (Row{"002", "WC", "EG", "1", "Stück"}));
  EXPECT_EQ(row(25, 5, 9), (Row{"Summe pro Wand", "", "", "25,00", "25,00"}));
  EXPECT_EQ(row(29, 1, 1), Row{"\f"});
  EXPECT_EQ(row(30, 5, 5), Row{" "});
  // Packs of 10, labour by the pieces: 25 x 5 minutes at 40, the whole
  // time of a single article, which belongs to no wall (the last wall here
  // is not planked).
  EXPECT_EQ(row(31, 4, 5), (Row{"2,500", "VE (entspricht 25 Stück)"}));
  EXPECT_EQ(row(32, 5, 9), (Row{"Ständer CW 50", "", "", "12,50", "31,25"}));
  EXPECT_EQ(row(33, 5, 9), (Row{"Art.-Nr.: VE-501", "0,0833333333333333", "2,08333333333333", "3,33", "83,33"}));
  // 2 single pieces, 45 minutes each.
  EXPECT_EQ(row(34, 4, 5), (Row{"2", "Stück"}));
  EXPECT_EQ(row(35, 5, 9), (Row{"Tragprofil 510", "", "", "5,00", "10,00"}));
  EXPECT_EQ(row(36, 5, 9), (Row{"Art.-Nr.: TP-510", "0,75", "1,5", "30,00", "60,00"}));
  EXPECT_EQ(row(37), Row(9));
  EXPECT_EQ(row(39, 5, 9), (Row{"Gesamtpreis (netto)", "", "", "", "234,58"}));
  EXPECT_EQ(row(40, 5, 9), (Row{"MwSt. 16 %", "", "", "", "37,53"}));
  EXPECT_EQ(row(41, 5, 9), (Row{"Gesamtpreis inkl. MwSt. ", "", "", "", "272,12"}));
  EXPECT_EQ(rows(), 41);
  expectEveryTextFits();
}

TEST_F(VeltCalculation, SingleArticlesOfAProjectWithoutWalls) {
  list(-2, "MaterialArtikel", {"510;1;"});
  calculate();
  // No page break; a blank row, the article, the project's sums.
  EXPECT_EQ(row(1), Row(9));
  EXPECT_EQ(row(2, 5, 5), Row{" "});
  EXPECT_EQ(row(3, 4, 5), (Row{"1", "Stück"}));
  // No wall said "no planking": the assembly time is the whole one, 45 minutes.
  EXPECT_EQ(row(5, 5, 9), (Row{"Art.-Nr.: TP-510", "0,75", "0,75", "30,00", "30,00"}));
  EXPECT_EQ(row(8, 5, 9), (Row{"Gesamtpreis (netto)", "", "", "", "35,00"}));
  EXPECT_EQ(rows(), 10);
}

TEST_F(VeltCalculation, WithoutPricesOnlyHoursAndLabourAreShown) {
  walls({"5;1;Bad;OG;3;x;"});
  list(0, "MaterialWand", {"510;4;"});
  list(-2, "MaterialArtikel", {"510;1;"});
  calculate({.prices = false});
  EXPECT_EQ(row(5, 5, 9), (Row{"Tragprofil 510", "", "", "", ""}));
  EXPECT_EQ(row(6, 5, 9), (Row{"Art.-Nr.: TP-510", "0,5", "2,000", "20,00", "80,00"}));
  EXPECT_EQ(row(8, 5, 9), (Row{"Summe Tragwerk", "", "2,000", "", ""}));
  EXPECT_EQ(row(10, 1, 1), Row{"\f"});
  EXPECT_EQ(row(12, 4, 5), (Row{"1", "Stück"}));
  EXPECT_EQ(row(13, 8, 9), (Row{"", ""}));
  // The single article's whole time, 45 minutes, not the unplanked wall's.
  EXPECT_EQ(row(14, 6, 9), (Row{"0,75", "0,75", "30,00", "30,00"}));
  // Neither the wall's sums nor a project total of the single article alone.
  EXPECT_EQ(find(5, "Summe pro Wand"), 0);
  EXPECT_EQ(find(5, "Gesamtpreis (netto)"), 0);
  EXPECT_DOUBLE_EQ(listState().ProjectCalcTotal, 0);
}

// A wall entry without its type, number or count, an empty one too, would
// take them from the wall before: the calculation is refused naming it, as
// every VELT list is.
TEST_F(VeltCalculation, IncompleteWallEntriesRefuseTheCalculationNamingThem) {
  const struct {
    std::string entry, message;
  } cases[] = {
      {"", "Der Eintrag ist leer: Wandliste, Eintrag 2."},
      {"5;;A;B;2;x;", "Der Wert fehlt: Wandliste, Eintrag 2, Feld 2."},
      {";2;A;B;2;x;", "Der Wert fehlt: Wandliste, Eintrag 2, Feld 1."},
      {"5;2;A;B;;x;", "Der Wert fehlt: Wandliste, Eintrag 2, Feld 5."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    walls({"5;2;A;B;3;x;", c.entry, "5;4;C;D;1;"});
    list(0, "MaterialWand", {"510;1;"});
    expectCalculationRefused(c.message + " Die Liste wird nicht erstellt.");
  }
}

// A wall's number and count written with zero decimals are those whole
// numbers, as in every edition: the wall is billed as with "1" and "3", and
// its count printed as it is billed.
TEST_F(VeltCalculation, AWallNumberAndCountWithZeroDecimalsAreThoseNumbers) {
  list(0, "MaterialWand", {"510;4;"});
  walls({"5;1;Bad;OG;3;x;"});
  calculate();
  const int whole = find(5, "Summe pro Wand");
  ASSERT_GT(whole, 0);
  const Row sums = row(whole, 8, 9);
  walls({"5;1,0;Bad;OG;3.0;x;"});
  calculate();
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
  EXPECT_EQ(row(1, 1, 5), (Row{"001", "Bad", "OG", "3", "Stück"}));
  EXPECT_EQ(row(find(5, "Summe pro Wand"), 8, 9), sums);
}

// Without the sixth field a wall has no "Stück" and no wall-type row; the
// walls' fields are read by position.
TEST_F(VeltCalculation, AWallWithoutItsSixthFieldHasNoTypeRow) {
  walls({"5;2;A;B;3;x;", "5;4;C;D;1;"});
  list(0, "MaterialWand", {"510;1;"});
  calculate();
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
  EXPECT_EQ(row(1, 1, 5), (Row{"002", "A", "B", "3", "Stück"}));
  const int last = find(1, "004");
  ASSERT_GT(last, 1);
  EXPECT_EQ(row(last - 1, 1, 1), Row{"\f"});
  EXPECT_EQ(row(last, 1, 5), (Row{"004", "C", "D", "1", ""}));
  EXPECT_EQ(row(last + 1, 5, 5), Row{"Bestehend aus:"});
  EXPECT_EQ(row(last + 3, 5, 9), (Row{"Tragprofil 510", "", "", "5,00", "5,00"}));
}

// A discount of 100 % is none: the prices as the price list holds them; one
// that is no number bills nothing: the calculation is refused.
TEST_F(VeltCalculation, DiscountsThatReadOddlyGiveFiniteAmounts) {
  struct Case {
    std::string discount;
    Row prices, sum;
  } cases[] = {
      {"100", {"5,00", "20,00"}, {"Summe Tragwerk", "", "2,000", "", "100,00"}},
      {"abc", {}, {}},
      {"10", {"4,50", "18,00"}, {"Summe Tragwerk", "", "2,000", "", "98,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discount);
    TearDown();
    SetUp();
    walls({"5;1;Bad;OG;1;x;"});
    list(0, "MaterialWand", {"510;4;"});
    if (c.prices.empty()) {
      enter({.discount = c.discount});
      set(-2, 0, "frmListenDatei", "Kalkulation");
      ui.clear();
      window = std::make_unique<frmListenVELT>(nullptr);
      window->load();
      EXPECT_EQ(window->outcome(), LoadOutcome::RefusedPrice);
      EXPECT_EQ(ui.messageTexts(),
                std::vector<std::string>{"Der Rabatt ist keine Zahl. Die Liste wird nicht erstellt."});
      continue;
    }
    calculate({.discount = c.discount});
    EXPECT_EQ(row(5, 8, 9), c.prices);
    EXPECT_EQ(row(8, 5, 9), c.sum);
  }
}

// A calculation of two walls, one planked, and single articles, printed into
// a PDF file in the build folder where it can be looked at.
TEST_F(VeltCalculation, PrintsAsPdf) {
  walls({"5;1;Bad;OG;12;x;", "5;2;WC;EG;3;y;"}, "12,5");
  list(0, "MaterialWand", {"63;40;", "510;24;", "40;37,5;"});
  list(0, "MaterialEinbauten", {"64;10;", "502;2;"});
  list(0, "MaterialArtikel", {"64;80;", "77;15;", "501;250;"});
  list(-2, "MaterialArtikel", {"501;25;", "510;2;"});
  calculate();
  const std::filesystem::path pdf = std::filesystem::path(std::getenv("KAV_TEST_BIN_DIR")) / "velt-kalkulation.pdf";
  std::filesystem::remove(pdf);
  ui.clear();
  ui.queuePdfPrinter(pdf.string());
  testing::clickTool(*window->ActiveBar21(), "tlDrucken");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::PrinterDialog});
  EXPECT_EQ(ui.events()[0].printer.maxPage, listState().PageCount);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GE(listState().PageCount, 2);
  expectEveryTextFits();
}

}  // namespace
}  // namespace kav::walllists
