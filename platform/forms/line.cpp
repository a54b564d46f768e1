/*
 * Draws a straight line on a small widget that covers only the line's bounding box and lets the
 * mouse through. setPoints keeps the endpoints in the container's units, converts them to pixels
 * and sizes the widget around them with a margin of the pen width. paintEvent converts them again
 * and draws relative to the widget's own position.
 */
#include "platform/forms/line.h"

#include <QPainter>

#include "platform/forms/colors.h"
#include "platform/forms/units.h"

namespace kav::forms {
namespace {
// Only a container marked as twips needs conversion; any other already works in pixels.
int toPixels(const QWidget* container, int value) {
  return containerUnits(container) == Units::Twips ? twipsToPixels(value) : value;
}
}  // namespace

Line::Line(QWidget* parent) : QWidget(parent), Control(this) {
  // Clicks pass through to the controls beneath the line's box.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setTabStop(false);
}

void Line::setPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  const QWidget* c = parentWidget();
  int px1 = toPixels(c, x1), py1 = toPixels(c, y1), px2 = toPixels(c, x2), py2 = toPixels(c, y2);
  // Example with pen 1 and pixel points (10,10) to (40,10): the geometry is x 9, y 9, width 33,
  // height 3, so a thick pen is not clipped.
  int margin = penWidth_;
  QWidget::setGeometry(std::min(px1, px2) - margin, std::min(py1, py2) - margin,
                       std::abs(px2 - px1) + 2 * margin + 1, std::abs(py2 - py1) + 2 * margin + 1);
  update();
}

void Line::setBorderColor(int32_t color) {
  color_ = color;
  update();
}

void Line::setBorderWidth(int pixels) {
  // A width below 1 is clamped to 1, and the geometry is redone so the margin grows with the pen.
  penWidth_ = std::max(1, pixels);
  setPoints(x1_, y1_, x2_, y2_);
}

void Line::paintEvent(QPaintEvent*) {
  const QWidget* c = parentWidget();
  QPoint origin = pos();
  QPoint a(toPixels(c, x1_) - origin.x(), toPixels(c, y1_) - origin.y());
  QPoint b(toPixels(c, x2_) - origin.x(), toPixels(c, y2_) - origin.y());
  QPainter painter(this);
  painter.setPen(QPen(colorFromLong(color_), penWidth_));
  painter.drawLine(a, b);
}

Control* Line::cloneDesign(QWidget* parent) const {
  auto* copy = new Line(parent);
  copy->color_ = color_;
  copy->penWidth_ = penWidth_;
  copyDesignTo(*copy);
  // Runs after the pen width is copied, so the copy's margin matches the original's.
  copy->setPoints(x1_, y1_, x2_, y2_);
  return copy;
}

}  // namespace kav::forms
