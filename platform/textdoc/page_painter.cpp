// Painting a laid-out page (cell shading, then the text, then cell borders)
// and putting pages on sheets.

#include "platform/textdoc/page_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "platform/textdoc/box_cache.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/line_glyphs.h"
#include "platform/textdoc/paragraph_box.h"

namespace kav::textdoc {
namespace {

void paintBorders(QPainter& painter, const PlacedCell& cell) {
  const QRectF& r = cell.rect;
  const Borders& b = cell.borders;
  // Each line is centred on the cell's edge.
  if (b.top > 0) painter.fillRect(QRectF(r.left() - b.left / 2.0, r.top() - b.top / 2.0, r.width() + (b.left + b.right) / 2.0, b.top), Qt::black);
  if (b.bottom > 0) painter.fillRect(QRectF(r.left() - b.left / 2.0, r.bottom() - b.bottom / 2.0, r.width() + (b.left + b.right) / 2.0, b.bottom), Qt::black);
  if (b.left > 0) painter.fillRect(QRectF(r.left() - b.left / 2.0, r.top(), b.left, r.height()), Qt::black);
  if (b.right > 0) painter.fillRect(QRectF(r.right() - b.right / 2.0, r.top(), b.right, r.height()), Qt::black);
}

}  // namespace

void DocumentLayout::paintPage(QPainter& painter, int number, int selFrom, int selTo) const {
  if (number < 1 || number > pageCount()) return;
  const LaidOutPage p = page(number);
  turnPage();
  // The pen black text is drawn with (its format names no colour).
  const QPen pen = painter.pen();
  painter.setPen(QPen(Qt::black, 1));
  for (const PlacedCell& cell : p.cells)
    if (cell.shading.isValid()) painter.fillRect(cell.rect, cell.shading);
  for (const PlacedLines& l : p.lines) {
    // Kept glyphs draw lines without a selection.
    const bool selected = l.part == kMainText && selFrom < selTo && selFrom < l.startPos + l.paragraph->length() &&
                          selTo > l.startPos;
    if (!l.box && l.glyphs && !selected) {
      l.glyphs->draw(painter, l.origin, l.from, l.to, boxes_->fonts());
      continue;
    }
    // A box may serve another paragraph of the same content: the selection
    // is given as it falls on the box's own paragraph.
    const ParagraphBox& box = boxFor(l, number);
    const int shift = box.startPos() - l.startPos;
    if (l.part == kMainText)
      box.draw(painter, l.origin, l.from, l.to, selFrom + shift, selTo + shift);
    else
      box.draw(painter, l.origin, l.from, l.to);
  }
  for (const PlacedCell& cell : p.cells) paintBorders(painter, cell);
  painter.setPen(pen);
}

bool paintPageOnSheet(const DocumentLayout& layout, QPainter& painter, int number) {
  if (number < 1 || number > layout.pageCount()) return false;
  QPaintDevice* device = painter.device();
  double sx = device->logicalDpiX() / 1440.0, sy = device->logicalDpiY() / 1440.0;
  QSizeF page = layout.pageSize();
  double fit = std::min({1.0, device->width() / sx / page.width(), device->height() / sy / page.height()});
  painter.save();
  painter.scale(sx * fit, sy * fit);
  layout.paintPage(painter, number);
  painter.restore();
  return true;
}

std::vector<int> sheetSequence(int from, int to, int copies) {
  std::vector<int> out;
  for (int c = 0; c < copies; ++c)
    for (int p = from; p <= to; ++p) out.push_back(p);
  return out;
}

void paintSheets(const DocumentLayout& layout, QPagedPaintDevice& device, QPainter& painter,
                 const std::vector<int>& pages) {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) device.newPage();
    paintPageOnSheet(layout, painter, pages[i]);
  }
}

}  // namespace kav::textdoc
