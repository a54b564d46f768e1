#include "platform/forms/on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "platform/forms/scroll_canvas.h"

namespace kav::forms {

namespace {

// The screen that shows most of the window; the primary one when none does.
QScreen* screenOf(const QWidget* window) {
  QScreen* best = QGuiApplication::primaryScreen();
  int bestArea = 0;
  for (QScreen* s : QGuiApplication::screens()) {
    QRect both = s->geometry() & window->frameGeometry();
    int area = both.isEmpty() ? 0 : both.width() * both.height();
    if (area > bestArea) best = s, bestArea = area;
  }
  return best;
}

// The available area as far as whole device pixels hold it. On a screen
// scaled by a fraction the area's size in pixels is rounded from its device
// pixels and may reach half a pixel past them: a window that large would
// take one device pixel more than the screen has.
QRect usableArea(const QScreen* screen) {
  QRect area = screen->availableGeometry();
  const qreal ratio = screen->devicePixelRatio();
  auto whole = [ratio](int length) {
    const qreal device = length * ratio;
    return ratio < 2 && device == std::floor(device) ? length : length - 1;
  };
  if (ratio != 1.0) area.setSize(QSize(whole(area.width()), whole(area.height())));
  return area;
}

int clampedStart(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QSize sizeOnScreen(QWidget* window, QSize inner) {
  if (!window || !window->isWindow()) return inner;
  QScreen* screen = screenOf(window);
  if (!screen) return inner;
  const QRect area = usableArea(screen);
  const QSize border = window->frameGeometry().size() - window->geometry().size();
  const QSize room = area.size() - border;
  QSize fitting = inner.boundedTo(room);
  auto* canvas = window->findChild<ScrollCanvas*>(QString(), Qt::FindDirectChildrenOnly);
  const bool fixed = window->minimumSize() == window->maximumSize();
  if (!canvas || !fixed || fitting == inner) return fitting;
  // The scroll bar along a cut side of a window of fixed size takes room of
  // its own: where the screen has it to spare, the window grows by it.
  if (fitting.width() < inner.width()) {
    fitting.setHeight(std::min(room.height(), fitting.height() + canvas->horizontalScrollBar()->sizeHint().height()));
  }
  if (fitting.height() < inner.height()) {
    fitting.setWidth(std::min(room.width(), fitting.width() + canvas->verticalScrollBar()->sizeHint().width()));
  }
  return fitting;
}

void keepInsideAvailableArea(QWidget* window) {
  if (!window || !window->isWindow()) return;
  QScreen* screen = screenOf(window);
  if (!screen) return;
  const QRect area = usableArea(screen);
  QRect frame = window->frameGeometry();
  const QSize border = frame.size() - window->geometry().size();
  if (frame.width() > area.width() || frame.height() > area.height()) {
    const QSize fitting = sizeOnScreen(window, window->size());
    if (window->findChild<ScrollCanvas*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(fitting);
      } else {
        window->setMinimumSize(window->minimumSize().boundedTo(fitting));
      }
    }
    window->resize(fitting.expandedTo(window->minimumSize()).boundedTo(window->maximumSize()));
    frame.setSize(window->size() + border);
  }
  const int x = clampedStart(frame.x(), frame.width(), area.x(), area.width());
  const int y = clampedStart(frame.y(), frame.height(), area.y(), area.height());
  if (x != frame.x() || y != frame.y()) window->move(x, y);
}

}  // namespace kav::forms
