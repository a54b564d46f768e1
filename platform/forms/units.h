#pragma once
// The units the program's tables and windows use: design pixels scaled by the
// dialog base units, pixels, and twips (1/1440 inch). The one place where
// these conversions happen.

namespace kav::forms {

// Twips per screen pixel: 1440 / the primary screen's logical DPI
// (15 at 96 DPI). 15 when no screen is available.
double twipsPerPixel();

// The layout factors from the application font's dialog base units: the
// average character width / 8 and the character height / 16.
double scaleX();
double scaleY();

// Overrides for tests (0 restores the measured values).
void setTwipsPerPixelForTesting(double twips);
void setScaleForTesting(double x, double y);

inline int pixelsToTwips(double pixels) { return static_cast<int>(pixels * twipsPerPixel() + (pixels >= 0 ? 0.5 : -0.5)); }
inline int twipsToPixels(double twips) { return static_cast<int>(twips / twipsPerPixel() + (twips >= 0 ? 0.5 : -0.5)); }

}  // namespace kav::forms
