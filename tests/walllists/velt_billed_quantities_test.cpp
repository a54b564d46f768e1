// The VELT lists print on each line the quantity they bill, in the
// article's own unit: the metre article, the filler and the tape, as a
// built-in element, a single article of the project, a base component and
// an accessory, in single pieces and in packs of 3, each line's amount the
// printed quantity times the unit price. Labour is billed on what is built
// in: 8 kg of filler in packs of 3 cost the same labour in every block of
// the calculation and in the tender.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/textdoc/editor.h"
#include "tests/figures.h"
#include "tests/walllists/list_rows.h"
#include "tests/walllists/velt_list_window.h"

namespace kav::walllists {
namespace {

using testfigures::centsOf;
using testfigures::numberOf;
using testing::firstRowReading;
using testing::firstRowWhere;
using testing::kVeltListTable;
using testing::VeltListWindow;

// The measured articles with their assembly minutes (the same with and
// without planking) and their prices.
constexpr const char* kMeasuredDialogSql = R"(
INSERT INTO VELTMaterial VALUES
  (5, 40, 'Fugenband lang', 'Fugenband', 'VE-40', 'm', 6, 6),
  (6, 63, 'Spachtel lang', 'Spachtel', 'VE-63', 'kg', 3, 3),
  (8, 77, 'Fugenfüller lang', 'Fugenfüller', 'FF-77', 'kg', 4, 4);
)";
constexpr const char* kMeasuredPriceSql = R"(
INSERT INTO Preise VALUES (8, 77, 3, 'Fugenfüller', 1, 'FF-77', '');
UPDATE Preise SET PreisInEuro = 10 WHERE ArtikelID = 40;
UPDATE Preise SET PreisInEuro = 2 WHERE ArtikelID = 63;
)";
constexpr double kRate = 40;

enum class Listed { BuiltIn, Single, Base, Accessory };

const char* nameOf(Listed l) {
  switch (l) {
    case Listed::BuiltIn: return "built-in element";
    case Listed::Single: return "single article";
    case Listed::Base: return "base component";
    case Listed::Accessory: return "accessory";
  }
  return "";
}

// One article value "7,5" where it is listed, and what the calculation and
// the material list print of it: quantity and unit (the material list's
// second lines after a "|").
struct Case {
  int32_t article;
  Listed listed;
  int32_t packing;
  const char* calcQuantity;
  const char* calcUnit;
  const char* listQuantity;
  const char* listUnit;
};

// The filler is billed by its kilograms in the planking (a base component's
// with its yield of 0.8), whatever its packs.
const Case kCases[] = {
    {40, Listed::BuiltIn, 1, "7,5", "lfdm", "7,5", "m"},
    {40, Listed::BuiltIn, 3, "2,500", "Stück (entspricht 7,5 lfdm)", "2,500|7,500", "Stück|m)"},
    {40, Listed::Single, 1, "7,5", "lfdm", "7,5", "m"},
    {40, Listed::Single, 3, "2,500", "Stück (entspricht 7,5 lfdm)", "2,500|7,500", "Stück|m)"},
    {40, Listed::Base, 1, "7,5", "lfdm", "7,5", "m"},
    {40, Listed::Base, 3, "2,500", "Stück (entspricht 7,5 lfdm)", "2,500|7,500", "Stück|m)"},
    {40, Listed::Accessory, 1, "7,5", "lfdm", "7,5", "m"},
    {40, Listed::Accessory, 3, "2,500", "Stück (entspricht 7,5 lfdm)", "2,500|7,500", "Stück|m)"},
    {63, Listed::BuiltIn, 1, "7,5", "kg", "7,50", "kg"},
    {63, Listed::BuiltIn, 3, "2,500", "VE (entspricht 7,5 kg)", "7,50", "kg"},
    {63, Listed::Single, 1, "7,5", "kg", "7,50", "kg"},
    {63, Listed::Single, 3, "2,500", "VE (entspricht 7,5 kg)", "7,50", "kg"},
    {63, Listed::Base, 1, "9,375", "kg", "9,38", "kg"},
    {63, Listed::Base, 3, "9,375", "kg", "9,38", "kg"},
    {63, Listed::Accessory, 1, "7,5", "kg", "7,50", "kg"},
    {63, Listed::Accessory, 3, "7,5", "kg", "7,50", "kg"},
    {77, Listed::BuiltIn, 1, "7,5", "kg", "7,5", "kg"},
    {77, Listed::BuiltIn, 3, "2,500", "VE (entspricht 7,5 kg)", "2,500|7,500", "VE|kg)"},
    {77, Listed::Single, 1, "7,5", "kg", "7,5", "kg"},
    {77, Listed::Single, 3, "2,500", "VE (entspricht 7,5 kg)", "2,500|7,500", "VE|kg)"},
    {77, Listed::Base, 1, "7,500", "VE (entspricht 7,5 kg)", "7,5", "kg"},
    {77, Listed::Base, 3, "2,500", "VE (entspricht 7,5 kg)", "2,500|7,500", "VE|kg)"},
    {77, Listed::Accessory, 1, "7,500", "VE (entspricht 7,5 kg)", "7,5", "kg"},
    {77, Listed::Accessory, 3, "2,500", "VE (entspricht 7,5 kg)", "2,500|7,500", "VE|kg)"},
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  std::string listed = nameOf(c.listed);
  for (char& ch : listed)
    if (ch == ' ' || ch == '-') ch = '_';
  return "Article" + std::to_string(c.article) + "_" + listed + "_Packs" + std::to_string(c.packing);
}

