#pragma once
// The model's character formatting in Qt terms. Font sizes are pixel sizes in
// twips, the layout's unit.

#include <QColor>
#include <QFont>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

QFont qtFont(const Document& doc, const CharFormat& format);
// Colour table entry; `fallback` for automatic or missing entries.
QColor qtColour(const Document& doc, int index, QColor fallback = Qt::black);

}  // namespace kav::textdoc
