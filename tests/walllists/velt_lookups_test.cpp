// The VELT edition's article lookups: prices less the discount of its price
// dialog, description, order number and packing unit from Preise by
// ArtikelID, assembly minutes from VELTMaterial by the planking.

#include <gtest/gtest.h>

#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_text.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists {
namespace {

using testing::VeltProject;

class VeltLookups : public VeltProject {};

TEST_F(VeltLookups, PriceLessTheDiscount) {
  struct Case {
    std::string discount;
    double price;
  } cases[] = {{"20", 10.0}, {"", 12.5}, {"0", 12.5}, {"110", -1.25}, {"2,5", 12.1875}, {"100", 12.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discount);
    set(92, 8, "Caption", c.discount);
    double price = -7;
    EXPECT_DOUBLE_EQ(PreisProArtikel(501, price, veltArticles()), c.price);
    EXPECT_DOUBLE_EQ(price, c.price);
    EXPECT_EQ(listState().DiscountPercent, c.discount);
  }
}

TEST_F(VeltLookups, ArticleTextsAndPackingUnit) {
  std::string text, number;
  int32_t unit = 1;
  EXPECT_EQ(BezeichnungProArtikel(501, text, veltArticles()), "Ständer CW 50");
  EXPECT_EQ(ArtikelnummerProArtikel(501, number, veltArticles()), "VE-501");
  EXPECT_EQ(VerpackungseinheitProArtikel(501, unit, veltArticles()), 10);
  // An article the price list does not hold.
  double price = 3;
  EXPECT_EQ(PreisProArtikel(999, price, veltArticles()), 0);
  EXPECT_EQ(BezeichnungProArtikel(999, text, veltArticles()), "");
  EXPECT_EQ(VerpackungseinheitProArtikel(999, unit, veltArticles()), 0);
}

TEST_F(VeltLookups, AssemblyMinutesFollowThePlanking) {
  struct Case {
    const char* planking;
    double minutes;
  } cases[] = {{"0", 3}, {"-1", 5}, {"1", 5}, {nullptr, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planking ? c.planking : "missing");
    if (c.planking) set(-2, 0, "Beplankung", c.planking);
    else program::app().DialogContainer.call("SetDialogData", {0, -2, 0, "Beplankung", "", 0});
    double minutes = 0;
    EXPECT_EQ(MontagezeitProArtikel(501, minutes, veltArticles()), c.minutes);
  }
}

TEST_F(VeltLookups, AnUnreadablePriceDatabaseLeavesTheCallersValues) {
  program::app().PriceDatabaseName = "fehlt";
  double price = 4;
  std::string text = "vorher";
  int32_t unit = 1;
  EXPECT_EQ(PreisProArtikel(501, price, veltArticles()), 0);
  EXPECT_EQ(price, 4);
  EXPECT_EQ(BezeichnungProArtikel(501, text, veltArticles()), "");
  EXPECT_EQ(text, "vorher");
  EXPECT_EQ(VerpackungseinheitProArtikel(501, unit, veltArticles()), 0);
  EXPECT_EQ(unit, 1);
}

TEST(VeltPositions, ThreeDigitNumbers) {
  const std::pair<int16_t, const char*> cases[] = {{1, "001"},   {9, "009"},   {10, "010"}, {42, "042"}, {99, "099"},
                                                   {100, "100"}, {999, "999"}, {1234, "234"}, {0, "000"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(Positionsnummer(n), text) << n;
}

}  // namespace
}  // namespace kav::walllists
