#pragma once
// Fields of fixed-width records. Texts are already in an 8-bit code page,
// so a width counts bytes.

#include <optional>
#include <string>
#include <string_view>

namespace kav::exportwriter {

// The text cut to `width`, or filled with blanks on the right up to it.
std::string fitToWidth(std::string_view text, size_t width);

// `value` × `scale` rounded to a whole number (halves away from zero) and
// written with leading zeros in `width` characters, as printf's "%0*d" does
// (a minus sign takes one of them). nullopt when the number does not fit.
std::optional<std::string> scaledNumber(double value, double scale, int width);

}  // namespace kav::exportwriter
