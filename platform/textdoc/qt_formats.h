#pragma once
// The model's character formatting in Qt terms. Font sizes are pixel sizes in
// twips, the layout's unit.

#include <QColor>
#include <QFont>
#include <QTextOption>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

QFont qtFont(const Document& doc, const CharFormat& format);
// The family that draws a font the documents name: Arial, Helvetica, Times
// New Roman, Times, Courier New and Courier by their metric-compatible
// Liberation fonts, so that lines and pages break as where the templates
// were made; other names as they are.
QString drawingFamily(const std::string& name);
// A tab stop as the text engine takes it. A decimal stop ends its text at
// the stop, as a right one does: figures of as many decimals stand aligned
// (the engine's own decimal stops start a figure without a separator at
// the stop, and look for the separator past the next tab).
QTextOption::Tab qtTab(const TabStop& stop);
// Colour table entry; `fallback` for automatic or missing entries.
QColor qtColour(const Document& doc, int index, QColor fallback = Qt::black);

}  // namespace kav::textdoc
