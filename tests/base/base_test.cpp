/*
 * Tests the base helpers through their public calls: Val reading the number at the start of a
 * text, the rounding 16- and 32-bit conversions, the German, US and system regional settings for
 * numbers and dates, automation dates at the edges of their range, a clock that can be pinned, the
 * code page conversions, Latin case folding and path lookup that ignores case. The regional and
 * clock tests change state the whole process shares, LC_ALL and the current clock, and undo it
 * before they end. The path test makes a folder under the temporary directory and removes it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/base/regional.h"
#include "platform/base/textcase.h"

namespace kav {
namespace {

TEST(Val, ReadsTheNumberAtTheStart) {
  // Reading stops at the first character that cannot go on with the number and keeps what it has.
  // "2,5" gives 2 because the comma ends it, and "12e" gives 12 because an exponent without digits
  // is dropped. A text with no digits, or with only a sign, gives 0.
  struct Case { const char* text; double expected; } cases[] = {
      {" 12", 12}, {"-3.5", -3.5}, {"1E3", 1000}, {"2,5", 2}, {"abc", 0}, {"", 0},
      {"+7.25xyz", 7.25}, {".5", 0.5}, {"12e", 12}, {"  -", 0}, {"3.", 3}, {"1.5E-2", 0.015},
      // Blanks, tabs and line feeds count for nothing wherever they stand;
      // a carriage return ends the number like any other character.
      {" 1 2", 12}, {"\n12", 12}, {"- 3 .\t5", -3.5}, {"1 e 2", 100}, {"12\r3", 12}, {"\r12", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

TEST(Numbers, SixteenBitConversionRoundsHalfToEvenAndRefusesOverflow) {
  // Halves go to the even neighbour rather than away from zero: 2.5 gives 2, 3.5 gives 4 and -2.5
  // gives -2.
  EXPECT_EQ(toInt16(2.5), 2);
  EXPECT_EQ(toInt16(3.5), 4);
  EXPECT_EQ(toInt16(-2.5), -2);
  EXPECT_EQ(toInt16(32767.4), 32767);
  EXPECT_EQ(toInt16(-32768), -32768);
  // 32768 is one past the largest 16-bit value and -32769 one below the smallest, so both give an
  // empty optional instead of a wrapped number.
  EXPECT_FALSE(toInt16(32768).has_value());
  EXPECT_FALSE(toInt16(-32769).has_value());
  // 3e9 lies above 2147483647, so the 32-bit conversion refuses it as well.
  EXPECT_FALSE(toInt32(3e9).has_value());
}

TEST(Regional, GermanNumberFormats) {
  RegionalSettings de = RegionalSettings::germany();
  // In a picture a comma groups thousands and a point marks the decimals; the German settings show
  // them as "." and ",". Here halves round away from zero (2.675 to 2,68, 0.125 to 0,13, -2.5 to
  // -3), unlike toInt16. -0.001 rounded to two places shows no minus sign, 999.995 carries into a
  // new thousands group, and a picture of only "#" prints nothing for 0.4.
  struct Case { double value; const char* picture; const char* expected; } cases[] = {
      {1234567.891, "#,###,##0.00", "1.234.567,89"},
      {0.5, "#,###,##0.00", "0,50"},
      {2.675, "0.00", "2,68"},
      {-2.5, "0", "-3"},
      {0.125, "0.00", "0,13"},
      {-0.001, "0.00", "0,00"},
      {999.995, "#,##0.00", "1.000,00"},
      {12, "0.000", "12,000"},
      {0.4, "#", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(de.format(c.value, c.picture), c.expected) << c.picture << " " << c.value;
  // formatFixed always writes the given number of decimals; toText drops trailing zeros and writes
  // whole numbers with no separator.
  EXPECT_EQ(de.formatFixed(12.5, 6), "12,500000");
  EXPECT_EQ(de.toText(12.5), "12,5");
  EXPECT_EQ(de.toText(3), "3");
}

// A German environment gives German numbers and dates, also where the C
// library has no such locale generated.
TEST(Regional, AGermanEnvironmentWritesGermanNumbers) {
  // LC_ALL is saved, set to a German locale only for the fromSystem call, then restored or
  // removed, so later tests keep the locale the run began with. The checks come after the restore
  // because fromSystem has already taken the settings.
  const char* kept = std::getenv("LC_ALL");
  const std::string keptValue = kept ? kept : "";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  const RegionalSettings system = RegionalSettings::fromSystem();
  if (kept) setenv("LC_ALL", keptValue.c_str(), 1);
  else unsetenv("LC_ALL");
  EXPECT_EQ(system.decimalSeparator, ",");
  EXPECT_EQ(system.format(1234.5, "#,##0.00"), "1.234,50");
  EXPECT_EQ(system.shortDate, "dd.MM.yyyy");
}

TEST(Regional, ParsesRegionalNumbers) {
  RegionalSettings de = RegionalSettings::germany();
  // Blanks around the number and thousands separators are accepted. An empty text, trailing
  // letters or a lone separator give no value at all, where Val would give 0.
  EXPECT_EQ(de.parseNumber("12,500000"), 12.5);
  EXPECT_EQ(de.parseNumber(" 1.234,5 "), 1234.5);
  EXPECT_EQ(de.parseNumber("-3"), -3);
  EXPECT_FALSE(de.parseNumber("").has_value());
  EXPECT_FALSE(de.parseNumber("12a").has_value());
  EXPECT_FALSE(de.parseNumber(",").has_value());
  RegionalSettings us = RegionalSettings::unitedStates();
  EXPECT_EQ(us.parseNumber("12.5"), 12.5);
}

TEST(Regional, DatesAndOleDates) {
  RegionalSettings de = RegionalSettings::germany();
  CivilDate d{2026, 12, 12};
  EXPECT_EQ(de.formatDate(d), "12.12.2026");
  EXPECT_EQ(de.parseDate("12.12.2026"), d);
  // The two-digit year 99 is read as 1999. A day the month does not have, such as 31 February, is
  // refused.
  EXPECT_EQ(de.parseDate("1.2.99"), (CivilDate{1999, 2, 1}));
  EXPECT_FALSE(de.parseDate("31.02.2026").has_value());
  EXPECT_FALSE(de.parseDate("nix").has_value());
  // Day 0 is 30 December 1899, and the fraction is the time of day: 1 January 2000 is day 36526,
  // and noon adds 0.5.
  EXPECT_DOUBLE_EQ(toOleDate(CivilDate{1899, 12, 30}), 0.0);
  EXPECT_DOUBLE_EQ(toOleDate(CivilDate{2000, 1, 1, 12, 0, 0}), 36526.5);
  EXPECT_EQ(fromOleDate(36526.5), (CivilDate{2000, 1, 1, 12, 0, 0}));
}

// The first and the last day of the automation dates, with their times, and
// numbers no date stands for, which give the epoch.
TEST(Regional, OleDatesAtTheEdgesOfTheirRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Below zero the fraction still adds time forward, so -657434.5 is noon of 1 January 100, not
  // the evening before.
  const struct {
    double number;
    bool isDate;
    CivilDate date;
  } cases[] = {
      {-657434.0, true, {100, 1, 1}},
      {-657434.5, true, {100, 1, 1, 12, 0, 0}},
      {2958465.0, true, {9999, 12, 31}},
      {2958465.5, true, {9999, 12, 31, 12, 0, 0}},
      {-657435.0, false, {}},
      {2958466.0, false, {}},
      {1e308, false, {}},
      {-1e308, false, {}},
      {nan, false, {}},
      {inf, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(isOleDate(c.number), c.isDate);
    EXPECT_EQ(fromOleDate(c.number), c.date);
  }
}

TEST(Clock, CanBePinned) {
  FixedClock fixed(CivilDate{2026, 1, 2, 3, 4, 5});
  // fixed is a local, so the test sets nullptr before it goes out of scope. After that the current
  // clock reads a real date, one in a year after 2000.
  Clock::setCurrent(&fixed);
  EXPECT_EQ(Clock::current().now(), (CivilDate{2026, 1, 2, 3, 4, 5}));
  Clock::setCurrent(nullptr);
  EXPECT_GT(Clock::current().now().year, 2000);
}

TEST(CodePage, AnsiAndOemRoundTripsAndSubstitutes) {
  // Each character of the text becomes one byte in code page 1252, so the size equals the
  // character count and "ö" lands at index 2.
  std::string text = "Größe Ä ü €";
  std::string ansi = fromUtf8(text, CodePage::Ansi1252);
  EXPECT_EQ(ansi.size(), characterCount(text));
  EXPECT_EQ(static_cast<unsigned char>(ansi[2]), 0xF6);  // ö
  EXPECT_EQ(toUtf8(ansi, CodePage::Ansi1252), text);
  // The spaces stay one byte each, so the three letters sit at indices 0, 2 and 4.
  std::string oem = fromUtf8("Ä ö ß", CodePage::Oem850);
  EXPECT_EQ(static_cast<unsigned char>(oem[0]), 0x8E);
  EXPECT_EQ(static_cast<unsigned char>(oem[2]), 0x94);
  EXPECT_EQ(static_cast<unsigned char>(oem[4]), 0xE1);
  // A character the code page lacks becomes a single question mark.
  EXPECT_EQ(fromUtf8("€", CodePage::Oem850), "?");
  EXPECT_EQ(fromUtf8("漢", CodePage::Ansi1252), "?");
  // cutToWidth counts characters, not bytes: the two umlauts take four UTF-8 bytes and both stay
  // whole.
  EXPECT_EQ(cutToWidth("äöüx", 2), "äö");
}

TEST(TextCase, FoldsLatinLetters) {
  // Ö matches ö, and further down toUpper leaves ß as it is.
  EXPECT_TRUE(equalsIgnoringCase("GRÖSSE", "grösse"));
  EXPECT_EQ(toUpper("äbc"), "ÄBC");
  // Plain ASCII, ASCII before and after other letters, and none at all.
  EXPECT_EQ(toLower("GetFieldChar"), "getfieldchar");
  EXPECT_EQ(toLower("Maße ÄNDERN"), "maße ändern");
  EXPECT_EQ(toUpper("straße öl"), "STRAßE ÖL");
  EXPECT_EQ(toLower("ÄÖÜ"), "äöü");
  EXPECT_EQ(toLower(""), "");
  // Letters are compared without regard to case, so "aFrame" sorts before "Button", although plain
  // byte order puts the capital B first.
  EXPECT_LT(compareIgnoringCase("aFrame", "Button"), 0);
}

TEST(Paths, FindsFilesIgnoringCase) {
  namespace fs = std::filesystem;
  // The process number in the folder name keeps runs running side by side from sharing one folder.
  fs::path root = fs::temp_directory_path() / ("kavpaths" + std::to_string(::getpid()));
  fs::create_directories(root / "Hersteller" / "RTF");
  std::ofstream(root / "Hersteller" / "RTF" / "Vorlage.Rtf") << "x";
  std::string base = root.string();
  // Backslashes become slashes, and joinPath drops the doubled separator between the base and the
  // part.
  EXPECT_EQ(nativePath("rtf\\a.rtf"), "rtf/a.rtf");
  EXPECT_EQ(joinPath(base + "/hersteller/", "\\rtf\\x"), base + "/hersteller/rtf/x");
  // Each part of the path is matched without regard to case, and the spelling on disk comes back.
  // A path with a part that does not exist gives no value, while resolvePath returns such a path
  // unchanged.
  auto found = findPathIgnoringCase(base + "\\hersteller\\rtf\\VORLAGE.rtf");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, base + "/Hersteller/RTF/Vorlage.Rtf");
  EXPECT_TRUE(fileExists(*found));
  EXPECT_TRUE(directoryExists(*findPathIgnoringCase(base + "/HERSTELLER")));
  EXPECT_FALSE(findPathIgnoringCase(base + "/hersteller/pdf/x.pdf").has_value());
  EXPECT_EQ(resolvePath(base + "/none"), base + "/none");
  fs::remove_all(root);
}

}  // namespace
}  // namespace kav
