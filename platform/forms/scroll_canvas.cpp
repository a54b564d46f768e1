#include "platform/forms/scroll_canvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace kav::forms {

namespace {

// Room kept around a control scrolled into view, where there is room.
constexpr int kMargin = 6;

// The scroll value that shows [start, start + length) with its margins in
// a view of `view` now at `value`: the whole span where it fits, else its
// start; the view moves no more than it must.
int valueShowing(int value, int view, int start, int length) {
  const int from = start - kMargin;
  const int to = length + 2 * kMargin <= view ? start + length + kMargin : from + view;
  if (from >= value && to <= value + view) return value;
  return std::max(0, from < value ? from : to - view);
}

}  // namespace

ScrollCanvas::ScrollCanvas(QWidget* parent) : QScrollArea(parent), canvas_(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setFocusPolicy(Qt::NoFocus);
  // The window's own background shows through, as without the area.
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setWidget(canvas_);
  canvas_->setAutoFillBackground(false);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showFocused(now); });
}

void ScrollCanvas::setSmallestSize(QSize size) { smallest_ = size.expandedTo(QSize(0, 0)); }

// The scroll bars the area shows for a canvas of the smallest size decide
// what it shows; the canvas fills that, or is its smallest size.
void ScrollCanvas::place(const QRect& rect) {
  setGeometry(rect);
  const QSize whole = maximumViewportSize();
  const int across = verticalScrollBar()->sizeHint().width();
  const int down = horizontalScrollBar()->sizeHint().height();
  bool sideways = whole.width() < smallest_.width();
  bool upright = whole.height() < smallest_.height();
  if (sideways && !upright) upright = whole.height() - down < smallest_.height();
  if (upright && !sideways) sideways = whole.width() - across < smallest_.width();
  shown_ = QSize(whole.width() - (upright ? across : 0), whole.height() - (sideways ? down : 0));
  canvas_->resize(shown_.expandedTo(smallest_));
  // The control that has the focus stays in view.
  showFocused(QApplication::focusWidget());
}

void ScrollCanvas::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void ScrollCanvas::showFocused(QWidget* focused) {
  if (!focused || !canvas_->isAncestorOf(focused) || !scrolls()) return;
  const QRect r(focused->mapTo(canvas_, QPoint(0, 0)), focused->size());
  const QSize view = shown_;
  horizontalScrollBar()->setValue(valueShowing(horizontalScrollBar()->value(), view.width(), r.x(), r.width()));
  verticalScrollBar()->setValue(valueShowing(verticalScrollBar()->value(), view.height(), r.y(), r.height()));
}

}  // namespace kav::forms
