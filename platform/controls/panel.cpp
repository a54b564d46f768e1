/*
 * A QFrame that paints a word-wrapped caption inside its frame, maps the border and bevel settings
 * onto Qt frame styles, and places children by converting twips to pixels.
 */
#include "platform/controls/panel.h"

#include <QPainter>

#include "platform/forms/units.h"

namespace kav::controls {

Panel::Panel(QWidget* parent) : QFrame(parent) {
  // Without auto-fill the Window colour set by setBackColor would not be painted.
  setAutoFillBackground(true);
  applyFrame();
}

void Panel::setCaption(std::string_view caption) {
  caption_ = QString::fromUtf8(caption.data(), static_cast<int>(caption.size()));
  update();
}

bool Panel::setAlignment(int alignment) {
  // Nine values: three horizontal positions times three vertical ones.
  if (alignment < 0 || alignment > 8) return false;
  alignment_ = alignment;
  update();
  return true;
}

Qt::Alignment Panel::captionAlignment() const {
  static const Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  static const Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  // The value's third picks the horizontal part and its remainder the vertical: the default 7
  // gives 7 / 3 = 2, centre, and 7 % 3 = 1, middle.
  return kHorizontal[alignment_ / 3] | kVertical[alignment_ % 3];
}

void Panel::setBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

void Panel::setBorderStyle(int style) {
  border_ = style;
  applyFrame();
}

void Panel::setBevelOuter(int bevel) {
  bevel_ = bevel;
  applyFrame();
}

void Panel::applyFrame() {
  const Shadow shadow = bevel_ == 1 ? Sunken : bevel_ == 2 ? Raised : Plain;
  // A border draws a box, which takes the bevel's shadow; without a border, only bevel 1 or 2
  // draws a panel, and anything else no frame.
  if (border_ != 0) setFrameStyle(Box | shadow);
  else if (bevel_ == 1 || bevel_ == 2) setFrameStyle(QFrame::Panel | shadow);
  else setFrameStyle(NoFrame);
  setLineWidth(1);
}

void Panel::placeChild(QWidget* child, int left, int top, int width, int height) {
  if (!child) return;
  // A widget from elsewhere is moved under the panel before it is placed.
  if (child->parentWidget() != this) child->setParent(this);
  child->setGeometry(forms::twipsToPixels(left), forms::twipsToPixels(top), forms::twipsToPixels(width),
                     forms::twipsToPixels(height));
}

QRect Panel::childRectTwips(const QWidget* child) const {
  if (!child) return {};
  QRect g = child->geometry();
  return QRect(forms::pixelsToTwips(g.x()), forms::pixelsToTwips(g.y()), forms::pixelsToTwips(g.width()),
               forms::pixelsToTwips(g.height()));
}

void Panel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  // A caption longer than the panel is wide goes on over further lines.
  painter.drawText(contentsRect().adjusted(2, 1, -2, -1), static_cast<int>(captionAlignment()) | Qt::TextWordWrap,
                   caption_);
}

}  // namespace kav::controls
