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

// Adds nothing to VeltProject; the lookups read the fixture's price list and article table.
class VeltLookups : public VeltProject {};

// The base price of article 501 is 12,50: "20" gives 12,5 × 80 / 100 = 10; "" and "0" leave 12,5;
// "110" gives −1,25; "2,5" with a decimal comma gives 12,1875; "100" leaves the full 12,5.
TEST_F(VeltLookups, PriceLessTheDiscount) {
  struct Case {
    std::string discount;
    double price;
  } cases[] = {{"20", 10.0}, {"", 12.5}, {"0", 12.5}, {"110", -1.25}, {"2,5", 12.1875}, {"100", 12.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discount);
    set(92, 8, "Caption", c.discount);
    EXPECT_DOUBLE_EQ(*PreisProArtikel(501, veltArticles()), c.price);
    // The list state keeps the caption text exactly as set, empty string included.
    EXPECT_EQ(listState().DiscountPercent, c.discount);
  }
}

TEST_F(VeltLookups, ArticleTextsAndPackingUnit) {
  EXPECT_EQ(*BezeichnungProArtikel(501, veltArticles()), "Ständer CW 50");
  EXPECT_EQ(*ArtikelnummerProArtikel(501, veltArticles()), "VE-501");
  EXPECT_EQ(*VerpackungseinheitProArtikel(501, veltArticles()), 10);
  // An article the price list does not hold has none of them.
  EXPECT_FALSE(PreisProArtikel(999, veltArticles()));
  EXPECT_FALSE(BezeichnungProArtikel(999, veltArticles()));
  EXPECT_FALSE(VerpackungseinheitProArtikel(999, veltArticles()));
}

// Planking "0" gives 3 minutes; "-1", "1" and an empty value all give 5.
TEST_F(VeltLookups, AssemblyMinutesFollowThePlanking) {
  struct Case {
    const char* planking;
    double minutes;
  } cases[] = {{"0", 3}, {"-1", 5}, {"1", 5}, {nullptr, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planking ? c.planking : "missing");
    if (c.planking) set(-2, 0, "Beplankung", c.planking);
    else program::app().DialogContainer.call("SetDialogData", {0, -2, 0, "Beplankung", "", 0});
    EXPECT_EQ(*MontagezeitProArtikel(501, veltArticles()), c.minutes);
  }
}

TEST_F(VeltLookups, AnUnreadablePriceDatabaseGivesNoArticleData) {
  // A database name that cannot be opened makes the three lookups return empty optionals.
  program::app().PriceDatabaseName = "fehlt";
  EXPECT_FALSE(PreisProArtikel(501, veltArticles()));
  EXPECT_FALSE(BezeichnungProArtikel(501, veltArticles()));
  EXPECT_FALSE(VerpackungseinheitProArtikel(501, veltArticles()));
}

// Pads to three digits and keeps only the last three: 1234 gives "234", and 0 gives "000".
TEST(VeltPositions, ThreeDigitNumbers) {
  const std::pair<int16_t, const char*> cases[] = {{1, "001"},   {9, "009"},   {10, "010"}, {42, "042"}, {99, "099"},
                                                   {100, "100"}, {999, "999"}, {1234, "234"}, {0, "000"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(Positionsnummer(n), text) << n;
}

}  // namespace
}  // namespace kav::walllists
