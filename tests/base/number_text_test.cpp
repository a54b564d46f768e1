// The locale-free conversions between numbers and text. base_test runs twice,
// with the C library under de_DE.UTF-8 and under C.UTF-8 (base_test_c_locale);
// every conversion must give the same text in both.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/base/system_locale.h"

namespace kav {
namespace {

// The runs really differ: under the German locale the C library itself
// writes a decimal comma, which is what the converters must not follow.
TEST(SystemLocale, TheCLibraryWritesNumbersAsTheEnvironmentsLocaleDoes) {
  // The run's locale decides which separator is expected, so the same test passes under both de_DE
  // and C.UTF-8. A failed adoption shows its message.
  ASSERT_TRUE(adoptEnvironmentLocale()) << adoptEnvironmentLocale().message();
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);  // locale-ok: shows the C library's own behaviour
  const bool german = environmentLocaleName().starts_with("de_");
  EXPECT_STREQ(printed, german ? "1,5" : "1.5") << environmentLocaleName();
  EXPECT_STREQ(std::localeconv()->decimal_point, german ? "," : ".");
}

TEST(SystemLocale, ALocaleThatIsNotInstalledIsReported) {
  // The locale name and LC_ALL are saved first. LC_ALL is restored and the environment's locale
  // adopted again before any check, so a failure here does not leave the rest of the run under a
  // locale that is not there.
  const std::string kept = environmentLocaleName();
  const char* keptAll = std::getenv("LC_ALL");
  const std::string keptAllValue = keptAll ? keptAll : "";
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  const Status adopted = adoptEnvironmentLocale();
  if (keptAll) setenv("LC_ALL", keptAllValue.c_str(), 1);
  else unsetenv("LC_ALL");
  ASSERT_TRUE(adoptEnvironmentLocale());
  EXPECT_FALSE(adopted);
  // The failed adoption names the missing locale in its message and keeps the locale that was in
  // use before.
  EXPECT_NE(adopted.message().find("xx_NOWHERE.UTF-8"), std::string::npos) << adopted.message();
  EXPECT_EQ(environmentLocaleName(), kept);
}

TEST(NumberText, WritesAsTheCLocaleDoes) {
  // The second column is the count of significant digits, as with %g. 2/3 to 7 digits gives
  // 0.6666667, 1234567 to 3 digits switches to exponent form as 1.23e+06, and 0.1 + 0.2 at 15
  // digits hides the binary error and shows 0.3.
  struct Case { double value; int significant; const char* expected; } cases[] = {
      {12.5, 15, "12.5"},     {3, 15, "3"},           {-0.001, 15, "-0.001"},   {1e20, 15, "1e+20"},
      {0.1 + 0.2, 15, "0.3"}, {2.0 / 3, 7, "0.6666667"}, {1234567, 3, "1.23e+06"}, {1.5e-7, 15, "1.5e-07"},
      {0, 15, "0"},           {-62.5, 15, "-62.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value, c.significant), c.expected) << c.expected;
}

TEST(NumberText, FixedPlacesAndWidth) {
  // The width pads with blanks on the left and never cuts: 123456.79 is wider than 4 and is
  // written whole. 1e21 is written out in full, not in exponent form.
  struct Case { double value; int decimals; int width; const char* expected; } cases[] = {
      {12.5, 2, 0, "12.50"},   {-3, 3, 0, "-3.000"},       {7.4, 0, 0, "7"},
      {2.5, 6, 10, "  2.500000"}, {123456.789, 2, 4, "123456.79"}, {-0.5, 1, 6, "  -0.5"},
      {1e21, 1, 0, "1000000000000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(fixedNumberText(c.value, c.decimals, c.width), c.expected) << c.expected;
}

TEST(NumberText, ReadsTheLeadingNumberAsTheCLocaleDoes) {
  const double inf = std::numeric_limits<double>::infinity();
  // length is how many characters the number took, leading blanks included: " -3.5e2x" gives 7.
  // Only decimal digits are read, so "0x10" stops after the 0 and "inf" is no number. An exponent
  // without digits is left out, so "1e" takes 1. Overflow gives an infinity with its sign and
  // underflow gives 0, each with the full length.
  struct Case { const char* text; double value; size_t length; } cases[] = {
      {"12.50", 12.5, 5},   {" -3.5e2x", -350, 7}, {"12,50", 12, 2},   {"+.5", 0.5, 3},
      {"abc", 0, 0},        {"-", 0, 0},           {".", 0, 0},       {"1e", 1, 1},
      {"3.", 3, 2},         {"0x10", 0, 1},        {"inf", 0, 0},     {"1e400", inf, 5},
      {"-1e400", -inf, 6},  {"1e-400", 0, 6},      {"\t62.50 €", 62.5, 6}, {"", 0, 0},
  };
  for (const auto& c : cases) {
    const LeadingNumber n = leadingNumber(c.text);
    EXPECT_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.length, c.length) << c.text;
  }
}

TEST(NumberText, ReadsAWholeText) {
  // Blanks around the number are accepted and nothing else. A decimal comma, trailing letters, an
  // empty text or a value beyond the double range give no value.
  struct Case { const char* text; std::optional<double> value; } cases[] = {
      {" 12.5 ", 12.5}, {"-7", -7}, {"1.5E-2", 0.015}, {"12,5", std::nullopt}, {"", std::nullopt},
      {"1e400", std::nullopt}, {"12.5x", std::nullopt}, {"+3", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(wholeNumber(c.text), c.value) << c.text;
}

TEST(NumberText, RoundTripsEveryDoubleTheDataHolds) {
  // Seventeen significant digits are enough to write any double so that reading it back gives the
  // same value. Values with no exact binary form, like 0.1 and 1/3, test exactly that.
  for (double v : {12.5, 0.1, 2.675, 1.0 / 3, 62.5, 1e-5, 123456789.125, -17.5}) {
    EXPECT_EQ(leadingNumber(numberText(v, 17)).value, v) << v;
    EXPECT_EQ(wholeNumber(numberText(v, 17)), v) << v;
  }
}

// The conversions built on the pair: the user's numbers come only from the
// regional settings, never from the C library.
TEST(NumberText, RoundingAndRegionalTextsDoNotFollowTheCLibrary) {
  EXPECT_EQ(Val("12.50"), 12.5);
  // Val stops at the comma, whatever separator the C library's locale uses.
  EXPECT_EQ(Val("12,50"), 12);
  // 2.675 rounds up to 2.68 although the double nearest to it lies just below the half.
  EXPECT_EQ(roundHalfAwayFromZero(2.675, 2), 2.68);
  EXPECT_EQ(roundHalfAwayFromZero(12.345, 2), 12.35);
  EXPECT_EQ(roundHalfAwayFromZero(-2.5, 0), -3);
  const RegionalSettings de = RegionalSettings::germany();
  EXPECT_EQ(de.toText(12.5), "12,5");
  // Large values fall back to exponent form, here with a capital E, where numberText writes 1e+20.
  EXPECT_EQ(de.toText(1e20), "1E+20");
  EXPECT_EQ(de.formatFixed(62.5, 2), "62,50");
  EXPECT_EQ(de.format(1234.5, "#,##0.00"), "1.234,50");
  EXPECT_EQ(de.parseNumber("12,50"), 12.5);
  EXPECT_EQ(de.parseNumber("1.234,5"), 1234.5);
  const RegionalSettings us = RegionalSettings::unitedStates();
  EXPECT_EQ(us.toText(12.5), "12.5");
  EXPECT_EQ(us.parseNumber("12.50"), 12.5);
  // With true as the third argument, the result groups thousands.
  EXPECT_EQ(us.formatFixed(1234.5, 2, true), "1,234.50");
}

}  // namespace
}  // namespace kav
