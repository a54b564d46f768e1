#include "platform/base/numbers.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace kav {

std::string numberText(double value, int significant) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                          significant < 1 ? 1 : significant > 17 ? 17 : significant);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

std::string fixedNumberText(double value, int decimals, int width) {
  if (decimals < 0) decimals = 0;
  // The largest double has 309 digits before the point.
  std::string buffer(320 + static_cast<size_t>(decimals), '\0');
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  buffer.resize(error == std::errc() ? static_cast<size_t>(end - buffer.data()) : 0);
  if (buffer.size() < static_cast<size_t>(width)) buffer.insert(0, static_cast<size_t>(width) - buffer.size(), ' ');
  return buffer;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// White space as the C locale has it, whatever the C library's locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The decimal exponent of the number's first significant digit, for a
// number from_chars found beyond the range of a double.
long magnitude(std::string_view number) {
  long beforePoint = 0, leadingZerosAfterPoint = 0, exponent = 0;
  bool significant = false, afterPoint = false;
  size_t i = 0;
  for (; i < number.size() && (isDigit(number[i]) || number[i] == '.'); ++i) {
    if (number[i] == '.') {
      afterPoint = true;
    } else if (number[i] != '0' || significant) {
      significant = true;
      if (!afterPoint) ++beforePoint;
    } else if (afterPoint) {
      ++leadingZerosAfterPoint;
    }
  }
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    const std::string_view digits = number.substr(i + 1);
    bool negative = !digits.empty() && digits[0] == '-';
    for (char c : digits) {
      if (isDigit(c) && exponent < 100000) exponent = exponent * 10 + (c - '0');
    }
    if (negative) exponent = -exponent;
  }
  return (beforePoint > 0 ? beforePoint : -leadingZerosAfterPoint) + exponent;
}

}  // namespace

LeadingNumber leadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // from_chars reads no sign of its own and, like strtod, neither "." alone
  // nor a bare exponent; hexadecimal, "inf" and "nan" are refused up front.
  if (i >= text.size() || !(isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]))))
    return {};
  const char* first = text.data() + i;
  double value = 0;
  auto [end, error] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
  if (error == std::errc::invalid_argument) return {};
  if (error == std::errc::result_out_of_range) {
    value = magnitude(std::string_view(first, static_cast<size_t>(end - first))) > 0
                ? std::numeric_limits<double>::infinity()
                : 0.0;
  }
  return {negative ? -value : value, static_cast<size_t>(end - text.data())};
}

std::optional<double> wholeNumber(std::string_view text) {
  const LeadingNumber number = leadingNumber(text);
  if (number.length == 0 || !std::isfinite(number.value)) return std::nullopt;
  for (size_t i = number.length; i < text.size(); ++i) {
    if (!isSpace(text[i])) return std::nullopt;
  }
  return number.value;
}

double Val(std::string_view text) {
  // Blanks, tabs and line feeds count for nothing wherever they stand.
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') plain += c;
  }
  size_t i = 0;
  std::string number;
  if (i < plain.size() && (plain[i] == '+' || plain[i] == '-')) number += plain[i++];
  bool digits = false;
  while (i < plain.size() && std::isdigit(static_cast<unsigned char>(plain[i]))) {
    number += plain[i++];
    digits = true;
  }
  if (i < plain.size() && plain[i] == '.') {
    number += plain[i++];
    while (i < plain.size() && std::isdigit(static_cast<unsigned char>(plain[i]))) {
      number += plain[i++];
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (i < plain.size() && (plain[i] == 'e' || plain[i] == 'E' || plain[i] == 'd' || plain[i] == 'D')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < plain.size() && (plain[j] == '+' || plain[j] == '-')) exponent += plain[j++];
    bool expDigits = false;
    while (j < plain.size() && std::isdigit(static_cast<unsigned char>(plain[j]))) {
      exponent += plain[j++];
      expDigits = true;
    }
    if (expDigits) number += exponent;
  }
  const double value = leadingNumber(number).value;
  if (!std::isfinite(value)) return 0.0;
  return value;
}

double roundHalfEven(double value) { return std::nearbyint(value); }

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;

// `value` as numberText(value) reads back: the double nearest to it rounded
// to 15 significant digits, exact halves to the even digit. Worked out
// without the text where the digits kept are `value` times an exact power
// of ten: that product is taken exactly, as the sum of two doubles, its
// nearest whole number (below 10^15, so a double holds it) divided by the
// power is the double nearest to the digits, as reading them gives it.
// Other values (below 1e-8 or from 1e15 on) go through the text.
double toFifteenDigits(double value) {
  constexpr double kLowest = 1e14, kHighest = 1e15;  // the 15-digit whole numbers
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-8 && magnitude < kHighest)) return leadingNumber(numberText(value)).value;
  // The decimal exponent from the binary one (the magnitude is a normal
  // double): floor(log10(magnitude)) is this or one more.
  const int binary = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
  int decimals = 14 - ((binary * 78913) >> 18);  // 78913 / 2^18: log10(2), as floor(binary * log10(2))
  double high = 0, low = 0;
  for (int tries = 0;; ++tries) {
    if (decimals < 0 || decimals > kLargestExactPower || tries == 3) return leadingNumber(numberText(value)).value;
    high = magnitude * kExactPowersOfTen[decimals];
    low = std::fma(magnitude, kExactPowersOfTen[decimals], -high);  // the product is high + low exactly
    if (high < kLowest || (high == kLowest && low < 0)) ++decimals;
    else if (high > kHighest || (high == kHighest && low >= 0)) --decimals;
    else break;
  }
  // The nearest whole number to high + low: low is at most half a unit of
  // high's last place, far below a half.
  const int64_t below = static_cast<int64_t>(high);  // high is positive: its floor
  const double fraction = high - static_cast<double>(below);  // exact
  const bool up = fraction > 0.5 || (fraction == 0.5 && (low > 0 || (low == 0 && (below & 1) != 0)));
  return std::copysign(static_cast<double>(below + (up ? 1 : 0)) / kExactPowersOfTen[decimals], value);
}

// 10^decimals, as std::pow gives it.
double powerOfTen(int decimals) {
  return decimals >= 0 && decimals <= kLargestExactPower ? kExactPowersOfTen[decimals] : std::pow(10.0, decimals);
}

}  // namespace

double roundHalfAwayFromZero(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // Work on the value's 15 significant digits, as its text shows them, so
  // that the rounding sees the digits a user sees.
  const double shown = toFifteenDigits(value);
  const double scale = powerOfTen(decimals);
  const double scaled = toFifteenDigits(shown * scale);
  double rounded = std::floor(std::fabs(scaled) + 0.5);
  return std::copysign(rounded / scale, value);
}

std::optional<int16_t> toInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = roundHalfEven(value);
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int16_t>(r);
}

std::optional<int32_t> toInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = roundHalfEven(value);
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(r);
}

}  // namespace kav
