#pragma once
// The units the program's tables and windows use: design pixels scaled by the
// dialog base units, pixels, and twips (1/1440 inch). The one place where
// these conversions happen.

#include <cstdint>
#include <optional>

#include <QSizeF>

namespace kav::forms {

// Twips per screen pixel: 1440 / the primary screen's logical DPI
// (15 at 96 DPI). 15 when no screen is available.
double twipsPerPixel();

// The dialog base units of the font every control draws with (the
// application font): the mean advance of "A".."Z" and "a".."z" across and the
// font's line height down, in pixels. 8 by 16 without a window system.
QSizeF dialogBaseUnits();

// The layout factors: the dialog base units divided by 8 and by 16.
double scaleX();
double scaleY();

// Overrides for tests (0 restores the measured values).
void setTwipsPerPixelForTesting(double twips);
void setScaleForTesting(double x, double y);

inline int pixelsToTwips(double pixels) { return static_cast<int>(pixels * twipsPerPixel() + (pixels >= 0 ? 0.5 : -0.5)); }
inline int twipsToPixels(double twips) { return static_cast<int>(twips / twipsPerPixel() + (twips >= 0 ? 0.5 : -0.5)); }

// A value for a 16-bit field: nearest integer, halves to the even neighbour;
// nullopt when it does not fit.
std::optional<int16_t> toField16(double value);

// A design value of a dialog table in twips: across (Left, Width) times
// ScaleX x twips per pixel, down (Top, Height) times ScaleY x twips per
// pixel. The two factors are multiplied first in single precision; the
// product is rounded to 16 bits as toField16 does.
std::optional<int16_t> designToTwipsX(double value);
std::optional<int16_t> designToTwipsY(double value);

// The same with explicit factors (for a window that builds with factor 1).
std::optional<int16_t> designToTwips(double value, float scale, float twipsPerPixel);

}  // namespace kav::forms
