#include "platform/forms/scroll_canvas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

#include "platform/forms/control.h"

namespace kav::forms {

namespace {

// Room kept around a control scrolled into view, where there is room.
constexpr int kMargin = 6;

// While a command gives a control the focus (focusInPlace), and while a
// window gives it back as it comes to the front (focusBack).
bool focusingInPlace = false;
bool focusingBack = false;

// The scroll value that shows [start, start + length) with its margins in
// a view of `view` now at `value`: the whole span where it fits, else its
// start; the view moves no more than it must.
int valueShowing(int value, int view, int start, int length) {
  const int from = start - kMargin;
  const int to = length + 2 * kMargin <= view ? start + length + kMargin : from + view;
  if (from >= value && to <= value + view) return value;
  return std::max(0, from < value ? from : to - view);
}

// Of a list or grid, its current entry comes into view; of any other
// control, the whole control where it fits.
QRect partToShow(QWidget* focused) {
  auto* view = qobject_cast<QAbstractItemView*>(focused);
  if (!view || !view->currentIndex().isValid()) return focused->rect();
  const QRect entry = view->visualRect(view->currentIndex()).translated(view->viewport()->pos()) & focused->rect();
  return entry.isEmpty() ? focused->rect() : entry;
}

}  // namespace

// Tells the canvas of every control of the application that takes the focus.
class ScrollCanvas::FocusWatch : public QObject {
 public:
  explicit FocusWatch(ScrollCanvas* canvas) : canvas_(canvas) { qApp->installEventFilter(this); }
  ~FocusWatch() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType())
      canvas_->focusIn(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
    return false;
  }

 private:
  ScrollCanvas* canvas_;
};

ScrollCanvas::ScrollCanvas(QWidget* parent)
    : QScrollArea(parent), holder_(new QWidget), canvas_(new QWidget(holder_)), top_(new QWidget(this)),
      sideways_(new QWidget(top_)), foot_(new QWidget(this)) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setFocusPolicy(Qt::NoFocus);
  // The window's own background shows through, as without the area.
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setWidget(holder_);
  holder_->setAutoFillBackground(false);
  canvas_->setAutoFillBackground(false);
  top_->hide();
  foot_->hide();
  focusWatch_ = std::make_unique<FocusWatch>(this);
}

ScrollCanvas::~ScrollCanvas() {
  focusWatch_.reset();
  // The kept controls belong to the canvas: they go with it.
  unpinKept();
}

void ScrollCanvas::setSmallestSize(QSize size) { smallest_ = size.expandedTo(QSize(0, 0)); }

bool ScrollCanvas::scrolls() const {
  return holder_->width() > shown_.width() || holder_->height() > shown_.height();
}

void ScrollCanvas::setTopRows(int rows) {
  topRows_ = std::max(0, rows);
  setViewportMargins(0, topRows_, 0, 0);
  top_->setVisible(topRows_ > 0);
  canvas_->move(0, -topRows_);
  placeTop();
}

// The scroll bars the area shows for a canvas of the smallest size decide
// what it shows; the canvas fills that, or is its smallest size. Where it
// scrolls, the controls kept in sight take their row at the foot first.
void ScrollCanvas::place(const QRect& rect) {
  setGeometry(rect);
  const QSize smallest(smallest_.width(), std::max(0, smallest_.height() - topRows_));
  setViewportMargins(0, topRows_, 0, 0);
  const bool scrolling = fitShown(maximumViewportSize(), smallest);
  if (scrolling && !kept_.empty()) {
    pinKept();
    const int foot = arrangeFoot(width(), false);
    setViewportMargins(0, topRows_, 0, foot);
    fitShown(maximumViewportSize(), smallest);
    foot_->setGeometry(0, topRows_ + shown_.height(), shown_.width(), foot);
    arrangeFoot(shown_.width(), true);
    foot_->setVisible(foot > 0);
  } else {
    unpinKept();
    foot_->hide();
  }
  holder_->resize(shown_.expandedTo(smallest));
  canvas_->setGeometry(0, -topRows_, holder_->width(), holder_->height() + topRows_);
  placeTop();
  // The control that has the focus stays in view.
  showFocused(QApplication::focusWidget());
}

bool ScrollCanvas::fitShown(QSize whole, QSize smallest) {
  const int across = verticalScrollBar()->sizeHint().width();
  const int down = horizontalScrollBar()->sizeHint().height();
  bool sideways = whole.width() < smallest.width();
  bool upright = whole.height() < smallest.height();
  if (sideways && !upright) upright = whole.height() - down < smallest.height();
  if (upright && !sideways) sideways = whole.width() - across < smallest.width();
  shown_ = QSize(whole.width() - (upright ? across : 0), whole.height() - (sideways ? down : 0));
  return sideways || upright;
}

QRect ScrollCanvas::placeOf(const QWidget* control, const QWidget* parent) const {
  for (const Kept& k : kept_) {
    if (k.control == control && k.parent == parent) return k.place;
  }
  return {};
}

void ScrollCanvas::keepInSight(const std::vector<QWidget*>& controls) {
  releaseKeptInSight();
  for (QWidget* c : controls) {
    if (!c || !canvas_->isAncestorOf(c)) continue;
    kept_.push_back({c, c->parentWidget(), c->geometry()});
    c->installEventFilter(this);
  }
}

void ScrollCanvas::releaseKeptInSight() {
  unpinKept();
  for (const Kept& k : kept_) {
    if (k.control) k.control->removeEventFilter(this);
  }
  kept_.clear();
  foot_->hide();
}

