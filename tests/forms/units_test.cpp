#include <gtest/gtest.h>

#include <QColor>

#include "platform/forms/colors.h"
#include "platform/forms/units.h"

namespace kav::forms {
namespace {

struct UnitsOverride {
  UnitsOverride(double twips, double x, double y) {
    setTwipsPerPixelForTesting(twips);
    setScaleForTesting(x, y);
  }
  ~UnitsOverride() {
    setTwipsPerPixelForTesting(0);
    setScaleForTesting(0, 0);
  }
};

TEST(Units, DesignValuesScaleToTwipsWithHalfToEven) {
  UnitsOverride units(15, 1.5, 1.25);
  struct Case { double value; int x; int y; } cases[] = {
      {0, 0, 0},
      {1, 22, 19},    // 22.5 -> 22, 18.75 -> 19
      {3, 68, 56},    // 67.5 -> 68, 56.25 -> 56
      {-1, -22, -19},
      {100, 2250, 1875},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(designToTwipsX(c.value), c.x) << c.value;
    EXPECT_EQ(designToTwipsY(c.value), c.y) << c.value;
  }
  EXPECT_FALSE(designToTwipsX(2000).has_value());  // 45000 does not fit 16 bits
}

TEST(Units, SixteenBitFieldsRoundHalfToEven) {
  EXPECT_EQ(designToTwips(1, 1.0f, 1.0f), 1);
  EXPECT_EQ(designToTwips(5, 0.5f, 1.0f), 2);
  EXPECT_EQ(toField16(2.5), 2);
  EXPECT_EQ(toField16(3.5), 4);
  EXPECT_FALSE(toField16(40000).has_value());
}

TEST(Units, PixelsAndTwipsFollowTheScreen) {
  UnitsOverride units(12, 1, 1);
  EXPECT_EQ(pixelsToTwips(10), 120);
  EXPECT_EQ(twipsToPixels(125), 10);
  EXPECT_EQ(twipsToPixels(-125), -10);
}

TEST(Colors, StoredNumbersHoldRedInTheLowByte) {
  EXPECT_EQ(rgbLong(255, 255, 255), 16777215);
  EXPECT_EQ(rgbLong(255, 0, 0), 255);
  QColor blue = colorFromLong(rgbLong(0, 0, 255));
  EXPECT_EQ(blue, QColor(0, 0, 255));
  EXPECT_EQ(longFromColor(QColor(1, 2, 3)), 0x030201);
}

}  // namespace
}  // namespace kav::forms
