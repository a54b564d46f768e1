// Number fields of the fixed-width records: rounding and range.

#include "exportwriter/fixed_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kav::exportwriter {
namespace {

// Each value is multiplied by scale, rounded half away from zero and written in width characters
// with zero fill, a minus sign taking the first place; nullopt means it does not fit or is not
// finite. For example, 2.5 × 1000 = 2500 gives "00000002500", and 1000 × 100 = 100000 needs six
// digits in width 5.
TEST(FixedFieldsTest, ScaledNumbersAreRoundedAndMustFitTheirWidth) {
  struct Case {
    double value, scale;
    int width;
    std::optional<std::string> expected;
  } cases[] = {
      {0.29, 100, 11, "00000000029"},  // 28.999999999999996 before rounding
      {2.5, 1000, 11, "00000002500"},
      {0.0005, 1000, 11, "00000000001"},   // a half goes away from zero
      {-0.0005, 1000, 11, "-0000000001"},
      {-0.0004, 1000, 11, "00000000000"},  // no minus sign for zero
      {99999999.999, 1000, 11, "99999999999"},
      {100000000, 1000, 11, std::nullopt},
      {-9999999.999, 1000, 11, "-9999999999"},
      {-10000000, 1000, 11, std::nullopt},
      {999.99, 100, 5, "99999"},
      {1000, 100, 5, std::nullopt},
      {std::nan(""), 100, 11, std::nullopt},
      {std::numeric_limits<double>::infinity(), 100, 11, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(scaledNumber(c.value, c.scale, c.width), c.expected) << c.value;
}

TEST(FixedFieldsTest, TextsAreCutOrFilledToTheirWidth) {
  // Longer text is cut to the width, and shorter text is filled with blanks on the right.
  EXPECT_EQ(fitToWidth("12345678901234567890", 15), "123456789012345");
  EXPECT_EQ(fitToWidth("abc", 15), "abc            ");
  EXPECT_EQ(fitToWidth("", 3), "   ");
}

}  // namespace
}  // namespace kav::exportwriter
