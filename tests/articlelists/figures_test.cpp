// One article project, one set of figures: two articles, one with a decimal
// quantity, and a discount; the tender, the calculation and the
// material list, each saved through the window's export and read back.
// Every position is its quantity times its unit price, the unit price the
// price list's (read with SQLite) less the discount, the same in tender and
// calculation; the sums add the printed positions; the material list lists
// the same quantities.

#include <gtest/gtest.h>

#include <map>

#include "tests/articlelists/article_window.h"
#include "tests/figures.h"

namespace kav::articlelists {
namespace {

using testfigures::centsOf;
using testfigures::lineCents;
using testfigures::numberOf;
using testing::ArticleWindow;
using testing::SavedDocument;

constexpr double kVat = 19;

struct Position {
  double quantity = 0;
  int64_t price = 0, amount = 0;
};

class ArticleFigures : public ArticleWindow {
 protected:
  int64_t listPrice(const std::string& article) {
    const std::string price = testfigures::sqliteValue(root / "RU" / "Preise" / "Preise2026.mdb",
                                                       "SELECT PreisInEuro FROM Preise WHERE ArtikelID = " + article);
    return testfigures::discountedCents(testfigures::storedNumber(price), 3);
  }
  int64_t cents(const SavedDocument& d, int r, int c) {
    const std::optional<int64_t> v = centsOf(d.cell(r, c));
    EXPECT_TRUE(v.has_value()) << "row " << r << ", column " << c << ": \"" << d.cell(r, c) << "\"";
    return v.value_or(-1);
  }
  // The positions of a priced list (position, quantity, price and total
  // columns) and the net, VAT and gross lines (label and amount columns).
  std::vector<Position> positions(const SavedDocument& d, int quantity, int price, int label, int amount) {
    std::vector<Position> out;
    int64_t sum = 0;
    bool sums = false;
    for (int r = 1; r <= d.rows(); ++r) {
      const std::string position = d.cell(r, 1);
      if (position.size() == 3 && position.find_first_not_of("0123456789") == std::string::npos) {
        Position p{numberOf(d.cell(r, quantity)).value_or(-1), cents(d, r, price), cents(d, r, price + 1)};
        EXPECT_EQ(p.amount, lineCents(p.quantity, p.price)) << "row " << r;
        sum += p.amount;
        out.push_back(p);
      }
      if (d.cell(r, label) == "Gesamtpreis (netto)") {
        sums = true;
        EXPECT_EQ(cents(d, r, amount), sum);
        const int64_t vat = cents(d, r + 1, amount);
        EXPECT_EQ(vat, testfigures::vatCents(sum, kVat));
        EXPECT_EQ(cents(d, r + 2, amount), sum + vat);
      }
    }
    EXPECT_TRUE(sums);
    return out;
  }
};

TEST_F(ArticleFigures, TenderCalculationAndMaterialListAgreeToTheCent) {
  prices("19", "3");
  project();
  printOptions("1", "1");
  articles({"4711;0;3;", "4712;0;2,5;"});
  const std::vector<std::string> ids = {"4711", "4712"};

  open("Ausschreibung");
  const std::vector<Position> tender = positions(saved("tender.rtf"), 2, 4, 3, 5);
  open("Kalkulation");
  const std::vector<Position> calculation = positions(saved("calculation.rtf"), 2, 7, 4, 8);
  ASSERT_EQ(tender.size(), 2u);
  ASSERT_EQ(calculation.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(tender[i].price, listPrice(ids[i]));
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

}  // namespace
}  // namespace kav::articlelists
