#pragma once
// Number conversions as the program's data needs them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kav {

// The number at the start of `text`: leading blanks skipped, an optional sign,
// digits with "." as decimal point and an optional exponent. A comma or any
// other character ends the number; an empty or non-numeric text gives 0.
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
