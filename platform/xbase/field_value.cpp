/*
 * Checks values against a field's storage rules: a number must be finite and print within the
 * width, and a date's text must be empty or a real calendar date.
 */
#include "platform/xbase/field_value.h"

#include <cmath>

#include "platform/base/numbers.h"

namespace kav::xbase {

std::optional<std::string> numberInField(const FieldInfo& field, double value) {
  if (!std::isfinite(value)) return std::nullopt;
  std::string text = fixedNumberText(value, field.decimals, field.width);
  // A number whose text comes out longer than the width is refused rather than cut.
  if (text.size() > static_cast<size_t>(field.width)) return std::nullopt;
  return text;
}

bool isFieldDate(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return true;
  text = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
  // All blanks count as an empty date; otherwise exactly eight digits are needed, so separators or
  // a two-digit year fail.
  if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  auto number = [&](size_t at, size_t length) {
    int n = 0;
    for (char c : text.substr(at, length)) n = n * 10 + (c - '0');
    return n;
  };
  const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A century year is a leap year only when it divides by 400, so its February otherwise keeps 28
  // days.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace kav::xbase
