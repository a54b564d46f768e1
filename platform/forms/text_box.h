#pragma once
// Text fields: a single-line text box and a multi-line memo with a vertical
// scroll bar. Setting the text from code raises Change once, synchronously,
// when the text differs; so does every edit of the user.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/forms/control.h"

namespace kav::forms {

class TextBox : public QLineEdit, public Control {
 public:
  explicit TextBox(QWidget* parent);

  std::string textValue() const;
  void setTextValue(const std::string& text);
  int maxLength() const;  // 0 = no limit
  void setMaxLength(int length);
  int selStart() const;
  int selLength() const;
  std::string selText() const;
  void setSelection(int start, int length);
  void setBorderStyle(int style) override;
  void setLocked(bool on);

  Control* cloneDesign(QWidget* parent) const override;

 private:
  bool settingText_ = false;
};

class Memo : public QPlainTextEdit, public Control {
 public:
  explicit Memo(QWidget* parent);

  std::string textValue() const;
  void setTextValue(const std::string& text);
  void setBorderStyle(int style) override;
  void setLocked(bool on);

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  // Enter clicks the window's default button when it has one (Ctrl+Enter
  // then starts a new line).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool settingText_ = false;
};

}  // namespace kav::forms
