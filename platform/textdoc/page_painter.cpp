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

int DocumentLayout::paintPage(QPainter& painter, int number, int selFrom, int selTo) const {
  if (number < 1 || number > pageCount()) return 0;
  const LaidOutPage p = page(number);
  turnPage();
  // The pen black text is drawn with (its format names no colour).
  const QPen pen = painter.pen();
  painter.setPen(QPen(Qt::black, 1));
  for (const PlacedCell& cell : p.cells)
    if (cell.shading != 0) painter.fillRect(cell.rect, QColor::fromRgba(cell.shading));
  int missing = 0;
  for (const PlacedLines& l : p.lines) {
    // Kept glyphs draw lines without a selection.
    const bool selected = l.part == kMainText && selFrom < selTo && selFrom < l.startPos + l.paragraph->length() &&
                          selTo > l.startPos;
    if (const LineGlyphs* glyphs = l.glyphs(); glyphs && !selected) {
      glyphs->draw(painter, l.origin, l.from, l.to, boxes_->fonts());
      continue;
    }
    // A box may serve another paragraph of the same content: the selection
    // is given as it falls on the box's own paragraph.
    const ParagraphBox& box = boxFor(l, number);
    const int shift = box.startPos() - l.startPos;
    if (l.part == kMainText)
      missing += box.draw(painter, l.origin, l.from, l.to, selFrom + shift, selTo + shift);
    else
      missing += box.draw(painter, l.origin, l.from, l.to);
  }
  for (const PlacedCell& cell : p.cells) paintBorders(painter, cell);
  painter.setPen(pen);
  return missing;
}

namespace {

// Page `number` on the current sheet as paintPageOnSheet draws it; the
// pictures that could not be drawn.
int paintOnSheet(const DocumentLayout& layout, QPainter& painter, int number) {
  QPaintDevice* device = painter.device();
  double sx = device->logicalDpiX() / 1440.0, sy = device->logicalDpiY() / 1440.0;
  QSizeF page = layout.pageSize();
  double fit = std::min({1.0, device->width() / sx / page.width(), device->height() / sy / page.height()});
  painter.save();
  painter.scale(sx * fit, sy * fit);
  const int missing = layout.paintPage(painter, number);
  painter.restore();
  return missing;
}

}  // namespace

bool paintPageOnSheet(const DocumentLayout& layout, QPainter& painter, int number) {
  if (number < 1 || number > layout.pageCount()) return false;
  paintOnSheet(layout, painter, number);
  return true;
}

std::vector<int> sheetSequence(int from, int to, int copies) {
  std::vector<int> out;
  for (int c = 0; c < copies; ++c)
    for (int p = from; p <= to; ++p) out.push_back(p);
  return out;
}

int paintSheets(const DocumentLayout& layout, QPagedPaintDevice& device, QPainter& painter,
                const std::vector<int>& pages) {
  int missing = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) device.newPage();
    if (pages[i] >= 1 && pages[i] <= layout.pageCount()) missing += paintOnSheet(layout, painter, pages[i]);
  }
  return missing;
}

SheetsPainted paintSheets(const Document& doc, QPagedPaintDevice& device, QPainter& painter,
                          const std::vector<int>& pages) {
  SheetsPainted painted;
  // The pages in runs of rising numbers (a copy each), each run laid out
  // page by page; pages in no order to speak of are laid out once, whole.
  std::vector<std::vector<int>> runs(1);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && pages[i] <= pages[i - 1]) runs.emplace_back();
    runs.back().push_back(pages[i]);
  }
  constexpr size_t kRunsLaidOutAgain = 4;
  if (runs.size() > kRunsLaidOutAgain) {
    const DocumentLayout layout(doc);
    painted.pages = layout.pageCount();
    painted.complete = layout.complete();
    painted.leftOut = layout.leftOut();
    painted.leftOut.pictures = paintSheets(layout, device, painter, pages);
    painted.sheets = static_cast<int>(pages.size());
    return painted;
  }
  for (const std::vector<int>& run : runs) {
    size_t next = 0;
    int pictures = 0;
    auto finished = [&](const DocumentLayout& layout, int number) {
      const bool wanted = pages.empty() || (next < run.size() && run[next] == number);
      if (!wanted) return;
      if (painted.sheets > 0) device.newPage();
      pictures += paintOnSheet(layout, painter, number);
      ++painted.sheets;
      ++next;
    };
    const DocumentLayout layout = DocumentLayout::pageByPage(doc, finished);
    painted.pages = layout.pageCount();
    painted.complete = painted.complete && layout.complete();
    painted.leftOut.cells = std::max(painted.leftOut.cells, layout.cellsPastEdge());
    painted.leftOut.pastFoot = std::max(painted.leftOut.pastFoot, layout.pastFoot());
    painted.leftOut.pictures = std::max(painted.leftOut.pictures, pictures);
    if (!painted.complete) break;
  }
  return painted;
}

}  // namespace kav::textdoc
