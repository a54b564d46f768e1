#include "platform/forms/text_box.h"

#include <QKeyEvent>

#include "platform/forms/form.h"

namespace kav::forms {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), Control(this) {
  setFocusPolicy(Qt::StrongFocus);
  setBorderStyle(1);
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!settingText_) fireChange();
  });
  watch(this, false);
}

std::string TextBox::textValue() const { return text().toStdString(); }

void TextBox::setTextValue(const std::string& value) {
  QString text = QString::fromStdString(value);
  if (text == QLineEdit::text()) return;
  settingText_ = true;
  setText(text);
  // A field that the user is not typing in shows the start of a long text.
  if (!hasFocus()) setCursorPosition(0);
  settingText_ = false;
  fireChange();
}

int TextBox::maxLength() const { return QLineEdit::maxLength() >= 32767 ? 0 : QLineEdit::maxLength(); }

void TextBox::setMaxLength(int length) { QLineEdit::setMaxLength(length <= 0 ? 32767 : length); }

int TextBox::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int TextBox::selLength() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }
std::string TextBox::selText() const { return selectedText().toStdString(); }

void TextBox::setSelection(int start, int length) {
  int size = static_cast<int>(text().size());
  start = std::clamp(start, 0, size);
  length = std::clamp(length, 0, size - start);
  if (length == 0) setCursorPosition(start);
  else QLineEdit::setSelection(start, length);
}

void TextBox::setBorderStyle(int style) {
  Control::setBorderStyle(style);
  setFrame(style != 0);
}

void TextBox::setLocked(bool on) { setReadOnly(on); }

Control* TextBox::cloneDesign(QWidget* parent) const {
  auto* copy = new TextBox(parent);
  copy->settingText_ = true;
  copy->setText(text());
  copy->settingText_ = false;
  copy->QLineEdit::setMaxLength(QLineEdit::maxLength());
  copy->QLineEdit::setAlignment(alignment());
  copy->setReadOnly(isReadOnly());
  copyDesignTo(*copy);
  return copy;
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent), Control(this) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  setFocusPolicy(Qt::StrongFocus);
  setBorderStyle(1);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!settingText_) fireChange();
  });
  watch(this, false);
}

std::string Memo::textValue() const { return toPlainText().toStdString(); }

void Memo::setTextValue(const std::string& value) {
  QString text = QString::fromStdString(value);
  if (text == toPlainText()) return;
  settingText_ = true;
  setPlainText(text);
  settingText_ = false;
  fireChange();
}

void Memo::setBorderStyle(int style) {
  Control::setBorderStyle(style);
  setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

void Memo::setLocked(bool on) { setReadOnly(on); }

void Memo::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier) {
    if (Form* f = form(); f && f->keyButton(true)) {
      event->ignore();  // the window clicks its default button
      return;
    }
  }
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    insertPlainText(QStringLiteral("\n"));
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

Control* Memo::cloneDesign(QWidget* parent) const {
  auto* copy = new Memo(parent);
  copy->settingText_ = true;
  copy->setPlainText(toPlainText());
  copy->settingText_ = false;
  copy->setReadOnly(isReadOnly());
  copyDesignTo(*copy);
  return copy;
}

}  // namespace kav::forms
