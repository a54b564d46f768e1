// One VELT project, one set of figures: two walls of different types and
// counts with their frame, planking, built-in and accessory articles, two
// single articles and a discount; the tender, the calculation and the
// material list, each saved through the window's "Export" tool and read
// back. Every material line is its quantity times its unit price, the price
// list's (read with SQLite) less the discount, unrounded; every labour line
// the rate times its hours; every sum, VAT and gross amount comes from the
// unrounded amounts, so it agrees with the printed figures it is made of to
// a cent for each of them; a wall costs the same in the tender and the
// calculation, and every article has the material list's quantity and,
// to a cent a wall, its amount over the project.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/textdoc/editor.h"
#include "tests/figures.h"
#include "tests/textdoc/table_checks.h"
#include "tests/walllists/velt_list_window.h"

namespace kav::walllists {
namespace {

using testfigures::centsOf;
using testfigures::numberOf;
using testing::listCents;
using testing::VeltListWindow;

constexpr int kListTable = testing::kVeltListTable;
constexpr double kRate = 40;

// The price settings as the project holds them: VAT and discount.
struct PriceInputs {
  const char* name;
  const char* vat;
  const char* discount;
};

class VeltFigures : public VeltListWindow, public ::testing::WithParamInterface<PriceInputs> {
 protected:
  double vat = 0, discount = 0;

  void SetUp() override {
    VeltProject::SetUp();
    twoWallArticles();
  }
  // An article's assembly minutes on a planked wall, as the edition's
  // article table holds them.
  double minutesOf(const std::string& number) {
    const std::string article = testfigures::sqliteValue(root / "VELT" / "Preise" / "Preise2026.mdb",
                                                         "SELECT ArtikelID FROM Preise WHERE Bestellnummer = '" + number + "'");
    return testfigures::storedNumber(testfigures::sqliteValue(
        root / "VELT" / "VELT.mdb", "SELECT MontagezeitGesamt FROM VELTMaterial WHERE ArtikelID = " + article));
  }
  // The price list's price less the discount, unrounded.
  double unitPrice(const std::string& number) {
    const std::string price = testfigures::sqliteValue(root / "VELT" / "Preise" / "Preise2026.mdb",
                                                       "SELECT PreisInEuro FROM Preise WHERE Bestellnummer = '" + number + "'");
    EXPECT_FALSE(price.empty()) << number;
    return testfigures::storedNumber(price) * (100 - discount) / 100;
  }
  // A printed line amount is the printed quantity times the unrounded unit
  // price to the cent, give or take what the quantity's three decimals hide.
  void expectBilled(int64_t amount, double quantity, double unit) {
    EXPECT_LE(std::fabs(static_cast<double>(amount) - quantity * unit * 100), 0.5 + 0.05 * unit + 1e-6)
        << quantity << " x " << unit;
  }
};

std::string cell(const textdoc::Editor& doc, int r, int c) { return doc.cellText(kListTable, r, c); }
// The first line of a cell (a packing unit's row shows the pieces below).
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\r')); }
// Two printed figures that the unrounded arithmetic makes of `cents` others
// agree to a cent for each.
void expectNear(int64_t printed, int64_t fromPrinted, int64_t cents) {
  EXPECT_LE(std::llabs(printed - fromPrinted), cents) << printed << " / " << fromPrinted;
}

TEST_P(VeltFigures, TenderCalculationAndMaterialListAgreeToTheCent) {
  const PriceInputs& in = GetParam();
  vat = testfigures::percentOf(in.vat);
  discount = testfigures::percentOf(in.discount);
  set(92, 7, "Caption", in.vat);
  set(92, 8, "Caption", in.discount);
  set(92, 6, "Caption", "40");
  set(92, 10, "Caption", "Preise2026");
  twoWallProject();

  const textdoc::Editor material = saved("Material");
  const textdoc::Editor calculation = saved("Kalkulation");
  const textdoc::Editor tender = saved("Ausschreibung");
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});

