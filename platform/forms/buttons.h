#pragma once
// Command button (caption and a picture above it, the picture's mask colour
// drawn transparent; default = Enter, cancel = Esc), check box (0 unchecked,
// 1 checked, 2 grayed; graphical: drawn as a button that stays pressed while
// checked, its picture above or beside the caption) and option button (choosing one clears the other
// option buttons of the same container). Setting a check box's value or
// choosing an option button from code raises Click when the state changes.

#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

#include "platform/forms/control.h"

namespace kav::forms {

class CommandButton : public QToolButton, public Control {
 public:
  explicit CommandButton(QWidget* parent);

  std::string caption() const;
  void setCaption(const std::string& text);
  // Loads the picture; `maskColor` (a stored colour number, -1 for none) is
  // drawn transparent. An empty path removes the picture. False, with the
  // picture unchanged, when the file holds no picture.
  bool setPicture(const std::string& path, int32_t maskColor = -1);
  bool hasPicture() const;
  // Default and cancel roles; a window has at most one of each.
  void setDefault(bool on);
  void setCancel(bool on);
  bool isDefault() const;
  bool isCancel() const;
  // Clicks the button as the user would.
  void press();
  // Whether the click being handled came from a key of the window (Enter,
  // Escape): such a click leaves the focus where it is.
  bool clickingByKey() const { return clickingByKey_; }

  void keyClick() override;
  bool clicksOnEnter() const override { return true; }
  Control* cloneDesign(QWidget* parent) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The window's default button wears a dark frame: Enter clicks it; the
  // focused button a frame in the highlight colour.
  void paintEvent(QPaintEvent* event) override;

 private:
  // The picture stands above the caption when the button is tall enough for
  // both, else beside it, so the caption is never covered.
  void arrangePicture();

  bool clickingByKey_ = false;
};

class CheckBox : public QCheckBox, public Control {
 public:
  explicit CheckBox(QWidget* parent);

  std::string caption() const;
  void setCaption(const std::string& text);
  int value() const;
  bool setValue(int value);  // false for a value outside 0..2 (kept)
  void setGraphical(bool on);
  bool graphical() const { return graphical_; }
  // How a graphical check box places its caption beside its picture.
  Qt::ToolButtonStyle pictureLayout() const;

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  void nextCheckState() override;
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  bool graphical_ = false;
};

class OptionButton : public QRadioButton, public Control {
 public:
  explicit OptionButton(QWidget* parent);

  std::string caption() const;
  void setCaption(const std::string& text);
  bool value() const { return isChecked(); }
  // Choosing clears the other option buttons of the container; clearing
  // changes no other.
  void setValue(bool chosen);

  Control* cloneDesign(QWidget* parent) const override;
  // Whether another option button of the same container is chosen.
  bool otherChosen() const;

 protected:
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kav::forms
