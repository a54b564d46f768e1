/*
 * Converts Access field values to integers, reals and texts, and reads printed numbers and dates
 * back for the setters. Integer readings go through leadingWholeNumber, which leadingLong narrows
 * to 32 bits. valueAsLong, valueAsDouble and valueAsText switch on a value's kind, sending texts
 * to the leading readers and dates to dateText. Dates are printed and parsed with the current
 * regional settings, fetched at each call.
 */
#include "tableserver/value_conversion.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "platform/dao/field_value.h"
#include "platform/dao/value.h"

namespace kav::tableserver {

namespace {

using Kind = dao::ValueKind;

// Skips the space and the control characters tab through carriage return, the blanks isspace knows
// in the C locale.
size_t skipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  return i;
}

std::string dateText(double oleDate);

}  // namespace

std::string dateTimeText(double oleDate) { return dateText(oleDate); }

std::optional<double> parseDateTime(std::string_view text) {
  return dao::dateFromText(text, RegionalSettings::current());
}

namespace {

std::string dateText(double oleDate) {
  // A number no automation date stands for (stored by another program) reads as no date.
  if (!isOleDate(oleDate)) return "";
  CivilDate d = dao::civilDate(oleDate);
  const RegionalSettings& regional = RegionalSettings::current();
  // A time is shown only where some part of it is not zero, so midnight prints the date alone.
  bool hasTime = d.hour || d.minute || d.second;
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", d.hour, d.minute, d.second);
  // On day 0 the date is dropped; for example 0.5, noon, prints as "12:00:00".
  if (std::trunc(oleDate) == 0 && hasTime) return time;
  std::string text = regional.formatDate(d);
  return hasTime ? text + " " + time : text;
}

}  // namespace

std::optional<int64_t> leadingWholeNumber(std::string_view text) {
  size_t i = skipBlanks(text);
  // A leading plus is skipped here because from_chars accepts only a minus sign.
  if (i < text.size() && text[i] == '+') ++i;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
  // Only overflow gives nullopt; a text without digits leaves v at 0, as atol gives 0.
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  return v;
}

std::optional<int32_t> leadingLong(std::string_view text) {
  std::optional<int64_t> v = leadingWholeNumber(text);
  // For example, "3000000000" reads fine in 64 bits but is refused here.
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*v);
}

bool saysTrue(std::string_view text) {
  const size_t i = skipBlanks(text);
  if (i == text.size()) return false;
  const char c = text[i];
  return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'J' || c == 'j';
}

double leadingReal(std::string_view text) { return leadingNumber(text).value; }

int32_t cutTowardZero(double v) {
  const double whole = std::trunc(v);
  if (!(whole >= INT32_MIN && whole <= INT32_MAX)) return 0;
  return static_cast<int32_t>(whole);
}

int32_t valueAsLong(const dao::ValueView& v) {
  switch (v.kind) {
    case Kind::Boolean:
    case Kind::Byte:
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64: return v.integer >= INT32_MIN && v.integer <= INT32_MAX ? static_cast<int32_t>(v.integer) : 0;
    case Kind::Single:
    case Kind::Double:
    case Kind::Currency: return cutTowardZero(v.real);
    case Kind::Text: return leadingLong(v.text).value_or(0);
    default: return 0;
  }
}

// Going through uint16_t keeps the low 16 bits, so 70000 gives 4464 (70000 - 65536).
int16_t valueAsShort(const dao::ValueView& v) { return static_cast<int16_t>(static_cast<uint16_t>(valueAsLong(v))); }

double valueAsDouble(const dao::ValueView& v) {
  switch (v.kind) {
    case Kind::Boolean:
    case Kind::Byte:
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64: return static_cast<double>(v.integer);
    case Kind::Single:
    case Kind::Double:
    case Kind::Currency: return v.real;
    case Kind::Text: return leadingReal(v.text);
    default: return 0;
  }
}

float singlePrecision(double v) {
  // Halfway between the largest float and the next power of two: from
  // there on the nearest single is an infinity (a conversion beyond the
  // range is undefined).
  constexpr double kPastLargest = 0x1.ffffffp127;
  // At or beyond this magnitude, rounding to nearest would reach 2^128, so the infinity is
  // produced explicitly rather than by an out-of-range cast.
  if (std::fabs(v) >= kPastLargest) return static_cast<float>(std::copysign(HUGE_VAL, v));
  return static_cast<float>(v);
}

double columnReal(std::string_view text) {
  double v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Only a parse that uses every character and gives no NaN counts; "1.5x" falls back to
  // leadingReal and gives 1.5.
  if (error == std::errc() && end == text.data() + text.size() && !std::isnan(v)) return v;
  return leadingReal(text);
}

std::string wholeFieldText(std::string_view text, double number) {
  const size_t begin = skipBlanks(text);
  size_t end = text.size();
  while (end > begin && skipBlanks(text.substr(end - 1, 1)) == 1) --end;
  int64_t whole = 0;
  const auto [last, error] = std::from_chars(text.data() + begin, text.data() + end, whole);
  // An exact 64-bit text is printed from its integer, so " 42 " gives "42" and large keys keep
  // digits a double would lose.
  if (end > begin && error == std::errc() && last == text.data() + end) return std::to_string(whole);
  // 2^63: the first whole real that no 64-bit integer holds.
  constexpr double kPastLongest = 9223372036854775808.0;
  // Otherwise the real decides: 12.0 gives "12", 12.5 gives "12.500000", and 1e20, past 2^63, gets
  // the fixed form.
  if (number == std::trunc(number) && std::fabs(number) < kPastLongest)
    return std::to_string(static_cast<int64_t>(number));
  return fixedNumberText(number, 6);
}

std::string valueAsText(const dao::ValueView& v) {
  switch (v.kind) {
    case Kind::Boolean: return v.integer ? "1" : "0";
    case Kind::Byte:
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64: return std::to_string(v.integer);
    case Kind::Single:
    case Kind::Double: return fixedNumberText(v.real, 2, 10);
    case Kind::Currency: return RegionalSettings::current().toText(v.real);
    case Kind::Date: return dateText(v.real);
    case Kind::Text: return std::string(v.text);
    default: return "";
  }
}

}  // namespace kav::tableserver
