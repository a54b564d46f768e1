/*
 * Converts between design units, pixels and twips, measuring the primary screen's DPI and the
 * application font at each call. The three file-level overrides take the place of the measured
 * values while positive, so tests get fixed numbers. designToTwipsX and designToTwipsY combine the
 * layout factor with twips per pixel and leave rounding and the 16-bit range check to toField16.
 */
#include "platform/forms/units.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>

#include "platform/base/numbers.h"

namespace kav::forms {
namespace {
// Zero or a negative value means "measure"; only a positive override is used.
double g_twipsOverride = 0;
double g_scaleXOverride = 0;
double g_scaleYOverride = 0;

// QApplication::font is needed for the dialog units; a bare core or GUI application without
// widgets falls back to the fixed 8 by 16.
bool haveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
}  // namespace

double twipsPerPixel() {
  if (g_twipsOverride > 0) return g_twipsOverride;
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* screen = app->primaryScreen()) {
      double dpi = screen->logicalDotsPerInchX();
      // At 96 DPI this gives 1440 / 96 = 15; at 144 DPI it gives 10.
      if (dpi > 0) return 1440.0 / dpi;
    }
  }
  return 15.0;
}

QSizeF dialogBaseUnits() {
  if (!haveWidgets()) return {8, 16};
  QFontMetricsF metrics(QApplication::font());
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The mean advance of the 52 letters across and the full line height down; a font whose letters
  // average 7 pixels gives a width of 7.
  return {metrics.horizontalAdvance(alphabet) / alphabet.size(), metrics.height()};
}

double scaleX() {
  if (g_scaleXOverride > 0) return g_scaleXOverride;
  // Base units of 10 by 20 give factors of 1.25 and 1.25; the 8 by 16 fallback gives 1 and 1.
  return dialogBaseUnits().width() / 8.0;
}

double scaleY() {
  if (g_scaleYOverride > 0) return g_scaleYOverride;
  return dialogBaseUnits().height() / 16.0;
}

void setTwipsPerPixelForTesting(double twips) { g_twipsOverride = twips; }
void setScaleForTesting(double x, double y) {
  g_scaleXOverride = x;
  g_scaleYOverride = y;
}

std::optional<int16_t> toField16(double value) { return kav::toInt16(value); }

std::optional<int16_t> designToTwips(double value, float scale, float twipsPerPixel) {
  // The factor is a float product, so 1.25 × 15 gives 18.75 exactly and a value of 100 becomes
  // 1875 twips; factors with no exact float product round before the multiplication.
  float factor = scale * twipsPerPixel;
  return toField16(value * static_cast<double>(factor));
}

std::optional<int16_t> designToTwipsX(double value) {
  return designToTwips(value, static_cast<float>(scaleX()), static_cast<float>(twipsPerPixel()));
}

std::optional<int16_t> designToTwipsY(double value) {
  return designToTwips(value, static_cast<float>(scaleY()), static_cast<float>(twipsPerPixel()));
}

}  // namespace kav::forms
