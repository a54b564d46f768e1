#include "platform/controls/tab_strip.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/forms/control.h"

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
  connect(bar_, &QTabBar::currentChanged, this, [this](int) {
    if (selectingFromCode_ || !onClick_) return;
    QPointer<TabStrip> alive = this;
    if (!bar_->pressing) forms::settleInputBeforeClick(bar_);
    if (alive && onClick_) onClick_();
  });
  // A click on the tab that is already selected changes nothing but is a click.
  connect(bar_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0 || index != bar_->currentIndex() || !onClick_) return;
    onClick_();
  });
}

QTabBar* TabStrip::tabBar() const { return bar_; }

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
