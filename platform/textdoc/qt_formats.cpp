#include "platform/textdoc/qt_formats.h"

#include <algorithm>

namespace kav::textdoc {

QFont qtFont(const Document& doc, const CharFormat& format) {
  QFont font;
  int index = format.font >= 0 && format.font < static_cast<int>(doc.fonts.size()) ? format.font : doc.defaultFont;
  if (index >= 0 && index < static_cast<int>(doc.fonts.size()) && !doc.fonts[index].name.empty())
    font.setFamily(QString::fromStdString(doc.fonts[index].name));
  font.setPixelSize(std::max(1, format.halfPoints * 10));
  font.setBold(format.bold);
  font.setItalic(format.italic);
  font.setUnderline(format.underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QColor qtColour(const Document& doc, int index, QColor fallback) {
  if (index <= 0 || index >= static_cast<int>(doc.colours.size())) return fallback;
  const Colour& c = doc.colours[index];
  if (c.automatic) return fallback;
  return QColor(c.red, c.green, c.blue);
}

}  // namespace kav::textdoc
