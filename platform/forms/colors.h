#pragma once
// Colours as the program's data stores them: a 32-bit number with red in the
// low byte, green in the second and blue in the third ("BGR"). A number with
// the high bit set names a system colour by its index in the low byte.

#include <cstdint>

class QColor;

namespace kav::forms {

QColor colorFromLong(int32_t value);
int32_t longFromColor(const QColor& color);

// Red, green, blue 0..255 to the stored number (white = 16777215).
constexpr int32_t rgbLong(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

}  // namespace kav::forms
