#include "platform/forms/frame.h"

namespace kav::forms {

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
  setStyleSheet(style == 0 ? QStringLiteral("QGroupBox { border: none; }") : QString());
}

Control* Frame::cloneDesign(QWidget* parent) const {
  auto* copy = new Frame(parent);
  copy->setTitle(title());
  copyDesignTo(*copy);
  return copy;
}

}  // namespace kav::forms