// A cell's two lines as "first|second".
std::string lines(std::string text) {
  const std::size_t br = text.find("\r\n");
  if (br != std::string::npos) text.replace(br, 2, "|");
  return text;
}
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\r')); }

class VeltMeasured : public VeltListWindow {
 protected:
  void SetUp() override {
    VeltProject::SetUp();
    sql(root / "VELT" / "VELT.mdb", kMeasuredDialogSql);
    sql(root / "VELT" / "Preise" / "Preise2026.mdb", kMeasuredPriceSql);
    set(92, 7, "Caption", "19");
    set(92, 8, "Caption", "0");
    set(92, 6, "Caption", "40");
    set(92, 10, "Caption", "Preise2026");
    set(94, 74, "Value", "1");
    set(94, 84, "Value", "0");
    project();
    // One planked wall.
    list(-2, "Material", {"5;1;Bad;OG;1;x;W5.bmp;"});
    set(1, 404, "Caption", "12,5");
  }
  void packing(int32_t article, int32_t unit) {
    sql(root / "VELT" / "Preise" / "Preise2026.mdb", "UPDATE Preise SET Verpackungseinheit = " +
                                                         std::to_string(unit) +
                                                         " WHERE ArtikelID = " + std::to_string(article));
  }
  double priceOf(int32_t article) { return article == 40 ? 10 : article == 63 ? 2 : 3; }
  std::string cell(const textdoc::Editor& doc, int r, int c) { return doc.cellText(kVeltListTable, r, c); }
  // The first row from `from` whose cell in `column` reads `text`; 0 when none.
  int find(const textdoc::Editor& doc, int column, const std::string& text, int from = 1) {
    return firstRowReading(doc, kVeltListTable, column, text, from);
  }
  // A printed amount is the printed quantity times the unit price, to the
  // cent give or take what the printed decimals of the quantity hide.
  void expectBilled(const std::string& amount, const std::string& quantity, double price) {
    const std::optional<int64_t> cents = centsOf(amount);
    const std::optional<double> q = numberOf(quantity);
    ASSERT_TRUE(cents && q) << amount << " / " << quantity;
    const std::size_t comma = quantity.find(',');
    const double hidden = comma == std::string::npos ? 0 : 0.5 * std::pow(10.0, -static_cast<double>(quantity.size() - comma - 1));
    EXPECT_LE(std::fabs(static_cast<double>(*cents) - *q * price * 100), 0.5 + 100 * price * hidden + 1e-6)
        << quantity << " x " << price << " = " << amount;
  }
  // Euros and cents as the lists print them.
  static std::string money(double amount) {
    const int64_t cents = testfigures::centsAt(amount);
    std::string whole = std::to_string(cents / 100), part = std::to_string(cents % 100);
    return whole + "," + (part.size() < 2 ? "0" : "") + part;
  }
};

class VeltBilledQuantity : public VeltMeasured, public ::testing::WithParamInterface<Case> {};

