/*
 * Checks the text-entry rules. dateFormOf says which field takes a date, and isDate tests DD.MM.YY
 * texts for real dates. textFault names what a text breaks in a field of a given length and date
 * form.
 */
#include <gtest/gtest.h>

#include "program/startup/text_entry.h"

namespace kav::program {
namespace {

TEST(TextEntry, TheGaebHeaderDateIsTheDateField) {
  // Field 80 with 1818 or 1038 takes the date form; 1816, or field 81, gives None.
  EXPECT_EQ(dateFormOf(80, 1818), DateForm::DayMonthYear2);
  EXPECT_EQ(dateFormOf(80, 1038), DateForm::DayMonthYear2);
  EXPECT_EQ(dateFormOf(80, 1816), DateForm::None);
  EXPECT_EQ(dateFormOf(81, 1818), DateForm::None);
}

TEST(TextEntry, ADateExistsInItsForm) {
  struct Case {
    const char* text;
    bool date;
  } cases[] = {
      {"16.12.26", true},   {"01.01.00", true},   {"31.12.99", true},    {"29.02.28", true},
      {"29.02.00", true},   {"31.02.26", false},  {"29.02.27", false},   {"31.04.26", false},
      {"00.12.26", false},  {"16.00.26", false},  {"16.13.26", false},   {"16.12.2026", false},
      {"1.12.26", false},   {"16-12-26", false},  {"TT.MM.JJ", false},   {"", false},
      {"16.12.2", false},   {"a6.12.26", false},  {"16.12.26 ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isDate(c.text, DateForm::DayMonthYear2), c.date) << c.text;
  // With DateForm::None no text is a date.
  EXPECT_FALSE(isDate("16.12.26", DateForm::None));
}

TEST(TextEntry, WhatAFieldCannotKeepIsNamed) {
  struct Case {
    const char* text;
    int length;
    DateForm form;
    TextFault fault;
  } cases[] = {
      {"Bad OG", 30, DateForm::None, TextFault::None},
      {"123456789012345678901234567890", 30, DateForm::None, TextFault::None},
      {"1234567890123456789012345678901", 30, DateForm::None, TextFault::TooLong},
      {"anything as long as it is", 0, DateForm::None, TextFault::None},
      // Characters, not bytes, are counted.
      {"Äöüß", 4, DateForm::None, TextFault::None},
      {"Äöüßx", 4, DateForm::None, TextFault::TooLong},
      {"16.12.26", 8, DateForm::DayMonthYear2, TextFault::None},
      // The date form is named for a date too long as for one in the wrong form.
      {"16.12.2026", 8, DateForm::DayMonthYear2, TextFault::NotADate},
      {"31.02.26", 8, DateForm::DayMonthYear2, TextFault::NotADate},
      // No date: the bill takes the day of its export.
      {"TT.MM.JJ", 8, DateForm::DayMonthYear2, TextFault::None},
      {"", 8, DateForm::DayMonthYear2, TextFault::None},
  };
  for (const Case& c : cases) EXPECT_EQ(textFault(c.text, c.length, c.form), c.fault) << c.text;
}

}  // namespace
}  // namespace kav::program
