#include "platform/forms/text_box.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

#include "platform/forms/form.h"
#include "platform/forms/single_line.h"
#include "platform/ui/host_ui.h"

namespace kav::forms {

// What a text box takes of an edit: control characters become spaces; what
// the user pastes passes the KeyPress handler; what the maximum length
// leaves no room for is refused whole.
class TextBox::Input : public QValidator {
 public:
  explicit Input(TextBox* box) : QValidator(box), box_(box) {}

  State validate(QString& text, int& position) const override {
    replaceControlCharacters(text);
    if (box_->settingText_) return Acceptable;
    const Edited edited = editedPart(box_->before_, text);
    if (edited.added == 0) return Acceptable;
    if (!box_->typing_ && !box_->passKeyPress(text, edited.start, edited.added)) {
      box_->refuse(Refusal{});
      return Invalid;
    }
    const int limit = box_->maxLength_;
    const qsizetype room = std::max<qsizetype>(0, limit - (text.size() - edited.added));
    if (limit == 0 || edited.added <= room) return Acceptable;
    // The entry as the user gave it, should the box show it whole. A drop
    // that does not fit is refused, which leaves its source as it was.
    box_->refuse(Refusal{text.toStdString(), box_->typedAfter(text).toStdString(), position, !box_->dropping_});
    return Invalid;
  }

 private:
  TextBox* box_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), Control(this) {
  setFocusPolicy(Qt::StrongFocus);
  setValidator(new Input(this));
  setBorderStyle(1);
  connect(this, &QLineEdit::textChanged, this, [this] {
    // A key that the length left no room for changed nothing.
    const bool changed = text() != before_;
    const QString typed = typedAfter(text());
    typed_ = settingText_ ? text() : typed;
    before_ = text();
    if (!settingText_ && changed) fireChange();
  });
  watch(this, false);
}

bool TextBox::event(QEvent* event) {
  ++handlingEvents_;
  const bool handled = QLineEdit::event(event);
  --handlingEvents_;
  if (handlingEvents_ == 0) tellRefusal();
  return handled;
}

void TextBox::dropEvent(QDropEvent* event) {
  const QString before = text();
  const QScopedValueRollback<bool> dropping(dropping_, true);
  QLineEdit::dropEvent(event);
  answerDrop(*event, text() != before);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  typing_ = !event->text().isEmpty() && !event->matches(QKeySequence::Paste);
  QLineEdit::keyPressEvent(event);
  typing_ = false;
}

// The refusal is told once what brought the text has been dealt with: the
// handler may show a message or change the text.
void TextBox::refuse(Refusal refusal) {
  const bool queued = refusal_.has_value();
  refusal_ = std::move(refusal);
  if (handlingEvents_ == 0 && !queued) QTimer::singleShot(0, this, [this] { tellRefusal(); });
}

void TextBox::tellRefusal() {
  if (!refusal_) return;
  const Refusal refusal = *std::exchange(refusal_, std::nullopt);
  if (refusal.beyondLength && events().beyondLength && canFire()) {
    auto handler = events().beyondLength;
    if (handler(refusal.whole, refusal.cursor)) {
      // Shown whole, the entry keeps the characters the user gave.
      if (text().toStdString() == refusal.whole) typed_ = QString::fromStdString(refusal.typed);
      return;
    }
  }
  ui::hostUi().beep();
}

QString TextBox::typedAfter(const QString& text) {
  const Edited edited = editedPart(before_, text);
  QString added = text.mid(edited.start, edited.added);
  // A key the KeyPress handler replaced counts as the user typed it.
  if (const QString original = takeReplacedOriginal(); original.size() == added.size()) added = original;
  const QString& typed = typed_.size() == before_.size() ? typed_ : before_;
  return typed.left(edited.start) + added + typed.mid(edited.start + edited.removed);
}

std::string TextBox::textValue() const { return text().toStdString(); }

std::string TextBox::typedText() const { return (typed_.size() == text().size() ? typed_ : text()).toStdString(); }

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
  copy->maxLength_ = maxLength_;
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
    if (settingText_) return;
    if (refuseBeyondLength()) return;
    before_ = toPlainText();
    fireChange();
  });
  watch(this, false);
}

bool Memo::refuseBeyondLength() {
  const QString text = toPlainText();
  // A longer text set from code stays: only what makes the text longer than
  // the length and than it was is refused.
  if (maxLength_ == 0 || text.size() <= maxLength_ || text.size() <= before_.size()) return false;
  const Edited edited = editedPart(before_, text);
  QTextCursor back(document());
  back.setPosition(edited.start);
  back.setPosition(edited.start + edited.added, QTextCursor::KeepAnchor);
  settingText_ = true;
  back.insertText(before_.mid(edited.start, edited.removed));
  settingText_ = false;
  setTextCursor(back);
  ui::hostUi().beep();
  return true;
}

void Memo::dropEvent(QDropEvent* event) {
  const QString before = toPlainText();
  QPlainTextEdit::dropEvent(event);
  answerDrop(*event, toPlainText() != before);
}

void Memo::mousePressEvent(QMouseEvent* event) {
  drag_ = Drag::None;
  pressAt_ = event->position().toPoint();
  QPlainTextEdit::mousePressEvent(event);
}

// The text's drag follows the pointer in a loop of its own, in which the
// memo's auto-scroll still moves it; once the drag has ended, the memo would
// take that scroll's moves with the button it believes held for a new drag,
// again and again, each one holding the pointer. Neither reaches the memo,
// nor any move until the next press: the press ended with its drag.
void Memo::mouseMoveEvent(QMouseEvent* event) {
  if (drag_ != Drag::None) return;
  const QPointer<Memo> alive(this);
  moving_ = true;
  QPlainTextEdit::mouseMoveEvent(event);
  if (!alive) return;
  moving_ = false;
  if (drag_ != Drag::Running) return;
  drag_ = Drag::Ended;
  // Once what handles this move (the auto-scroll among them) has returned.
  QTimer::singleShot(0, this, [this] { endDraggingPress(); });
}

QMimeData* Memo::createMimeDataFromSelection() const {
  if (moving_) drag_ = Drag::Running;
  return QPlainTextEdit::createMimeDataFromSelection();
}

void Memo::endDraggingPress() {
  if (drag_ != Drag::Ended) return;  // a new press came first
  const QTextCursor kept = textCursor();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pressAt_), QPointF(viewport()->mapToGlobal(pressAt_)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QPlainTextEdit::mouseReleaseEvent(&release);
  setTextCursor(kept);
}

void Memo::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (QChar& c : text) {
    if (c == QLatin1Char('\r')) c = QLatin1Char('\n');
    else if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\t')) c = QLatin1Char(' ');
  }
  insertPlainText(text);
}

std::string Memo::textValue() const { return toPlainText().toStdString(); }

void Memo::setTextValue(const std::string& value) {
  QString text = QString::fromStdString(value);
  if (text == toPlainText()) return;
  settingText_ = true;
  setPlainText(text);
  settingText_ = false;
  before_ = toPlainText();
  fireChange();
}

void Memo::setBorderStyle(int style) {
  Control::setBorderStyle(style);
  setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

void Memo::setLocked(bool on) { setReadOnly(on); }

bool Memo::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & Qt::ControlModifier) && !isReadOnly()) {
      event->accept();
      return true;
    }
  }
  return QPlainTextEdit::event(event);
}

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
  copy->before_ = copy->toPlainText();
  copy->setReadOnly(isReadOnly());
  copy->maxLength_ = maxLength_;
  copyDesignTo(*copy);
  return copy;
}

}  // namespace kav::forms