TEST_P(VeltBilledQuantity, EachLinePrintsTheQuantityItBillsInTheArticlesUnit) {
  const Case& c = GetParam();
  packing(c.article, c.packing);
  const std::string value = std::to_string(c.article) + ";7,5;";
  switch (c.listed) {
    case Listed::BuiltIn: list(0, "MaterialEinbauten", {value}); break;
    case Listed::Single: list(-2, "MaterialArtikel", {value}); break;
    case Listed::Base: list(0, "MaterialWand", {value}); break;
    case Listed::Accessory: list(0, "MaterialArtikel", {value}); break;
  }
  list(-2, c.listed == Listed::Base ? "SummenGrundbauteile" : "SummenObjekte", {value});
  const double price = priceOf(c.article);
  const std::string number = c.article == 77 ? "FF-77" : "VE-" + std::to_string(c.article);

  const textdoc::Editor calculation = saved("Kalkulation");
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
  const int r = find(calculation, 5, "Art.-Nr.: " + number) - 2;
  ASSERT_GT(r, 0) << "no line of " << number;
  EXPECT_EQ(cell(calculation, r, 4), c.calcQuantity);
  EXPECT_EQ(cell(calculation, r, 5), c.calcUnit);
  expectBilled(cell(calculation, r + 1, 9), cell(calculation, r, 4), price);

  const textdoc::Editor material = saved("Material");
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
  const int m = find(material, 1, "001");
  ASSERT_GT(m, 0);
  EXPECT_EQ(lines(cell(material, m, 4)), c.listQuantity);
  EXPECT_EQ(lines(cell(material, m, 5)), c.listUnit);
  expectBilled(cell(material, m, 7), firstLine(cell(material, m, 4)), price);
}

INSTANTIATE_TEST_SUITE_P(MeasuredArticles, VeltBilledQuantity, ::testing::ValuesIn(kCases), caseName);

// 8 kg of filler in packs of 3 as a base component, a built-in element, an
// accessory and a single article: each line's labour is the rate times the
// filler's hours for 8 kg; the tender's wall and single article bill that
// same labour beside their material.
TEST_F(VeltMeasured, EightKilogramsOfFillerCostTheSameLabourInEveryList) {
  packing(63, 3);
  list(0, "MaterialWand", {"63;8;"});
  list(0, "MaterialEinbauten", {"63;8;"});
  list(0, "MaterialArtikel", {"63;8;"});
  list(-2, "MaterialArtikel", {"63;8;"});
  const double labour = kRate * 3.0 / 60 * 8;  // 16
  const std::string labourText = "16,00";
  ASSERT_EQ(testfigures::centsAt(labour), 1600);
  // The material of each block: the base component with its yield, the
  // accessory by its kilograms, the built-in element and the single article
  // in packs of 3.
  const double base = 8 / 0.8 * 2, accessory = 8.0 * 2, packs = 8.0 / 3 * 2;

  const textdoc::Editor calculation = saved("Kalkulation");
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
  int lines = 0;
  for (int r = find(calculation, 5, "Art.-Nr.: VE-63"); r != 0; r = find(calculation, 5, "Art.-Nr.: VE-63", r + 1)) {
    SCOPED_TRACE("calculation, row " + std::to_string(r));
    EXPECT_EQ(cell(calculation, r, 9), labourText);
    ++lines;
  }
  EXPECT_EQ(lines, 4);
  const int frame = find(calculation, 5, "Summe Tragwerk"), planking = find(calculation, 5, "Summe Beplankung");
  ASSERT_GT(frame, 0);
  ASSERT_GT(planking, 0);
  // The built-in element in the frame block, base component and accessory
  // in the planking block.
  EXPECT_EQ(cell(calculation, frame, 9), money(packs + labour));
  EXPECT_EQ(cell(calculation, planking, 9), money(base + accessory + 2 * labour));

  const textdoc::Editor tender = saved("Ausschreibung");
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
  const int wall = find(tender, 5, "Gesamtpreis (netto)");
  ASSERT_GT(wall, 0);
  EXPECT_EQ(cell(tender, wall, 7), money(base + accessory + packs + 3 * labour));
  const int single = firstRowWhere(
      tender, kVeltListTable, [&](int r) { return cell(tender, r, 5).find("/ Art. VE-63") != std::string::npos; },
      wall + 1);
  ASSERT_GT(single, wall);
  EXPECT_EQ(cell(tender, single, 8), money(packs + labour));
}

}  // namespace
}  // namespace kav::walllists
