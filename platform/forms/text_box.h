#pragma once
// Text fields: a single-line text box and a multi-line memo with a vertical
// scroll bar. Setting the text from code raises Change once, synchronously,
// when the text differs; so does every edit of the user.

#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>
#include <string>
#include <utility>

#include "platform/forms/control.h"

namespace kav::forms {

// A text box takes what the user types or pastes whole or not at all: what
// its maximum length (0: any) leaves no room for is refused with a beep,
// unless the box's BeyondLength handler takes it (never for a drop, which
// the box then refuses); a longer text set from
// code is shown and kept whole. What the user pastes or drops passes the
// box's KeyPress handler character by character, as typed keys do: a
// character the handler cancels refuses all of it, with a beep.
class TextBox : public QLineEdit, public Control {
 public:
  explicit TextBox(QWidget* parent);

  std::string textValue() const;
  void setTextValue(const std::string& text);
  // The text as the user typed or pasted it: where the KeyPress handler let
  // another character through (the comma key entering the decimal point),
  // the one the user gave. A message that quotes an entry quotes this.
  std::string typedText() const;
  int maxLength() const { return maxLength_; }  // 0 = no limit
  void setMaxLength(int length) { maxLength_ = length > 0 ? length : 0; }
  int selStart() const;
  int selLength() const;
  std::string selText() const;
  void setSelection(int start, int length);
  void setBorderStyle(int style) override;
  void setLocked(bool on);

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // A drop the box refuses leaves its source as it was.
  void dropEvent(QDropEvent* event) override;

 private:
  class Input;
  // What the user added that the box refused, told once the event that
  // brought it has been handled.
  struct Refusal {
    std::string whole;  // the entry it would have made ("" for refused characters)
    std::string typed;  // the same with the characters the user gave (see typedText)
    int cursor = 0;
    bool beyondLength = false;
  };
  // Notes the refusal, told at the end of the event being handled, or at
  // once after it when no event of the box brought it (the context menu's
  // "Einfügen").
  void refuse(Refusal refusal);
  void tellRefusal();
  // `text`, the text before made anew by the edit under way, with the
  // characters the user gave (see typedText).
  QString typedAfter(const QString& text);

  bool settingText_ = false;
  // A key typed (its character has passed the KeyPress handler already).
  bool typing_ = false;
  // A drop is being taken.
  bool dropping_ = false;
  int maxLength_ = 0;
  // The text before the change being made, to tell what the user added.
  QString before_;
  // The text with the characters the user gave (see typedText), as long as
  // the text itself.
  QString typed_;
  std::optional<Refusal> refusal_;
  int handlingEvents_ = 0;
};

// A memo takes what the user types, pastes or drops whole or not at all:
// what its maximum length (0: any) leaves no room for is refused with a
// beep, never cut to what fits; a text set from code is shown and kept
// whole. Pasted or dropped control characters but line breaks and tabs
// become spaces. A drag of its selected text ends the press that started
// it with its drop or cancel: the memo neither scrolls nor starts another
// drag from that press.
class Memo : public QPlainTextEdit, public Control {
 public:
  explicit Memo(QWidget* parent);

  std::string textValue() const;
  void setTextValue(const std::string& text);
  int maxLength() const { return maxLength_; }
  void setMaxLength(int length) { maxLength_ = length > 0 ? length : 0; }
  void setBorderStyle(int style) override;
  void setLocked(bool on);

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  // Enter clicks the window's default button when it has one; Ctrl+Enter
  // starts a new line, before any shortcut of the window's menus takes it.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  // A drop the memo refuses leaves its source as it was.
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // Called as a drag of the selection starts, and for the clipboard.
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // The drag of the selected text that the press under way started.
  enum class Drag { None, Running, Ended };
  // The drop or cancel took the release of the press that started the drag:
  // the memo is given it, so that the press ends there, the selection kept.
  void endDraggingPress();

  // Takes back, with a beep, the user's change that made the text longer
  // than the maximum length; true when it did.
  bool refuseBeyondLength();

  bool settingText_ = false;
  int maxLength_ = 0;
  // The text before the change being made, to tell what the user added.
  QString before_;
  // A move of the pointer is being handled (a drag starts only there).
  bool moving_ = false;
  mutable Drag drag_ = Drag::None;
  // Where the press under way came, in the viewport.
  QPoint pressAt_;
};

}  // namespace kav::forms
