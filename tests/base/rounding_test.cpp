// Rounding halves away from zero on the digits a user reads: the double's
// 15 significant digits, as numberText writes them, rounded at the decimal
// place. The digits are worked out without writing the text, to the same
// double: a table of amounts where the binary value lies below or above the
// half a user sees, and a sweep of amounts, quantities times prices, and
// values whose 16th digit is an exact half, each against the rounding
// through the text.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/base/numbers.h"

namespace kav {
namespace {

// The rounding as the text defines it: the value written with 15
// significant digits and read back, times the scale written and read back
// again, halves away from zero.
double roundedThroughText(double value, int decimals) {
  const double shown = leadingNumber(numberText(value)).value;
  const double scale = std::pow(10.0, decimals);
  const double scaled = leadingNumber(numberText(shown * scale)).value;
  return std::copysign(std::floor(std::fabs(scaled) + 0.5) / scale, value);
}

uint64_t bits(double value) { return std::bit_cast<uint64_t>(value); }

TEST(Rounding, HalvesGoAwayFromZeroOnTheDigitsAUserReads) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  const Case cases[] = {
      {0.005, 2, 0.01},      // 0.005000000000000000104
      {1.005, 2, 1.01},      // 1.004999999999999893
      {2.675, 2, 2.68},      // 2.67499999999999982236431605997495353221893310546875
      {1e9 + 0.005, 2, 1000000000.01},
      {-0.005, 2, -0.01},
      {-1.005, 2, -1.01},
      {-2.675, 2, -2.68},
      {-(1e9 + 0.005), 2, -1000000000.01},
      {0.045, 2, 0.05},
      {10.255, 2, 10.26},
      {0.995, 2, 1},
      {99.995, 2, 100},
      {999999.995, 2, 1000000},
      {12345678901.235, 2, 12345678901.24},
      {1.0 / 3, 2, 0.33},
      {2.0 / 3, 2, 0.67},
      {0.1 + 0.2, 2, 0.3},
      {1.15 * 3, 2, 3.45},
      {19.0 / 100 * 4790.46, 2, 910.19},
      {4.35 * 100, 0, 435},
      {0.0005, 3, 0.001},
      {1.0005, 3, 1.001},
      {2.5, 0, 3},
      {-2.5, 0, -3},
      {0.49999999999999994, 0, 1},  // reads 0.5
      // The 16th digit an exact half: the 15 digits end even.
      {123456789012345.5, 0, 123456789012346},
      {12345678901234.25, 1, 12345678901234.2},
      {12345678901234.75, 1, 12345678901234.8},
      // Through the text: below 1e-8 and from 1e15 on.
      {1e-9, 2, 0},
      {5e-9, 8, 1e-8},
      {1e15 + 2.5, 0, 1e15},
      {1e20, 2, 1e20},
      {-0.0, 2, -0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bits(roundHalfAwayFromZero(c.value, c.decimals)), bits(c.rounded))
        << numberText(c.value, 17) << " to " << c.decimals << ": " << numberText(roundHalfAwayFromZero(c.value, c.decimals), 17);
    EXPECT_EQ(bits(roundedThroughText(c.value, c.decimals)), bits(c.rounded)) << numberText(c.value, 17);
  }
  EXPECT_TRUE(std::isnan(roundHalfAwayFromZero(std::nan(""), 2)));
  EXPECT_EQ(roundHalfAwayFromZero(-INFINITY, 2), -INFINITY);
}

TEST(Rounding, EveryAmountRoundsAsThroughTheText) {
  std::mt19937_64 random(20260305);
  std::uniform_real_distribution<double> exponent(-12, 17);
  int checked = 0, different = 0;
  auto check = [&](double value, int decimals) {
    ++checked;
    const double rounded = roundHalfAwayFromZero(value, decimals), expected = roundedThroughText(value, decimals);
    if (bits(rounded) != bits(expected) && ++different <= 5)
      ADD_FAILURE() << numberText(value, 17) << " to " << decimals << ": " << numberText(rounded, 17) << " instead of "
                    << numberText(expected, 17);
  };
  for (int i = 0; i < 40000; ++i) {
    const int decimals = static_cast<int>(random() % 5);
    // Any magnitude.
    check((random() & 1 ? -1 : 1) * std::pow(10.0, exponent(random)), decimals);
    // Decimal fractions and their neighbours.
    const double decimal = static_cast<double>(random() % 2000000000000) / std::pow(10.0, random() % 8);
    for (double v : {decimal, std::nextafter(decimal, 0.0), std::nextafter(decimal, 1e300)}) check(v, decimals);
    // Quantities times unit prices, with VAT, and minutes as hours.
    const double quantity = static_cast<double>(random() % 100000) / 1000;
    const double price = static_cast<double>(random() % 10000000) / 100;
    for (double v : {quantity * price, quantity * price * 0.19, quantity * price * 1.19, quantity / 60 * 7}) check(v, 2);
    // A 16th digit that is an exact half.
    const double whole = std::pow(10.0, 13 + static_cast<int>(random() % 2)) + static_cast<double>(random() % 1000000000);
    const double halves[] = {0.5, 0.25, 0.75, 0.125, 0.375};
    check(whole + halves[random() % 5], static_cast<int>(random() % 2));
  }
  // Beside the powers of ten, where the count of digits before the point
  // changes, and beside the bounds of working without the text.
  for (int power = -10; power <= 16; ++power) {
    for (double near : {std::pow(10.0, power), 0.99999999999999 * std::pow(10.0, power), 1e-8, 1e15}) {
      double value = near;
      for (int step = 0; step < 20; ++step) value = std::nextafter(value, 0.0);
      for (int step = 0; step < 40; ++step, value = std::nextafter(value, 1e300))
        for (int decimals = 0; decimals <= 4; ++decimals) check(value, decimals), check(-value, decimals);
    }
  }
  EXPECT_EQ(different, 0) << "of " << checked;
}

}  // namespace
}  // namespace kav
