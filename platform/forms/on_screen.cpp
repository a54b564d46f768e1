#include "platform/forms/on_screen.h"

#include <QGuiApplication>
#include <QScreen>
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

void keepInsideAvailableArea(QWidget* window) {
  if (!window || !window->isWindow()) return;
  QScreen* screen = screenOf(window);
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  const QSize border(frame.width() - inner.width(), frame.height() - inner.height());
  if (frame.width() > area.width() || frame.height() > area.height()) {
    QSize fitting(std::min(inner.width(), area.width() - border.width()),
                  std::min(inner.height(), area.height() - border.height()));
    if (window->findChild<ScrollCanvas*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(window->maximumSize().boundedTo(fitting));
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
