#include "platform/forms/frame.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace kav::forms {

namespace {
constexpr int kCaptionLeft = 6;     // where the caption starts on the top line
constexpr int kCaptionPadding = 2;  // the gap in the line on each side of it
}  // namespace

Frame::Frame(QWidget* parent) : QGroupBox(parent), Control(this) {
  setContainerUnits(this, Units::Twips);
  setFocusPolicy(Qt::NoFocus);
  setTabStop(false);
  setBorderStyle(1);
  watch(this, true);
}

std::string Frame::caption() const { return title().toStdString(); }
void Frame::setCaption(const std::string& text) { setTitle(QString::fromStdString(text)); }

void Frame::setBorderStyle(int style) {
  Control::setBorderStyle(style);
  setFlat(style == 0);
  update();
}

QRect Frame::captionRect() const {
  if (title().isEmpty()) return {};
  const int text = fontMetrics().size(Qt::TextShowMnemonic, title()).width();
  const int room = std::max(0, width() - 2 * kCaptionLeft);
  return {kCaptionLeft, 0, std::min(text + 2 * kCaptionPadding, room), fontMetrics().height()};
}

QRect Frame::borderRect() const {
  if (isFlat()) return {};
  // The top line runs through the middle of the caption, as on the
  // platform the dialogs were designed for: the first row of controls,
  // placed from the frame's top edge, lies well below it.
  return rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
}

void Frame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect caption = captionRect();
  const QRect border = borderRect();
  if (!border.isEmpty()) {
    painter.save();
    if (!caption.isEmpty()) painter.setClipRegion(QRegion(rect()).subtracted(caption));
    qDrawShadeRect(&painter, border, palette(), true, 1, 0);
    painter.restore();
  }
  if (!caption.isEmpty()) {
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
  }
}

Control* Frame::cloneDesign(QWidget* parent) const {
  auto* copy = new Frame(parent);
  copy->setTitle(title());
  copyDesignTo(*copy);
  return copy;
}

}  // namespace kav::forms