  // --- Material list.
  std::map<std::string, std::pair<double, int64_t>> listed;  // number -> quantity, amount
  int64_t listedSum = 0, lines = 0;
  const int materialRows = textdoc::test::tableRows(material, kListTable);
  for (int r = 1; r <= materialRows; ++r) {
    const std::string position = cell(material, r, 1);
    if (position.size() != 3) continue;
    const std::string number = firstLine(cell(material, r, 3));
    SCOPED_TRACE("material list, " + number);
    const double quantity = numberOf(firstLine(cell(material, r, 4))).value_or(-1);
    const int64_t price = listCents(material, r, 6), amount = listCents(material, r, 7);
    EXPECT_EQ(price, testfigures::centsAt(unitPrice(number)));
    expectBilled(amount, quantity, unitPrice(number));
    ++lines;
    listed[number].first += quantity;
    listed[number].second += amount;
    listedSum += amount;
  }
  ASSERT_GE(listed.size(), 4u);
  for (int r = 1; r <= materialRows; ++r) {
    const std::string label = cell(material, r, 2);
    if (label == "Gesamtpreis ohne MwSt.") {
      const int64_t net = listCents(material, r, 7);
      expectNear(net, listedSum, lines);
      EXPECT_EQ(cell(material, r + 1, 2), "MwSt. " + std::string(in.vat) + " %");
      const int64_t tax = listCents(material, r + 1, 7);
      expectNear(tax, testfigures::vatCents(net, vat), 1);
      expectNear(listCents(material, r + 2, 7), net + tax, 1);
    }
  }

  // --- Calculation: article rows, blocks, walls, project.
  std::map<std::string, std::pair<double, int64_t>> calculated;
  std::vector<int64_t> calculatedWalls;
  const int calcRows = textdoc::test::tableRows(calculation, kListTable);
  int count = 1;
  int64_t block = 0, wall = 0, project = 0, singles = 0, blockLines = 0, wallLines = 0;
  bool single = false;
  for (int r = 1; r <= calcRows; ++r) {
    const std::string c1 = cell(calculation, r, 1), c5 = cell(calculation, r, 5);
    if (c1.size() == 3 && cell(calculation, r, 5) == "Stück") {
      count = static_cast<int>(numberOf(cell(calculation, r, 4)).value_or(0));
      wall = 0;
      continue;
    }
    if (c5 == " ") single = true;
    if (cell(calculation, r + 2, 5).rfind("Art.-Nr.: ", 0) == 0 && numberOf(cell(calculation, r, 4))) {
      const std::string number = cell(calculation, r + 2, 5).substr(10);
      SCOPED_TRACE("calculation, " + number + ", row " + std::to_string(r));
      const double quantity = *numberOf(cell(calculation, r, 4));
      const int64_t price = listCents(calculation, r + 1, 8), amount = listCents(calculation, r + 1, 9);
      EXPECT_EQ(price, testfigures::centsAt(unitPrice(number)));
      expectBilled(amount, quantity, unitPrice(number));
      int64_t labour = 0;
      if (!cell(calculation, r + 2, 6).empty()) {
        // The hours of one piece as they are, the line's with at most three
        // decimals; the labour of the line is the rate times the exact
        // hours of its pieces (whole or tenths), not the pieces times the
        // labour shown for one.
        const double each = numberOf(cell(calculation, r + 2, 6)).value_or(0);
        const double hours = numberOf(cell(calculation, r + 2, 7)).value_or(0);
        EXPECT_NEAR(each, minutesOf(number) / 60, 1e-12) << cell(calculation, r + 2, 6);
        const double pieces = std::round(hours / each * 10) / 10;
        EXPECT_NEAR(hours, each * pieces, 0.0005);
        const int64_t labourEach = listCents(calculation, r + 2, 8);
        labour = listCents(calculation, r + 2, 9);
        EXPECT_EQ(labourEach, static_cast<int64_t>(std::llround(each * kRate * 100)));
        EXPECT_EQ(labour, static_cast<int64_t>(std::llround(each * pieces * kRate * 100 + 1e-7)));
      }
      const int times = single ? 1 : count;
      calculated[number].first += times * quantity;
      calculated[number].second += times * amount;
      block += amount + labour;
      blockLines += 2;
      if (single) singles += amount + labour;
      r += 2;
      continue;
    }
    if (c5 == "Summe Tragwerk" || c5 == "Summe Beplankung") {
      expectNear(listCents(calculation, r, 9), block, blockLines);
      wall += listCents(calculation, r, 9);
      wallLines += 1;
      block = blockLines = 0;
    }
    if (c5 == "Summe pro Wand") {
      SCOPED_TRACE("calculation, wall sums, row " + std::to_string(r));
      expectNear(listCents(calculation, r, 8), wall, wallLines);
      calculatedWalls.push_back(listCents(calculation, r, 8));
      wallLines = 0;
      int64_t each[3], all[3];
      for (int k = 0; k < 3; ++k) {
        each[k] = listCents(calculation, r + k, 8);
        all[k] = listCents(calculation, r + k, 9);
      }
      // All walls: the count times one wall's net amount, the VAT of that
      // amount, and the gross amount, each from the unrounded net amount.
      expectNear(all[0], count * each[0], count);
      expectNear(each[1], testfigures::vatCents(each[0], vat), 1);
      expectNear(all[1], testfigures::vatCents(all[0], vat), 1);
      expectNear(each[2], each[0] + each[1], 1);
      expectNear(all[2], all[0] + all[1], 1);
      project += all[0];
    }
    if (c5 == "Gesamtpreis (netto)") {
      const int64_t net = listCents(calculation, r, 9);
      expectNear(net, project + singles, 8);
      const int64_t tax = listCents(calculation, r + 1, 9);
      expectNear(tax, testfigures::vatCents(net, vat), 1);
      expectNear(listCents(calculation, r + 2, 9), net + tax, 1);
    }
  }
  ASSERT_EQ(calculatedWalls.size(), 2u);
  for (const auto& [number, figures] : calculated) {
    SCOPED_TRACE("calculation and material list, " + number);
    ASSERT_TRUE(listed.count(number));
    EXPECT_DOUBLE_EQ(figures.first, listed[number].first);
    // The calculation rounds each wall's line to the cent, the material list
    // the project's one line: at a price with a fraction of a cent per piece
    // (2,5 % off 10,00 is 9,75 for a pack of which a wall takes 2,5) they
    // differ by at most a cent for each of the five walls.
    EXPECT_LE(std::llabs(figures.second - listed[number].second), 5) << figures.second << " / " << listed[number].second;
  }

