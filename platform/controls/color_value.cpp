/*
 * Turns a stored colour value into a QColor, reading system colours from the application palette
 * at each call.
 */
#include "platform/controls/color_value.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace kav::controls {

QColor colorFromValue(std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  // Bit 31 marks a system colour; only the low byte then picks the palette role, and an unlisted
  // one gives Window.
  if (bits & 0x80000000u) {
    QPalette palette = QApplication::palette();
    switch (bits & 0xFF) {
      case 5: return palette.color(QPalette::Base);           // window background
      case 8: return palette.color(QPalette::Text);           // window text
      case 13: return palette.color(QPalette::Highlight);
      case 14: return palette.color(QPalette::HighlightedText);
      case 15: return palette.color(QPalette::Button);        // button face
      case 18: return palette.color(QPalette::ButtonText);
      case 24: return palette.color(QPalette::ToolTipBase);
      default: return palette.color(QPalette::Window);
    }
  }
  // Example: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
  return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

}  // namespace kav::controls
