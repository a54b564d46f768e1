/*
 * Builds a label on QLabel: plain text that wraps, anchored at the top left, never focused and
 * left out of the tab order, with the background not filled unless setTransparent(false) is
 * called.
 */
#include "platform/forms/label.h"

namespace kav::forms {

Label::Label(QWidget* parent) : QLabel(parent), Control(this) {
  // Plain text, so markup characters in a caption are shown as typed.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  setTabStop(false);
  setAutoFillBackground(false);
  watch(this, true);
}

std::string Label::caption() const { return text().toStdString(); }
void Label::setCaption(const std::string& text) { setText(QString::fromStdString(text)); }

void Label::setBorderStyle(int style) {
  Control::setBorderStyle(style);
  setFrameStyle(style ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void Label::setBackColor(int32_t color) { Control::setBackColor(color); }

void Label::setTransparent(bool on) { setAutoFillBackground(!on); }

void Label::setAlignment(int alignment) {
  // Any value other than 1 or 2 gives left; the text always stays at the top.
  Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  QLabel::setAlignment(h | Qt::AlignTop);
}

Control* Label::cloneDesign(QWidget* parent) const {
  auto* copy = new Label(parent);
  copy->setText(text());
  // The Qt alignment is copied directly, so the copy needs no pass through the 0/1/2 mapping.
  copy->QLabel::setAlignment(alignment());
  copy->setAutoFillBackground(autoFillBackground());
  copyDesignTo(*copy);
  return copy;
}

}  // namespace kav::forms