  // --- Tender: each wall costs what the calculation says; the single
  // articles are quantity times unit price; the project adds them.
  const int tenderRows = textdoc::test::tableRows(tender, kListTable);
  std::vector<int64_t> tenderWalls;
  int64_t tenderNet = 0;
  for (int r = 1; r <= tenderRows; ++r) {
    const std::string c5 = cell(tender, r, 5);
    if (c5 == "Gesamtpreis (netto)" && !cell(tender, r, 7).empty()) {
      SCOPED_TRACE("tender, wall sums, row " + std::to_string(r));
      const int64_t each = listCents(tender, r, 7), all = listCents(tender, r, 8);
      const int walls = tenderWalls.empty() ? 3 : 2;
      expectNear(all, walls * each, walls);
      const int64_t tax = listCents(tender, r + 1, 7), allTax = listCents(tender, r + 1, 8);
      expectNear(tax, testfigures::vatCents(each, vat), 1);
      expectNear(allTax, testfigures::vatCents(all, vat), 1);
      expectNear(listCents(tender, r + 2, 7), each + tax, 1);
      expectNear(listCents(tender, r + 2, 8), all + allTax, 1);
      tenderWalls.push_back(each);
      tenderNet += all;
      r += 2;
      continue;
    }
    const std::optional<int64_t> each = centsOf(cell(tender, r, 7));
    if (each && !cell(tender, r, 4).empty() && c5 != "Gesamtpreis (netto)") {
      SCOPED_TRACE("tender, single article, row " + std::to_string(r));
      // The article's amount with its labour, and its share of one piece
      // or pack beside it.
      const double quantity = numberOf(cell(tender, r, 4)).value_or(-1);
      expectNear(*each, static_cast<int64_t>(std::llround(listCents(tender, r, 8) / quantity + 1e-7)), 1);
      tenderNet += listCents(tender, r, 8);
    }
    if (c5 == "Gesamtpreis (netto)" && cell(tender, r, 7).empty()) {
      const int64_t net = listCents(tender, r, 8);
      expectNear(net, tenderNet, 4);
      const int64_t tax = listCents(tender, r + 1, 8);
      expectNear(tax, testfigures::vatCents(net, vat), 1);
      expectNear(listCents(tender, r + 2, 8), net + tax, 1);
      r += 2;
    }
  }
  EXPECT_EQ(tenderWalls, calculatedWalls);
  // The tender's and the calculation's net amounts come from the same
  // unrounded figures.
  for (int r = 1; r <= tenderRows; ++r) {
    if (cell(tender, r, 5) != "Gesamtpreis (netto)" || !cell(tender, r, 7).empty()) continue;
    for (int k = 1; k <= calcRows; ++k) {
      if (cell(calculation, k, 5) == "Gesamtpreis (netto)") {
        EXPECT_EQ(cell(tender, r, 8), cell(calculation, k, 9));
      }
    }
  }
}

// The VAT and the discount as the labels show them, decimal comma and all;
// no discount.
INSTANTIATE_TEST_SUITE_P(Prices, VeltFigures,
                         ::testing::Values(PriceInputs{"Whole", "19", "3"}, PriceInputs{"DecimalComma", "7,5", "2,5"},
                                           PriceInputs{"NoDiscount", "19", "0"}),
                         [](const ::testing::TestParamInfo<PriceInputs>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kav::walllists
