/*
 * Tests the conversions between design values, twips and pixels, the dialog base units taken from
 * the application font, and the colour numbers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFontInfo>
#include <QFontMetricsF>

#include "platform/forms/application.h"
#include "platform/forms/buttons.h"
#include "platform/forms/colors.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "platform/forms/units.h"
#include "tests/forms/test_app.h"

namespace kav::forms {
namespace {

// Sets twips per pixel and the X and Y scales for its scope. Its destructor passes zeros back to
// both setters, as other tests do when they finish.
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
  // Each expected value is value × 15 × scale, rounded half to even. For 100 on X: 100 × 15 × 1.5
  // = 2250.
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
  // An out-of-range result comes back empty instead of as a number.
  EXPECT_FALSE(designToTwipsX(2000).has_value());  // 45000 does not fit 16 bits
}

TEST(Units, SixteenBitFieldsRoundHalfToEven) {
  EXPECT_EQ(designToTwips(1, 1.0f, 1.0f), 1);
  // 5 × 0.5 × 1.0 = 2.5, which rounds to the even neighbour 2.
  EXPECT_EQ(designToTwips(5, 0.5f, 1.0f), 2);
  EXPECT_EQ(toField16(2.5), 2);
  EXPECT_EQ(toField16(3.5), 4);
  // 40000 is rejected although it is below 65535, so the field is narrower than an unsigned 16-bit
  // one.
  EXPECT_FALSE(toField16(40000).has_value());
}

TEST(Units, PixelsAndTwipsFollowTheScreen) {
  UnitsOverride units(12, 1, 1);
  // At 12 twips per pixel, 10 pixels give 120 twips. 125 / 12 ≈ 10.4 gives 10, and -125 gives -10
  // symmetrically.
  EXPECT_EQ(pixelsToTwips(10), 120);
  EXPECT_EQ(twipsToPixels(125), 10);
  EXPECT_EQ(twipsToPixels(-125), -10);
}

// The layout follows the font the controls draw with: the mean advance of
// the 52 letters across, the line height down.
TEST(Units, DialogBaseUnitsAreThoseOfTheFontTheControlsDrawWith) {
  testing::ensureApp();
  useDialogFont();
  // Requires the Liberation Sans font to be installed; the later cases also need DejaVu Sans.
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
  const QFont dialogFont = QApplication::font();
  QFont wide("DejaVu Sans", 9), large("Liberation Sans", 12);
  for (const QFont& font : {dialogFont, wide, large}) {
    QApplication::setFont(font);
    QFontMetricsF metrics(font);
    double letters = 0;
    // In ASCII, c + 32 is the lower-case form of c, so the sum covers all 52 letters.
    for (char c = 'A'; c <= 'Z'; ++c) letters += metrics.horizontalAdvance(QChar(c)) + metrics.horizontalAdvance(QChar(c + 32));
    const double mean = letters / 52;
    EXPECT_NEAR(dialogBaseUnits().width(), mean, 0.05) << font.family().toStdString();
    EXPECT_NEAR(dialogBaseUnits().height(), metrics.height(), 0.01);
    // The horizontal scale is the mean letter advance divided by 8: a mean of 6.4 gives 0.8. The
    // vertical scale is the line height divided by 16.
    EXPECT_NEAR(scaleX(), mean / 8, 0.01);
    EXPECT_NEAR(scaleY(), metrics.height() / 16, 0.01);

    QWidget window;
    Label label(&window);
    CommandButton button(&window);
    CheckBox check(&window);
    OptionButton option(&window);
    TextBox text(&window);
    // Every control type checked must draw with the font just set on the application.
    for (QWidget* control : std::initializer_list<QWidget*>{&label, &button, &check, &option, &text}) {
      EXPECT_EQ(QFontInfo(control->font()).family(), QFontInfo(font).family());
      EXPECT_EQ(control->font().pointSizeF(), font.pointSizeF());
    }
  }
  // Puts the dialog font back for the tests that follow.
  QApplication::setFont(dialogFont);
}

TEST(Colors, StoredNumbersHoldRedInTheLowByte) {
  // 16777215 is 0xFFFFFF. Red alone gives 255 because red is stored in the low byte, as 0x030201
  // for (1, 2, 3) shows below.
  EXPECT_EQ(rgbLong(255, 255, 255), 16777215);
  EXPECT_EQ(rgbLong(255, 0, 0), 255);
  QColor blue = colorFromLong(rgbLong(0, 0, 255));
  EXPECT_EQ(blue, QColor(0, 0, 255));
  EXPECT_EQ(longFromColor(QColor(1, 2, 3)), 0x030201);
}

}  // namespace
}  // namespace kav::forms
