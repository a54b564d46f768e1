/*
 * Measures text widths per type, where a type is a character format together with its font's
 * resolved name, by summing the characters' advances from Qt font metrics. Types are searched one
 * by one, and each character's advance is measured once per type and kept.
 */
#include "program/lists/frame/character_widths.h"

#include <QFontMetricsF>
#include <QString>

#include <unordered_map>

#include "platform/textdoc/document.h"
#include "platform/textdoc/qt_formats.h"

namespace kav::walllists {

struct CharacterWidths::Type {
  std::string font;  // the name the format's font has in its document
  textdoc::CharFormat format;
  QFontMetricsF metrics;
  std::unordered_map<char32_t, double> advances;
};

CharacterWidths::CharacterWidths() = default;
CharacterWidths::~CharacterWidths() = default;

namespace {

// As the text component resolves it (qt_formats.h): a number outside the
// table names the default font.
std::string fontName(const textdoc::Document& doc, const textdoc::CharFormat& format) {
  const int count = static_cast<int>(doc.fonts.size());
  // Example: with two fonts and defaultFont 0, format.font 5 resolves to fonts[0]. If the default
  // is out of range too, the name is empty.
  const int index = format.font >= 0 && format.font < count ? format.font : doc.defaultFont;
  return index >= 0 && index < count ? doc.fonts[static_cast<size_t>(index)].name : std::string();
}

}  // namespace

double CharacterWidths::of(const textdoc::Document& doc, const std::u32string& text,
                           const textdoc::CharFormat& format) {
  const std::string font = fontName(doc, format);
  Type* type = nullptr;
  for (const std::unique_ptr<Type>& t : types_) {
    // Both must match, so equal formats whose fonts resolve to different names stay apart.
    if (t->format == format && t->font == font) {
      type = t.get();
      break;
    }
  }
  if (!type) {
    types_.push_back(std::make_unique<Type>(Type{font, format, QFontMetricsF(textdoc::qtFont(doc, format)), {}}));
    type = types_.back().get();
  }
  double width = 0;
  for (char32_t c : text) {
    // try_emplace inserts 0 first, and only a new entry is measured.
    auto [at, added] = type->advances.try_emplace(c, 0.0);
    if (added) at->second = type->metrics.horizontalAdvance(QString::fromStdU32String(std::u32string(1, c)));
    width += at->second;
  }
  return width;
}

}  // namespace kav::walllists
