#include "platform/forms/units.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace kav::forms {
namespace {
double g_twipsOverride = 0;
double g_scaleXOverride = 0;
double g_scaleYOverride = 0;
}  // namespace

double twipsPerPixel() {
  if (g_twipsOverride > 0) return g_twipsOverride;
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* screen = app->primaryScreen()) {
      double dpi = screen->logicalDotsPerInchX();
      if (dpi > 0) return 1440.0 / dpi;
    }
  }
  return 15.0;
}

double scaleX() {
  if (g_scaleXOverride > 0) return g_scaleXOverride;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0;
  QFontMetricsF metrics(QGuiApplication::font());
  return metrics.averageCharWidth() / 8.0;
}

double scaleY() {
  if (g_scaleYOverride > 0) return g_scaleYOverride;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0;
  QFontMetricsF metrics(QGuiApplication::font());
  return metrics.height() / 16.0;
}

void setTwipsPerPixelForTesting(double twips) { g_twipsOverride = twips; }
void setScaleForTesting(double x, double y) {
  g_scaleXOverride = x;
  g_scaleYOverride = y;
}

}  // namespace kav::forms
