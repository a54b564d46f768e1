/*
 * Converts the model's fonts, colours and tab stops into Qt values for drawing. Font and colour
 * indexes are looked up in the document's tables, with a fallback when an index has no usable
 * entry.
 */
#include "platform/textdoc/qt_formats.h"

#include <algorithm>

namespace kav::textdoc {

QString drawingFamily(const std::string& name) {
  static const char* const kTwins[][2] = {
      {"Arial", "Liberation Sans"},        {"Helvetica", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
      {"Times", "Liberation Serif"},       {"Courier New", "Liberation Mono"}, {"Courier", "Liberation Mono"},
  };
  // Surrounding spaces are dropped and the match ignores case, so " arial" finds Liberation Sans.
  const QString family = QString::fromStdString(name).trimmed();
  for (const auto& twin : kTwins) {
    if (family.compare(QLatin1String(twin[0]), Qt::CaseInsensitive) == 0) return QLatin1String(twin[1]);
  }
  return family;
}

QFont qtFont(const Document& doc, const CharFormat& format) {
  QFont font;
  // An out-of-range font index falls back to the document's default font; if that is also out of
  // range or has no name, the QFont default family stays.
  int index = format.font >= 0 && format.font < static_cast<int>(doc.fonts.size()) ? format.font : doc.defaultFont;
  if (index >= 0 && index < static_cast<int>(doc.fonts.size()) && !doc.fonts[index].name.empty()) {
    const QString named = QString::fromStdString(doc.fonts[index].name);
    // The named font stays second: where the twin is missing it is used.
    font.setFamilies({drawingFamily(doc.fonts[index].name), named});
  }
  // Converts half points to twips at 10 per half point: 24 half points (12 pt) give a pixel size
  // of 240, and the size never goes below 1.
  font.setPixelSize(std::max(1, format.halfPoints * 10));
  font.setBold(format.bold);
  font.setItalic(format.italic);
  font.setUnderline(format.underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QColor qtColour(const Document& doc, int index, QColor fallback) {
  // Index 0, like any out-of-range index, gives the fallback.
  if (index <= 0 || index >= static_cast<int>(doc.colours.size())) return fallback;
  const Colour& c = doc.colours[index];
  if (c.automatic) return fallback;
  return QColor(c.red, c.green, c.blue);
}

QTextOption::Tab qtTab(const TabStop& stop) {
  const qreal at = stop.position;
  switch (stop.kind) {
    case TabKind::Right:
    case TabKind::Decimal: return QTextOption::Tab(at, QTextOption::RightTab);
    case TabKind::Center: return QTextOption::Tab(at, QTextOption::CenterTab);
    // Left breaks out of the switch to the left-tab return below.
    case TabKind::Left: break;
  }
  return QTextOption::Tab(at, QTextOption::LeftTab);
}

}  // namespace kav::textdoc
