#include "platform/base/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kav {

double Val(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      number += text[i++];
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      exponent += text[j++];
      expDigits = true;
    }
    if (expDigits) number += exponent;
  }
  // Without the C library's locale, which the program's German users set
  // to read "9.99" as 9.
  const char* first = number.data();
  if (*first == '+') ++first;
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

double roundHalfEven(double value) { return std::nearbyint(value); }

double roundHalfAwayFromZero(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // Work on the shortest decimal text that reads back as the same double, so
  // that the rounding sees the digits a user sees.
  // Printed and read without the C library's locale.
  const auto shortest = [](double v) {
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
    double read = v;
    std::from_chars(buffer, printed.ptr, read);
    return read;
  };
  double shown = shortest(value);
  double scale = std::pow(10.0, decimals);
  double scaled = shortest(shown * scale);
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
