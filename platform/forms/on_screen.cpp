#include "platform/forms/on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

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

int clampedStart(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QSize sizeOnScreen(QWidget* window, QSize inner) {
  if (!window || !window->isWindow()) return inner;
  QScreen* screen = screenOf(window);
  if (!screen) return inner;
  const QRect area = screen->availableGeometry();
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
  const QRect area = screen->availableGeometry();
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
