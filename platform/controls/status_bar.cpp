/*
 * StatusPanel keeps its settings and writes them, with its shown text, to a QLabel the bar
 * creates. StatusBar orders the panels, lays their labels out from the left, lays them out again
 * on each add or spring change, and once a second refreshes the time and date labels.
 */
#include "platform/controls/status_bar.h"

#include <cstdio>

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "platform/base/clock.h"

namespace kav::controls {

// The defaults already apply here: with auto-size 0 the label is fixed at max(96, 10) = 96 pixels.
StatusPanel::StatusPanel(QLabel* label) : label_(label) { refresh(); }

void StatusPanel::setText(std::string_view text) {
  text_ = std::string(text);
  refresh();
}

std::string StatusPanel::shownText() const {
  char buffer[16];
  // The clock is read only for the time and date styles; other styles ignore now.
  const CivilDate now = style_ == 5 || style_ == 6 ? Clock::current().now() : CivilDate{};
  switch (style_) {
    case 1: return "CAPS";
    case 2: return "NUM";
    case 3: return "INS";
    case 4: return "SCRL";
    case 5: std::snprintf(buffer, sizeof buffer, "%02d:%02d", now.hour, now.minute); return buffer;
    case 6: return RegionalSettings::current().formatDate(now);
    case 7: return "KANA";
    default: return text_;
  }
}

void StatusPanel::setEnabled(bool enabled) { label_->setEnabled(enabled); }
bool StatusPanel::enabled() const { return label_->isEnabled(); }

bool StatusPanel::setAlignment(int alignment) {
  if (alignment < 0 || alignment > 2) return false;
  alignment_ = alignment;
  refresh();
  return true;
}

bool StatusPanel::setStyle(int style) {
  if (style < 0 || style > 7) return false;
  style_ = style;
  refresh();
  return true;
}

bool StatusPanel::setBevel(int bevel) {
  if (bevel < 0 || bevel > 2) return false;
  bevel_ = bevel;
  refresh();
  return true;
}

bool StatusPanel::setAutoSize(int mode) {
  if (mode < 0 || mode > 2) return false;
  // Only entering or leaving spring mode changes the layout: 0 to 2 raises no callback, 2 to 1
  // does.
  const bool changed = (mode == 1) != (autoSize_ == 1);
  autoSize_ = mode;
  refresh();
  if (changed && onAutoSizeChange_) onAutoSizeChange_();
  return true;
}

void StatusPanel::setMinWidth(int pixels) {
  minWidth_ = pixels < 0 ? 0 : pixels;
  refresh();
}

void StatusPanel::setWidth(int pixels) {
  width_ = pixels < 0 ? 0 : pixels;
  refresh();
}

void StatusPanel::setToolTip(std::string_view text) {
  label_->setToolTip(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

void StatusPanel::refresh() {
  label_->setText(QString::fromStdString(shownText()));
  static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  label_->setAlignment(kAlign[alignment_] | Qt::AlignVCenter);
  label_->setFrameStyle(bevel_ == 0 ? QFrame::NoFrame : QFrame::Panel | (bevel_ == 1 ? QFrame::Sunken : QFrame::Raised));
  switch (autoSize_) {
    // Mode 0 uses the set width, but never less than the minimum width.
    case 0:
      label_->setMinimumWidth(0);
      label_->setFixedWidth(std::max(width_, minWidth_));
      break;
    case 1:
      // A spring label drops an earlier fixed width so the layout's stretch can widen it.
      label_->setMaximumWidth(QWIDGETSIZE_MAX);
      label_->setMinimumWidth(minWidth_);
      break;
    case 2:
      label_->setMaximumWidth(QWIDGETSIZE_MAX);
      // Sized to its text, as the label's size hint after the new text, and at least the minimum
      // width.
      label_->setFixedWidth(std::max(label_->sizeHint().width(), minWidth_));
      break;
  }
}

StatusBar::StatusBar(QWidget* parent) : QFrame(parent), layout_(new QHBoxLayout(this)) {
  layout_->setContentsMargins(2, 2, 2, 2);
  layout_->setSpacing(2);
  layout_->addStretch(1);
  // The bar's height follows its font, ten pixels taller than a line of text.
  setFixedHeight(fontMetrics().height() + 10);
  // The time and date panels keep showing the clock's time.
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, [this] {
    for (auto& p : panels_) {
      if (p->style() != 5 && p->style() != 6) continue;
      const QString shown = QString::fromStdString(p->shownText());
      // The label is written only when the time or date it shows has changed.
      if (p->label()->text() != shown) p->label()->setText(shown);
    }
  });
  clock->start(1000);
}

StatusBar::~StatusBar() = default;

// setFixedHeight set the minimum height to the bar's height, so the hint reports it.
QSize StatusBar::sizeHint() const { return {QFrame::sizeHint().width(), minimumHeight()}; }

int StatusBar::addPanel() {
  auto* label = new QLabel(this);
  label->setIndent(3);
  panels_.push_back(std::make_unique<StatusPanel>(label));
  panels_.back()->setOnAutoSizeChange([this] { relayout(); });
  relayout();
  // Panels are numbered from 1, so the new panel's index is the count.
  return panelCount();
}

StatusPanel* StatusBar::panel(int index) const {
  if (index < 1 || index > panelCount()) return nullptr;
  return panels_[static_cast<size_t>(index - 1)].get();
}

void StatusBar::refresh() {
  for (auto& p : panels_) p->refresh();
  relayout();
}

void StatusBar::relayout() {
  // Panels from the left; spring panels share the free width, and without
  // one a stretch fills the rest.
  while (layout_->count() > 0) delete layout_->takeAt(0);  // the item, not its label
  bool spring = false;
  for (auto& p : panels_) {
    bool isSpring = p->autoSize() == 1;
    spring = spring || isSpring;
    // Spring labels get stretch 1, the others 0, so only springs grow.
    layout_->addWidget(p->label(), isSpring ? 1 : 0);
  }
  if (!spring) layout_->addStretch(1);
}

}  // namespace kav::controls
