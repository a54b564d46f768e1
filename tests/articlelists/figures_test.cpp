// One article project, one set of figures: two articles, one with a decimal
// quantity, and a discount; the tender, the calculation and the
// material list, each saved through the window's export and read back.
// Every position is its quantity times its unit price, the unit price the
// price list's (read with SQLite) less the discount, computed unrounded and
// rounded only where printed, the same in tender and calculation; the sums
// come from the unrounded positions; the material list lists the same
// quantities.

#include <gtest/gtest.h>

#include <map>

#include "tests/articlelists/article_window.h"
#include "tests/figures.h"
#include "tests/walllists/cell_fit.h"

namespace kav::articlelists {
namespace {

using testfigures::centsAt;
using testfigures::centsOf;
using testfigures::numberOf;
using testing::ArticleWindow;
using testing::SavedDocument;

// The price settings of the project: VAT and discount.
struct PriceInputs {
  const char* name;
  const char* vat;
  const char* discount;
};

struct Position {
  double quantity = 0;
  int64_t price = 0, amount = 0;
};

class ArticleFigures : public ArticleWindow, public ::testing::WithParamInterface<PriceInputs> {
 protected:
  double vat = 0, discount = 0;

  // The price list's price less the discount, unrounded.
  double unitPrice(const std::string& article) {
    const std::string price = testfigures::sqliteValue(root / "RU" / "Preise" / "Preise2026.mdb",
                                                       "SELECT PreisInEuro FROM Preise WHERE ArtikelID = " + article);
    return testfigures::storedNumber(price) * (100 - discount) / 100;
  }
  int64_t cents(const SavedDocument& d, int r, int c) {
    const std::optional<int64_t> v = centsOf(d.cell(r, c));
    EXPECT_TRUE(v.has_value()) << "row " << r << ", column " << c << ": \"" << d.cell(r, c) << "\"";
    return v.value_or(-1);
  }
  // The positions of a priced list (position, quantity, price and total
  // columns), the articles `ids` in their order, and the net, VAT and gross
  // lines (label and amount columns).
  std::vector<Position> positions(const SavedDocument& d, int quantity, int price, int label, int amount,
                                  const std::vector<std::string>& ids) {
    std::vector<Position> out;
    double sum = 0;
    bool sums = false;
    for (int r = 1; r <= d.rows(); ++r) {
      const std::string position = d.cell(r, 1);
      if (position.size() == 3 && position.find_first_not_of("0123456789") == std::string::npos) {
        Position p{numberOf(d.cell(r, quantity)).value_or(-1), cents(d, r, price), cents(d, r, price + 1)};
        EXPECT_LT(out.size(), ids.size());
        const double unit = out.size() < ids.size() ? unitPrice(ids[out.size()]) : 0;
        EXPECT_EQ(p.price, centsAt(unit)) << "row " << r;
        EXPECT_EQ(p.amount, centsAt(p.quantity * unit)) << "row " << r;
        sum += p.quantity * unit;
        out.push_back(p);
      }
      if (d.cell(r, label) == "Gesamtpreis (netto)") {
        sums = true;
        EXPECT_EQ(cents(d, r, amount), centsAt(sum));
        EXPECT_EQ(d.cell(r + 1, label), "MwSt. " + std::string(GetParam().vat) + " %");
        EXPECT_EQ(cents(d, r + 1, amount), centsAt(sum * vat / 100));
        EXPECT_EQ(cents(d, r + 2, amount), centsAt(sum * (vat / 100 + 1)));
      }
    }
    EXPECT_TRUE(sums);
    return out;
  }
};

TEST_P(ArticleFigures, TenderCalculationAndMaterialListAgreeToTheCent) {
  const PriceInputs& in = GetParam();
  vat = testfigures::percentOf(in.vat);
  discount = testfigures::percentOf(in.discount);
  prices(in.vat, in.discount);
  project();
  printOptions("1", "1");
  articles({"4711;0;3;", "4712;0;2,5;"});
  const std::vector<std::string> ids = {"4711", "4712"};

  open("Ausschreibung");
  const std::vector<Position> tender = positions(saved("tender.rtf"), 2, 4, 3, 5, ids);
  open("Kalkulation");
  const std::vector<Position> calculation = positions(saved("calculation.rtf"), 2, 7, 4, 8, ids);
  ASSERT_EQ(tender.size(), 2u);
  ASSERT_EQ(calculation.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_DOUBLE_EQ(tender[i].quantity, calculation[i].quantity);
    EXPECT_EQ(tender[i].price, calculation[i].price);
    EXPECT_EQ(tender[i].amount, calculation[i].amount);
  }
  open("Material");
  const SavedDocument material = saved("material.rtf");
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_DOUBLE_EQ(numberOf(material.cell(static_cast<int>(i) + 1, 5)).value_or(-1), tender[i].quantity) << ids[i];
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
}

// The VAT and the discount as the labels show them, decimal comma and all;
// no discount.
INSTANTIATE_TEST_SUITE_P(Prices, ArticleFigures,
                         ::testing::Values(PriceInputs{"Whole", "19", "3"}, PriceInputs{"DecimalComma", "7,5", "2,5"},
                                           PriceInputs{"NoDiscount", "19", "0"}),
                         [](const ::testing::TestParamInfo<PriceInputs>& info) { return std::string(info.param.name); });

// Each case: the article's price list price, quantity and the discount;
// the unit price, the line and the sums (net, VAT 19 %, gross) that the
// tender and the calculation print. The line is the unrounded unit price
// times the quantity, the sums come from it unrounded.
class ArticleMoney : public ArticleWindow {};

TEST_F(ArticleMoney, TheLinesAndSumsByTheUnroundedAmounts) {
  struct Case {
    const char* name;
    std::string price, quantity, discount;
    std::vector<std::string> figures;  // unit price, line, net, VAT, gross
  } cases[] = {
      // 3 x 0,335 = 1,005 (not 3 x 0,34 = 1,02).
      {"half a cent", "0.335", "3", "0", {"0,34", "1,01", "1,01", "0,19", "1,20"}},
      // 100 x 12,125 = 1.212,50 (not 100 x 12,13 = 1.213,00).
      {"discounted", "12.5", "100", "3", {"12,13", "1.212,50", "1.212,50", "230,38", "1.442,88"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program::testing::executeSql(root / "RU" / "Preise" / "Preise2026.mdb",
                                 "UPDATE Preise SET PreisInEuro = " + c.price + " WHERE ArtikelID = 4711");
    prices("19", c.discount);
    project();
    printOptions("1", "1");
    articles({"4711;0;" + c.quantity + ";"});
    const struct {
      const char* kind;
      int price, label, amount;
    } lists[] = {{"Ausschreibung", 4, 3, 5}, {"Kalkulation", 7, 4, 8}};
    for (const auto& list : lists) {
      SCOPED_TRACE(list.kind);
      open(list.kind);
      const SavedDocument d = saved(std::string(list.kind) + ".rtf");
      int line = 1, net = 1;
      while (line < d.rows() && d.cell(line, 1) != "001") ++line;
      while (net < d.rows() && d.cell(net, list.label) != "Gesamtpreis (netto)") ++net;
      ASSERT_LT(line, d.rows());
      ASSERT_LT(net, d.rows());
      EXPECT_EQ((std::vector<std::string>{d.cell(line, list.price), d.cell(line, list.price + 1),
                                          d.cell(net, list.amount), d.cell(net + 1, list.amount),
                                          d.cell(net + 2, list.amount)}),
                c.figures);
    }
  }
}

// A project of millions: the two articles at a million times their price
// list's prices. Every figure of the three lists stands on one line of its
// cell, in the type of the text beside it or, where that does not fit its
// column, just so much smaller; each money column so holds the largest
// amount a list prints (99.999.999,99) on one line.
class ArticleLargeAmounts : public ArticleWindow {};

TEST_F(ArticleLargeAmounts, EveryFigureOfEveryListStandsOnOneLine) {
  program::testing::executeSql(root / "RU" / "Preise" / "Preise2026.mdb",
                               "UPDATE Preise SET PreisInEuro = PreisInEuro * 1000000");
  prices("19", "3");
  project();
  printOptions("1", "1");
  articles({"4711;0;3;", "4712;0;2,5;"});
  const struct {
    const char* kind;
    std::vector<int> money;
  } lists[] = {{"Ausschreibung", {4, 5}}, {"Kalkulation", {7, 8}}, {"Material", {}}};
  const std::string widest = RegionalSettings::current().format(99999999.99, "#,###,##0.00");
  for (const auto& list : lists) {
    SCOPED_TRACE(list.kind);
    open(list.kind);
    const SavedDocument back = saved(std::string(list.kind) + ".rtf");
    const std::vector<const textdoc::Document*> docs = {&std::as_const(window->document()).document(), &back.doc.document()};
    for (const textdoc::Document* doc : docs) {
      for (const std::string& broken : walllists::testing::numbersBrokenInTheirCells(*doc)) ADD_FAILURE() << broken;
      for (const std::string& narrow :
           walllists::testing::amountsWithoutRoomFor(*doc, back.table, list.money, widest, true))
        ADD_FAILURE() << narrow;
      for (const std::string& small : walllists::testing::amountsNotInTheTypeBesideThem(*doc, back.table, true))
        ADD_FAILURE() << small;
    }
  }
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::articlelists
