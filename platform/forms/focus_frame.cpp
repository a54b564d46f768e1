/*
 * Paints the keyboard-focus frame as a two-pixel rectangle in the control's highlight colour,
 * inset from the framed part, leaving the painter's state unchanged.
 */
#include "platform/forms/focus_frame.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace kav::forms {

void drawFocusFrame(QPainter& painter, const QWidget& control, const QRect& part) {
  // Saving and restoring keeps the caller's pen and brush for whatever it paints after the frame.
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(control.palette().color(QPalette::Highlight), 2));
  // The 3-unit inset keeps the 2-pixel line inside the part: a 40x20 part at 0,0 gets a 34x14
  // rectangle at 3,3.
  painter.drawRect(QRectF(part).adjusted(3, 3, -3, -3));
  painter.restore();
}

}  // namespace kav::forms
