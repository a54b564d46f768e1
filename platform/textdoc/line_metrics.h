#pragma once
// The vertical metrics that space the lines of a font: ascent, descent and
// line gap from the font's horizontal header table (or its OS/2 typographic
// values when the font asks for them), as LibreOffice spaces lines. Qt's own
// metrics are the Windows ascent and descent, which for some fonts (the URW
// substitutes for Arial and Times New Roman) are far larger. When Qt draws
// with a Type 1 file, which has no such tables, the OpenType or TrueType file
// that fontconfig offers for the same family gives them; without either,
// Qt's metrics are used.

#include <QFont>

namespace kav::textdoc {

struct LineMetrics {
  double ascent = 0;
  double descent = 0;
  double gap = 0;
};

LineMetrics lineMetrics(const QFont& font);

}  // namespace kav::textdoc
