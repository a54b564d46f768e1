#pragma once
// The frame a control that has the keyboard focus wears: a line in the
// highlight colour just inside the part it frames, plain to see beside the
// controls without the focus (Space or the arrow keys act on it).

#include <QRect>

class QPainter;
class QWidget;

namespace kav::forms {

// Draws the frame inside `part` of `control` with `painter`.
void drawFocusFrame(QPainter& painter, const QWidget& control, const QRect& part);

}  // namespace kav::forms
