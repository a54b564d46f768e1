#pragma once
// Number conversions as the program's data needs them.
//
// Numbers and text convert here with "." as the decimal point, whatever the
// C library's locale (the application object sets it to the user's, under
// which strtod and printf read and write ","): files, SQL texts, variants and
// the action interface all convert through numberText/fixedNumberText and
// leadingNumber/wholeNumber. Only RegionalSettings shows and reads numbers in
// the user's way.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

// `value` with at most `significant` digits, as "%.<significant>g" writes it
// in the C locale: "12.5", "3", "1e+20", "-0.001".
std::string numberText(double value, int significant = 15);

// `value` with `decimals` places, as "%<width>.<decimals>f" writes it in the
// C locale: "12.50", "-3.000", "7", right-aligned with blanks in `width`
// places (a longer text is not cut).
std::string fixedNumberText(double value, int decimals, int width = 0);

// The number at the start of `text` as strtod reads it in the C locale:
// leading white space, an optional sign, digits with an optional "." and an
// optional exponent ("e"/"E"). `length` counts the characters read, 0 when
// the text starts with no number (then `value` is 0). Beyond the range of a
// double the value is an infinity or zero with the number's sign.
struct LeadingNumber {
  double value = 0;
  size_t length = 0;
};
LeadingNumber leadingNumber(std::string_view text);

// `text` as a whole as a number (white space around it allowed); nullopt when
// anything else is in it or the number is too large for a double.
std::optional<double> wholeNumber(std::string_view text);

// The number at the start of `text`: an optional sign, digits with "." as
// decimal point and an optional exponent, blanks, tabs and line feeds left
// out wherever they stand (" 1 2" reads 12). A comma or any other character
// ends the number; an empty or non-numeric text gives 0.
double Val(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// Rounds halves away from zero at `decimals` places, on the value's shortest
// decimal form (so 2.675 -> 2.68 as a user reads it).
double roundHalfAwayFromZero(double value, int decimals);

// 16- and 32-bit conversion with half-to-even rounding; nullopt on overflow.
std::optional<int16_t> toInt16(double value);
std::optional<int32_t> toInt32(double value);

}  // namespace kav
KAV_EXPORTS_END
