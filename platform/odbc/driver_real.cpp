#include "platform/odbc/driver_real.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/base/numbers.h"

namespace kav::odbc {

namespace {

// A decimal number's significant digits and the power of ten of its first
// one: "1.7976e+308" is {"17976", 308}, "-0.0250" {"25", -2}.
struct Digits {
  std::string digits;
  long exponent = 0;
  bool operator==(const Digits&) const = default;
};

Digits digitsOf(std::string_view text) {
  Digits d;
  long beforePoint = 0, zerosAfterPoint = 0;
  bool point = false;
  size_t i = text.find_first_not_of("+-");
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    const char c = text[i];
    if (c == '.') {
      point = true;
    } else if (!d.digits.empty() || c != '0') {
      d.digits += c;
      if (!point) ++beforePoint;
    } else if (point) {
      ++zerosAfterPoint;
    }
  }
  long exponent = 0;
  if (i + 1 < text.size()) {
    const size_t from = i + (text[i + 1] == '+' ? 2 : 1);
    std::from_chars(text.data() + from, text.data() + text.size(), exponent);
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = (beforePoint > 0 ? beforePoint - 1 : -zerosAfterPoint - 1) + exponent;
  return d;
}

// Whether `text` is the largest double printed with as many significant
// digits as it has.
bool roundsTheLargest(std::string_view text) {
  const Digits printed = digitsOf(text);
  if (printed.digits.empty() || printed.digits.size() > 17) return false;
  char largest[40];
  const auto [end, error] = std::to_chars(largest, largest + sizeof largest, std::numeric_limits<double>::max(),
                                          std::chars_format::scientific, static_cast<int>(printed.digits.size()) - 1);
  return error == std::errc() && digitsOf(std::string_view(largest, static_cast<size_t>(end - largest))) == printed;
}

}  // namespace

std::optional<double> driverReal(std::string_view text) {
  double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (end != last || text.empty()) return std::nullopt;
  if (error == std::errc()) return std::isnan(value) ? std::nullopt : std::optional<double>(value);
  if (error != std::errc::result_out_of_range) return std::nullopt;
  // Past every double (an infinity) or too small for any (0), with its sign.
  value = leadingNumber(text).value;
  if (std::isinf(value) && roundsTheLargest(text)) return std::copysign(std::numeric_limits<double>::max(), value);
  return value;
}

}  // namespace kav::odbc
