#include "platform/controls/tab_strip.h"

#include <QApplication>
#include <QFrame>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/forms/control.h"
#include "platform/forms/focus_frame.h"

namespace kav::controls {

class TabStrip::Bar : public QTabBar {
 public:
  using QTabBar::QTabBar;
  int fixedWidth = 0;

 protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    if (fixedWidth > 0) size.setWidth(fixedWidth);
    return size;
  }
  // The field that the click leaves stores its entry before the strip
  // shows another card; one that refused its entry keeps the focus, and
  // the click does nothing.
  void mousePressEvent(QMouseEvent* event) override {
    QPointer<Bar> alive = this;
    if (event->button() == Qt::LeftButton && (!forms::settleInputBeforeClick(this) || !alive)) return;
    pressing = true;
    QTabBar::mousePressEvent(event);
    if (alive) pressing = false;
  }
  // The strip that has the focus (the arrow keys choose the card) frames
  // the chosen card as the focused controls are framed.
  void paintEvent(QPaintEvent* event) override {
    QTabBar::paintEvent(event);
    if (!hasFocus() || currentIndex() < 0) return;
    QPainter painter(this);
    forms::drawFocusFrame(painter, *this, tabRect(currentIndex()));
  }

 public:
  bool pressing = false;
};

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar_(new Bar(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_->setExpanding(false);
  bar_->setElideMode(Qt::ElideRight);
  bar_->setUsesScrollButtons(true);
  bar_->setDrawBase(false);
  layout->addWidget(bar_);
  auto* client = new QFrame(this);
  client->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  layout->addWidget(client, 1);
  bar_->addTab(QStringLiteral("Tab1"));

  // A click takes the focus, and the field it took the focus from stores
  // its entry before the strip shows another card (also a card chosen with
  // the keys).
  bar_->setFocusPolicy(Qt::StrongFocus);
  // The Tab key reaches the tabs through the strip.
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(bar_);
  for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, step = step] { stepCard(step); });
  }
  connect(bar_, &QTabBar::currentChanged, this, [this](int) {
    if (selectingFromCode_ || !onClick_) return;
    QPointer<TabStrip> alive = this;
    if (!bar_->pressing && !inputSettled_) forms::settleInputBeforeClick(bar_);
    if (alive && onClick_) onClick_();
  });
  // A click on the tab that is already selected changes nothing but is a click.
  connect(bar_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0 || index != bar_->currentIndex() || !onClick_) return;
    onClick_();
  });
}

QTabBar* TabStrip::tabBar() const { return bar_; }

// The field the focus is in stores its entry first, as before a click; one
// that refused its entry keeps the card. The focus in a field that the new
// card no longer shows goes to the strip.
void TabStrip::stepCard(int step) {
  const int count = bar_->count();
  if (count < 2) return;
  QPointer<TabStrip> alive = this;
  if (!forms::settleInputBeforeClick(bar_) || !alive) return;
  inputSettled_ = true;
  bar_->setCurrentIndex((bar_->currentIndex() + step + count) % count);
  if (!alive) return;
  inputSettled_ = false;
  QWidget* focused = QApplication::focusWidget();
  if (!focused || !focused->isVisible() || !focused->isEnabled()) bar_->setFocus(Qt::TabFocusReason);
}

void TabStrip::setTabWidth(int pixels) {
  tabWidth_ = pixels > 0 ? pixels : 0;
  bar_->fixedWidth = tabWidth_;
  bar_->setIconSize(bar_->iconSize());  // makes the bar recompute its tab sizes
  bar_->updateGeometry();
  bar_->update();
}

int TabStrip::tabCount() const { return bar_->count(); }

std::string TabStrip::caption(int position) const {
  if (position < 1 || position > tabCount()) return {};
  return bar_->tabText(position - 1).toStdString();
}

bool TabStrip::setCaption(int position, std::string_view caption) {
  if (position < 1 || position > tabCount()) return false;
  bar_->setTabText(position - 1, QString::fromUtf8(caption.data(), static_cast<int>(caption.size())));
  return true;
}

bool TabStrip::insertTab(int position, std::string_view caption) {
  if (position < 1 || position > tabCount() + 1) return false;
  selectingFromCode_ = true;
  bar_->insertTab(position - 1, QString::fromUtf8(caption.data(), static_cast<int>(caption.size())));
  selectingFromCode_ = false;
  return true;
}

int TabStrip::selectedIndex() const { return bar_->currentIndex() + 1; }

bool TabStrip::setSelectedIndex(int position) {
  if (position < 1 || position > tabCount()) return false;
  selectingFromCode_ = true;
  bar_->setCurrentIndex(position - 1);
  selectingFromCode_ = false;
  return true;
}

}  // namespace kav::controls
