// A real as a driver prints it, read as the double it stands for.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/odbc/driver_real.h"

namespace kav::odbc {
namespace {

TEST(DriverRealTest, ReadsTheDoubleATextStandsFor) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    std::optional<double> read;
  } cases[] = {
      {"12.5", 12.5},
      {"-0.1", -0.1},
      {"1e-05", 1e-05},
      {"4.94065645841247e-324", 4.94065645841247e-324},
      // The largest double with SQLite's 15 digits, and with others' counts.
      {"1.79769313486232e+308", kLargest},
      {"-1.79769313486232e+308", -kLargest},
      {"1.797693134862316e+308", kLargest},
      {"1.7976931348623157e+308", kLargest},
      {"1.8E308", kLargest},
      // Past every double, and too small for any.
      {"1.79769313486233e+308", kInfinity},
      {"1.9e308", kInfinity},
      {"-3e308", -kInfinity},
      {"1e-400", 0.0},
      {"Inf", kInfinity},
      {"-Inf", -kInfinity},
      {"NaN", std::nullopt},
      {"", std::nullopt},
      {"12,5", std::nullopt},
      {"12.5 ", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(driverReal(c.text), c.read) << c.text;
}

}  // namespace
}  // namespace kav::odbc
