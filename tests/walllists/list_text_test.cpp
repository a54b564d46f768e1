// Line-break markers, list entry fields and their readings, option values,
// money and position numbers.

#include <gtest/gtest.h>

#include "platform/base/regional.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {
namespace {

TEST(AddCRLF, TurnsMarkersIntoLineBreaks) {
  struct Case {
    // callerAfter is the argument after the call: the result turns every '~' into CRLF, but the
    // argument changes only at a marker in its first or last character, so '~one~two~' leaves
    // '\r\none~two\r\n'.
    std::string in, out, callerAfter;
  } cases[] = {
      {"a~b", "a\r\nb", "a~b"},
      {"~", "\r\n", "\r\n"},
      {"ab", "ab", "ab"},
      {"a~~b", "a\r\n\r\nb", "a~~b"},
      {"~one~two~", "\r\none\r\ntwo\r\n", "\r\none~two\r\n"},
      {"no marker", "no marker", "no marker"},
  };
  for (Case c : cases) {
    std::string text = c.in;
    EXPECT_EQ(AddCRLF(text), c.out) << c.in;
    EXPECT_EQ(text, c.callerAfter) << c.in;
  }
  std::string longText(40000, 'x');
  EXPECT_EQ(AddCRLF(longText).size(), 32767u);
}

// A long database text is cut to its first 32,767 characters, however many
// bytes each takes; the caller's text is cut too.
TEST(AddCRLF, CutsLongTextsAfter32767Characters) {
  // Repeats piece n times, so 20000 'ä' make 40000 bytes while still counting 20000 characters.
  auto times = [](int n, const std::string& piece) {
    std::string t;
    for (int i = 0; i < n; ++i) t += piece;
    return t;
  };
  struct Case {
    std::string text, kept;
  } cases[] = {
      {times(20000, "ä"), times(20000, "ä")},
      {times(11000, "€"), times(11000, "€")},
      {times(32767, "ä") + "b", times(32767, "ä")},
      {std::string(32766, 'x') + "😀" + "y", std::string(32766, 'x') + "😀"},
      {std::string(40000, 'x'), std::string(32767, 'x')},
      // The marker behind the limit goes with the cut: no line break.
      {std::string(32767, 'x') + "~", std::string(32767, 'x')},
  };
  // The result and the argument must both equal kept; the emoji counts as one character, so 32767
  // characters end with it.
  for (Case& c : cases) {
    std::string text = c.text;
    const std::string converted = AddCRLF(text);
    EXPECT_TRUE(converted == c.kept) << converted.size() << " bytes kept of " << c.text.size();
    EXPECT_TRUE(text == c.kept) << text.size() << " bytes left of " << c.text.size();
  }
}

TEST(ListEntry, FieldsClosedBySemicolonsAndALastOneWithout) {
  using Fields = std::vector<std::string>;
  struct Case {
    std::string entry;
    Fields closed, all;
  } cases[] = {
      {"a;;b;", {"a", "", "b"}, {"a", "", "b"}},
      {"a;b", {"a"}, {"a", "b"}},
      {";", {""}, {""}},
      {"", {}, {}},
      {"nur", {}, {"nur"}},
  };
  for (const Case& c : cases) {
    // closedFields drops a last field without ';', which entryFields keeps.
    EXPECT_EQ(closedFields(c.entry), c.closed) << c.entry;
    EXPECT_EQ(entryFields(c.entry), c.all) << c.entry;
  }
}

TEST(ListEntry, QuantityReadings) {
  struct Case {
    std::string field;
    int32_t whole;
    double decimal;
  } cases[] = {{"2,5", 2, 2.5}, {"0,5", 0, 0.5}, {"2.5", 2, 2.5}, {"3.5", 4, 3.5}, {"", 0, 0}, {"12abc", 12, 12}};
  // Comma and dot both separate decimals; wholeQuantity takes halves to the even number (2,5 to 2,
  // 3.5 to 4), and '12abc' reads 12.
  for (const Case& c : cases) {
    EXPECT_EQ(wholeQuantity(c.field), c.whole) << c.field;
    EXPECT_DOUBLE_EQ(decimalQuantity(c.field), c.decimal) << c.field;
  }
  // leadingNumber takes only a dot as separator and reads no exponent.
  EXPECT_DOUBLE_EQ(leadingNumber(" 19,5"), 19);
  EXPECT_DOUBLE_EQ(leadingNumber("1e3"), 1);
  // Blanks, tabs and line feeds anywhere in the number count for nothing.
  EXPECT_DOUBLE_EQ(leadingNumber(" 1 2"), 12);
  EXPECT_DOUBLE_EQ(leadingNumber("\n7,5"), 7);
  EXPECT_DOUBLE_EQ(leadingNumber("- 2 .\t5"), -2.5);
}

TEST(PrintOptions, OnlyMinusOneAndOneAreSet) {
  EXPECT_TRUE(optionSet("-1"));
  EXPECT_TRUE(optionSet("1"));
  for (const char* v : {"0", "", "True", " 1"}) EXPECT_FALSE(optionSet(v)) << v;
}

TEST(Numbers, MoneyHoursAndPositions) {
  RegionalSettings::setCurrent(RegionalSettings::germany());
  EXPECT_EQ(money(1234567.891), "1.234.567,89");
  EXPECT_EQ(money(0), "0,00");
  EXPECT_EQ(money(0.005), "0,01");
  // Total minutes over 60 rounded to two places: 10 minutes are 0,1667, so 0.17.
  EXPECT_DOUBLE_EQ(hoursOf(10, 1), 0.17);
  EXPECT_DOUBLE_EQ(hoursOf(45, 2), 1.5);
  struct Case {
    int16_t n;
    const char* text;
  } cases[] = {{0, "000"}, {7, "007"}, {9, "009"}, {10, "010"}, {42, "042"}, {99, "099"}, {100, "100"}, {999, "999"},
               {1234, "234"}};
  // Padded to three digits; of a longer number only the last three stay, so 1234 reads 234.
  for (const Case& c : cases) EXPECT_EQ(Positionsnummer(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace kav::walllists
