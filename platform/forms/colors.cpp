/*
 * Converts between stored colour numbers and QColor: a number with the high bit set is looked up
 * in the application palette by the index in its low byte, any other is split into its red, green
 * and blue bytes.
 */
#include "platform/forms/colors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace kav::forms {
namespace {

// The system colours the program's data uses, by their index.
QColor systemColor(int index) {
  // Read at each call, so a changed palette is followed; an unlisted index gives the window
  // colour.
  QPalette palette = QGuiApplication::palette();
  switch (index) {
    case 5: return palette.color(QPalette::Base);          // window background
    case 8: return palette.color(QPalette::Text);          // window text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);       // button face
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 24: return palette.color(QPalette::ToolTipBase);
    case 23: return palette.color(QPalette::ToolTipText);
    default: return palette.color(QPalette::Window);
  }
}

}  // namespace

QColor colorFromLong(int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  // Example: 255 gives red 255, green 0, blue 0; with the high bit set, the low byte 8 gives the
  // palette's text colour.
  if (bits & 0x80000000u) return systemColor(static_cast<int>(bits & 0xFFu));
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

// Alpha is dropped, and a system colour comes back as its plain RGB number, not its index.
int32_t longFromColor(const QColor& color) { return rgbLong(color.red(), color.green(), color.blue()); }

}  // namespace kav::forms
