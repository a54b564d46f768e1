/*
 * Works out the spacing of a font's lines from its OpenType/TrueType tables, measured once per
 * family, boldness and italic at a pixel size of kUnit and then scaled to the size asked for.
 * lineMetrics keeps a static cache. On a miss, unitMetrics reads the tables of Qt's raw font.
 * Failing that, and with fontconfig, it reads a TrueType or CFF file of the same family. Otherwise
 * it falls back to QRawFont's ascent, descent and leading.
 */
#include "platform/textdoc/line_metrics.h"

#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cstdint>

#ifdef KAV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace kav::textdoc {
namespace {

constexpr double kUnit = 1000;  // metrics are cached for this pixel size

int16_t int16At(const QByteArray& table, int offset) {
  return static_cast<int16_t>(qFromBigEndian<quint16>(table.constData() + offset));
}

bool hasTables(const QRawFont& raw) {
  // The sizes cover the fields read: hhea up to offset 9, and head's units per em at offsets
  // 18–19.
  return raw.isValid() && raw.fontTable("hhea").size() >= 10 && raw.fontTable("head").size() >= 20;
}

// From the font's tables: the horizontal header's ascender, descender and
// line gap, or the OS/2 typographic values when the font asks for them; the
// Windows values when the header has none.
LineMetrics fromTables(const QRawFont& raw) {
  QByteArray head = raw.fontTable("head"), hhea = raw.fontTable("hhea"), os2 = raw.fontTable("OS/2");
  // Converts font units to pixels; clamping to 1 keeps a zero units-per-em from dividing by zero.
  // For example, 2048 units at pixel size 1000 gives about 0.488 per unit.
  double perUnit = raw.pixelSize() / std::max<quint16>(1, qFromBigEndian<quint16>(head.constData() + 18));
  bool useTypo = os2.size() >= 78 && (qFromBigEndian<quint16>(os2.constData() + 62) & 0x80);
  // The header's descender is negative below the baseline, so it is negated to a positive depth,
  // for example -434 → 434.
  int ascent = int16At(hhea, 4), descent = -int16At(hhea, 6), gap = int16At(hhea, 8);
  if (useTypo) {
    ascent = int16At(os2, 68);
    descent = -int16At(os2, 70);
    gap = int16At(os2, 72);
  } else if (ascent + descent == 0 && os2.size() >= 78) {
    ascent = qFromBigEndian<quint16>(os2.constData() + 74);
    descent = qFromBigEndian<quint16>(os2.constData() + 76);
    gap = 0;
  }
  return {ascent * perUnit, descent * perUnit, std::max(0, gap) * perUnit};
}

#ifdef KAV_HAVE_FONTCONFIG
// An OpenType/TrueType file of the family, the one fontconfig sorts first.
QString sfntFile(const QString& family, bool bold, bool italic) {
  QString out;
  FcPattern* pattern = FcPatternCreate();
  QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  if (fonts) {
    // Stops at the first file taken, in fontconfig's sort order.
    for (int i = 0; i < fonts->nfont && out.isEmpty(); ++i) {
      FcChar8 *fam = nullptr, *format = nullptr, *file = nullptr;
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &fam) != FcResultMatch) continue;
      // Skips fonts fontconfig offers from other families as substitutes.
      if (FcStrCmpIgnoreCase(fam, reinterpret_cast<const FcChar8*>(name.constData())) != 0) continue;
      if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
      QByteArray f(reinterpret_cast<const char*>(format));
      if ((f == "TrueType" || f == "CFF") && FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
        out = QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    FcFontSetDestroy(fonts);
  }
  FcPatternDestroy(pattern);
  return out;
}
#endif

LineMetrics unitMetrics(const QFont& font) {
  QFont unit = font;
  unit.setPixelSize(static_cast<int>(kUnit));
  QRawFont raw = QRawFont::fromFont(unit);
  if (hasTables(raw)) return fromTables(raw);
#ifdef KAV_HAVE_FONTCONFIG
  // Asks for the family Qt actually resolved, not the one requested.
  QString file = sfntFile(raw.familyName(), font.bold(), font.italic());
  if (!file.isEmpty()) {
    QRawFont sfnt(file, kUnit);
    if (hasTables(sfnt)) return fromTables(sfnt);
  }
#endif
  return {raw.ascent(), raw.descent(), raw.leading()};
}

}  // namespace

LineMetrics lineMetrics(const QFont& font) {
  static QHash<QString, LineMetrics> cache;
  // For example, bold Arial gives the key "Arialb-".
  QString key = font.family() + QLatin1Char(font.bold() ? 'b' : '-') + QLatin1Char(font.italic() ? 'i' : '-');
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.insert(key, unitMetrics(font));
  // Scales the unit metrics: a pixel size of 13 gives a scale of 0.013, so a cached ascent of 905
  // becomes 11.765.
  double scale = font.pixelSize() / kUnit;
  return {it->ascent * scale, it->descent * scale, it->gap * scale};
}

}  // namespace kav::textdoc
