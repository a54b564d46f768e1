/*
 * Builds fixed-width fields: fitToWidth cuts or pads a text with blanks, and scaledNumber scales,
 * rounds and zero-pads a number, or refuses it.
 */
#include "exportwriter/fixed_fields.h"

#include <cmath>
#include <cstdio>

namespace kav::exportwriter {

std::string fitToWidth(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::optional<std::string> scaledNumber(double value, double scale, int width) {
  double scaled = std::round(value * scale);
  double largest = std::pow(10.0, width) - 1;
  // The minus sign takes one place: for width 11 the range is -9999999999 to 99999999999.
  double smallest = -(std::pow(10.0, width - 1) - 1);
  if (!std::isfinite(scaled) || scaled > largest || scaled < smallest) return std::nullopt;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(scaled));
  return std::string(buffer);
}

}  // namespace kav::exportwriter