// The control that takes the focus comes into view. One that the user
// clicked, or that a command gives it on its way, leaves the canvas where
// the user sees it, unless it is out of sight altogether. The focus that
// comes back to the control that had it, as its window comes to the front
// again (after a dialog, a menu) or the menu bar chosen by keys lets it go,
// moves nothing: the content stays where the user scrolled it, whether
// that control is in sight or not.
void ScrollCanvas::focusIn(QWidget* focused, Qt::FocusReason reason) {
  if (!isAncestorOf(focused)) return;
  if (focusingBack || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
      reason == Qt::MenuBarFocusReason) {
    return;
  }
  const bool seen = focusingInPlace || reason == Qt::MouseFocusReason;
  if (!seen || !inSight(focused)) showFocused(focused);
}

bool ScrollCanvas::eventFilter(QObject* watched, QEvent* event) {
  if (pinned_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
    QMetaObject::invokeMethod(this, [this] {
      if (pinned_) place(geometry());
    }, Qt::QueuedConnection);
  }
  return QScrollArea::eventFilter(watched, event);
}

void ScrollCanvas::pinKept() {
  if (pinned_) return;
  pinned_ = true;
  for (Kept& k : kept_) {
    if (!k.control) continue;
    k.place = k.control->geometry();
    const bool shown = !k.control->isHidden();
    k.control->setParent(foot_);
    if (shown) k.control->show();
  }
}

void ScrollCanvas::unpinKept() {
  if (!pinned_) return;
  pinned_ = false;
  for (const Kept& k : kept_) {
    if (!k.control || !k.parent) continue;
    const bool shown = !k.control->isHidden();
    k.control->setParent(k.parent);
    k.control->setGeometry(k.place);
    if (shown) k.control->show();
  }
}

int ScrollCanvas::arrangeFoot(int width, bool apply) {
  constexpr int kGap = 6;
  std::vector<std::vector<QWidget*>> rows(1);
  int used = kGap;
  for (const Kept& k : kept_) {
    QWidget* c = k.control;
    if (!c || c->isHidden()) continue;
    if (!rows.back().empty() && used + c->width() + kGap > width) {
      rows.emplace_back();
      used = kGap;
    }
    rows.back().push_back(c);
    used += c->width() + kGap;
  }
  int y = kGap;
  for (const std::vector<QWidget*>& row : rows) {
    if (row.empty()) continue;
    int length = kGap, height = 0;
    for (QWidget* c : row) length += c->width() + kGap, height = std::max(height, c->height());
    int x = std::max(kGap, width - length + kGap);
    for (QWidget* c : row) {
      if (apply) c->move(x, y + (height - c->height()) / 2);
      x += c->width() + kGap;
    }
    y += height + kGap;
  }
  return y == kGap ? 0 : y;
}

void ScrollCanvas::placeTop() {
  top_->setGeometry(0, 0, shown_.width(), topRows_);
  sideways_->setGeometry(-horizontalScrollBar()->value(), 0, canvas_->width(), topRows_);
}

void ScrollCanvas::liftTopControls() {
  if (topRows_ <= 0) return;
  const QList<QWidget*> children = canvas_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    if (child->isWindow() || child->geometry().bottom() >= topRows_) continue;
    // A pool's design stays where the pool creates its members.
    if (Control* c = Control::of(child); c && c->pool() && c->index() == 0) continue;
    const QRect place = child->geometry();
    const bool shown = !child->isHidden();
    child->setParent(sideways_);
    child->setGeometry(place);
    if (shown) child->show();
  }
}

bool ScrollCanvas::isScrolledContainer(const QWidget* container) {
  for (const QWidget* w = container ? container->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* area = dynamic_cast<const ScrollCanvas*>(w)) return area->canvas_ == container || area->sideways_ == container;
  }
  return false;
}

void ScrollCanvas::focusInPlace(QWidget* control) {
  if (!control) return;
  focusingInPlace = true;
  control->setFocus(Qt::OtherFocusReason);
  focusingInPlace = false;
}

void ScrollCanvas::focusBack(QWidget* control) {
  if (!control) return;
  focusingBack = true;
  control->setFocus(Qt::OtherFocusReason);
  focusingBack = false;
}

void ScrollCanvas::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void ScrollCanvas::scrollContentsBy(int dx, int dy) {
  QScrollArea::scrollContentsBy(dx, dy);
  sideways_->move(-horizontalScrollBar()->value(), 0);
}

bool ScrollCanvas::shownWhole(QWidget* control) {
  if (!control) return false;
  for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
    const auto* area = dynamic_cast<const ScrollCanvas*>(p);
    if (!area) continue;
    const QRect shown(0, 0, area->shown_.width(), area->topRows_ + area->shown_.height());
    if (!shown.contains(QRect(control->mapTo(p, QPoint(0, 0)), control->size()))) return false;
  }
  return true;
}

bool ScrollCanvas::inSight(QWidget* control) const {
  const QRect shown(0, 0, shown_.width(), topRows_ + shown_.height());
  return shown.intersects(QRect(control->mapTo(this, QPoint(0, 0)), control->size()));
}

void ScrollCanvas::showFocused(QWidget* focused) {
  if (!focused || !scrolls()) return;
  const QSize view = shown_;
  const QRect part = partToShow(focused);
  if (sideways_->isAncestorOf(focused)) {
    const QRect r = part.translated(focused->mapTo(sideways_, QPoint(0, 0)));
    horizontalScrollBar()->setValue(valueShowing(horizontalScrollBar()->value(), view.width(), r.x(), r.width()));
    return;
  }
  if (!canvas_->isAncestorOf(focused)) return;
  const QRect r = part.translated(focused->mapTo(holder_, QPoint(0, 0)));
  horizontalScrollBar()->setValue(valueShowing(horizontalScrollBar()->value(), view.width(), r.x(), r.width()));
  verticalScrollBar()->setValue(valueShowing(verticalScrollBar()->value(), view.height(), r.y(), r.height()));
}

}  // namespace kav::forms
