/*
 * Three Qt buttons that take on the forms layer's Control behaviour. Every click or change from
 * the user first passes settleInputBeforeClick, which stores or checks the field being left and
 * may refuse the action, before Click fires. Default and cancel roles are kept by the owning Form,
 * not the button. Check and option buttons block Qt's own signals while their state changes and
 * raise Click through fireClick themselves, so changes from code and from the user take the same
 * path.
 */
#include "platform/forms/buttons.h"

#include <QBitmap>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>
#include <vector>

#include "platform/forms/colors.h"
#include "platform/forms/focus_frame.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_files.h"

namespace kav::forms {

// ---- CommandButton ----

CommandButton::CommandButton(QWidget* parent) : QToolButton(parent), Control(this) {
  // Strong focus lets Tab and clicks focus the button, so Space can click it and the focus frame
  // shows.
  setFocusPolicy(Qt::StrongFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setAutoRaise(false);
  // Qt's clicked signal covers the mouse, Space and click(); the Click handler runs only when
  // settleInputBeforeClick lets the pending entry pass.
  connect(this, &QToolButton::clicked, this, [this] {
    if (settleInputBeforeClick(this)) fireClick();
  });
  // False because Qt's clicked signal already raises Click; the watcher's own mouse-release Click
  // would fire it a second time.
  watch(this, false);
}

std::string CommandButton::caption() const { return text().toStdString(); }
void CommandButton::setCaption(const std::string& text) {
  setText(QString::fromStdString(text));
  // Whether a caption exists decides if the picture stands alone or beside or under it, so the
  // layout is redone.
  arrangePicture();
}

bool CommandButton::setPicture(const std::string& path, int32_t maskColor) {
  // An empty path clears the icon and goes back to text only; this case always succeeds.
  if (path.empty()) {
    setIcon(QIcon());
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    return true;
  }
  QImage image = readPictureFile(path);
  // An unreadable file returns before the icon is touched, so the old picture stays.
  if (image.isNull()) return false;
  QPixmap pixmap = QPixmap::fromImage(image);
  // -1 means no mask; any other number, a system colour included, becomes transparent wherever the
  // pixmap has exactly that colour.
  if (maskColor != -1) pixmap.setMask(pixmap.createMaskFromColor(colorFromLong(maskColor), Qt::MaskInColor));
  setIcon(QIcon(pixmap));
  setIconSize(pixmap.size());
  arrangePicture();
  return true;
}

void CommandButton::arrangePicture() {
  if (icon().isNull()) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    return;
  }
  if (text().isEmpty()) {
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    return;
  }
  // Example: a 32-pixel picture and a 15-pixel font line need 55 pixels, so a 60-pixel-high button
  // puts the caption under the picture and a 50-pixel one beside it.
  int needed = iconSize().height() + fontMetrics().height() + 8;
  setToolButtonStyle(height() >= needed ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

void CommandButton::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  // The height decides the layout, so any resize may switch it.
  arrangePicture();
}

void CommandButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  if (!isDefault() && !hasFocus()) return;
  QPainter painter(this);
  painter.setBrush(Qt::NoBrush);
  if (isDefault()) {
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    // Adjusted by -1 so the right and bottom lines of the one-pixel frame fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // The button that has the focus (Space clicks it) wears the focus frame.
  if (hasFocus()) drawFocusFrame(painter, *this, rect());
}

bool CommandButton::hasPicture() const { return !icon().isNull(); }

void CommandButton::setDefault(bool on) {
  // The form keeps the role; a button not inside a form window ignores the call.
  if (Form* f = form()) f->setDefaultButton(this, on);
}

void CommandButton::setCancel(bool on) {
  if (Form* f = form()) f->setCancelButton(this, on);
}

bool CommandButton::isDefault() const {
  Form* f = form();
  // Asked of the form each time, so moving the role to another button needs no change here.
  return f && f->defaultButton() == this;
}

bool CommandButton::isCancel() const {
  Form* f = form();
  return f && f->cancelButton() == this;
}

void CommandButton::press() {
  // A disabled button ignores the press; otherwise click() goes through the clicked signal and so
  // through the input check.
  if (isEnabled()) click();
}

void CommandButton::keyClick() {
  // The click may close the window and the button with it.
  QPointer<CommandButton> alive = this;
  // Set for the click's duration so handlers can ask clickingByKey(); reset only if the button
  // survived the click.
  clickingByKey_ = true;
  press();
  if (alive) clickingByKey_ = false;
}

Control* CommandButton::cloneDesign(QWidget* parent) const {
  auto* copy = new CommandButton(parent);
  copy->setText(text());
  copy->setIcon(icon());
  copy->setIconSize(iconSize());
  copy->setToolButtonStyle(toolButtonStyle());
  copyDesignTo(*copy);
  return copy;
}

// ---- CheckBox ----

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), Control(this) {
  // Tristate lets code set 2 (grayed); the user never reaches it, since nextCheckState only
  // toggles.
  setTristate(true);
  setFocusPolicy(Qt::StrongFocus);
  watch(this, false);
}

std::string CheckBox::caption() const { return text().toStdString(); }
void CheckBox::setCaption(const std::string& text) { setText(QString::fromStdString(text)); }

int CheckBox::value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

bool CheckBox::setValue(int value) {
  if (value < 0 || value > 2) return false;
  // An unchanged value raises no Click.
  if (value == this->value()) return true;
  {
    // Qt's own signals are blocked during the change; Click is raised below instead.
    QSignalBlocker blocker(this);
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  fireClick();
  return true;
}

void CheckBox::nextCheckState() {
  // The user's click or Space: the field being left stores its entry first.
  if (!settleInputBeforeClick(this)) return;
  // Unchecked becomes checked; checked or grayed becomes unchecked.
  setValue(value() == 0 ? 1 : 0);
}

void CheckBox::setGraphical(bool on) {
  graphical_ = on;
  update();
}

Qt::ToolButtonStyle CheckBox::pictureLayout() const {
  if (icon().isNull()) return Qt::ToolButtonTextOnly;
  if (text().isEmpty()) return Qt::ToolButtonIconOnly;
  int needed = iconSize().height() + fontMetrics().height() + 8;
  return height() >= needed ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon;
}

void CheckBox::paintEvent(QPaintEvent* event) {
  if (!graphical_) return QCheckBox::paintEvent(event);
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  option.initFrom(this);
  option.text = text();
  option.icon = icon();
  option.iconSize = iconSize();
  option.toolButtonStyle = pictureLayout();
  option.subControls = QStyle::SC_ToolButton;
  // Any nonzero value, grayed included, or a held press draws sunken.
  option.state |= value() != 0 || isDown() ? QStyle::State_On | QStyle::State_Sunken : QStyle::State_Raised;
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

bool CheckBox::hitButton(const QPoint& pos) const {
  // A graphical box takes clicks anywhere in its rectangle, not only on the indicator and label.
  return graphical_ ? rect().contains(pos) : QCheckBox::hitButton(pos);
}

Control* CheckBox::cloneDesign(QWidget* parent) const {
  auto* copy = new CheckBox(parent);
  copy->setText(text());
  copy->setCheckState(checkState());
  copy->setIcon(icon());
  copy->setIconSize(iconSize());
  copy->setGraphical(graphical_);
  copyDesignTo(*copy);
  return copy;
}

// ---- OptionButton ----

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent), Control(this) {
  // Qt's auto-exclusion is off: setValue clears the siblings itself, which also lets a button be
  // cleared.
  setAutoExclusive(false);
  setFocusPolicy(Qt::StrongFocus);
  watch(this, false);
}

std::string OptionButton::caption() const { return text().toStdString(); }
void OptionButton::setCaption(const std::string& text) { setText(QString::fromStdString(text)); }

void OptionButton::setValue(bool chosen) {
  if (chosen == isChecked()) return;
  {
    QSignalBlocker blocker(this);
    setChecked(chosen);
  }
  // Clearing touches no sibling and raises no Click.
  if (!chosen) return;
  if (QWidget* container = parentWidget()) {
    // Only direct children of the same parent form the group; siblings are cleared silently, so
    // only this button raises Click.
    for (auto* sibling : container->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly)) {
      if (sibling != this && sibling->isChecked()) {
        QSignalBlocker blocker(sibling);
        sibling->setChecked(false);
      }
    }
  }
  fireClick();
}

void OptionButton::nextCheckState() {
  if (!settleInputBeforeClick(this)) return;
  setValue(true);
}

bool OptionButton::otherChosen() const {
  QWidget* container = parentWidget();
  if (!container) return false;
  for (auto* sibling : container->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly)) {
    // A hidden sibling does not count even when chosen.
    if (sibling != this && sibling->isChecked() && !sibling->isHidden()) return true;
  }
  return false;
}

// The arrow keys choose the next or the previous option button of the
// container, from top to bottom and round, as in a dialog.
void OptionButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 0;
  QWidget* container = parentWidget();
  // Keypad arrows still count; any other modifier, or a key that is no arrow, goes to Qt.
  if (step == 0 || (event->modifiers() & ~Qt::KeypadModifier) || !container) {
    QRadioButton::keyPressEvent(event);
    return;
  }
  std::vector<OptionButton*> group;
  for (auto* option : container->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly)) {
    // This button is kept even when hidden or disabled so find locates it; others only when
    // visible and enabled.
    if (option == this || (option->isVisible() && option->isEnabled())) group.push_back(option);
  }
  std::sort(group.begin(), group.end(), [](OptionButton* a, OptionButton* b) {
    // Ordered by top, then by left.
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  const auto here = std::find(group.begin(), group.end(), this) - group.begin();
  const auto n = static_cast<std::ptrdiff_t>(group.size());
  // The modulo wraps: with 3 buttons and this one first, Up gives (0 - 1 + 3) % 3 = 2, the last.
  // The QPointer notices if settling the input deletes the target.
  QPointer<OptionButton> next = group[static_cast<size_t>((here + step + n) % n)];
  // A lone button has nowhere to move.
  if (next == this) return;
  // The choice acts: what was typed before is stored first.
  if (!settleInputBeforeClick(this) || !next) return;
  // The focus moves before the choice, so the chosen button has it when Click runs.
  next->setFocus(Qt::TabFocusReason);
  next->setValue(true);
}

Control* OptionButton::cloneDesign(QWidget* parent) const {
  // Only the caption and the shared design are copied, not the chosen state.
  auto* copy = new OptionButton(parent);
  copy->setText(text());
  copyDesignTo(*copy);
  return copy;
}

}  // namespace kav::forms
