#include "platform/forms/lists.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QSignalBlocker>

#include <utility>

#include "platform/forms/single_line.h"
#include "platform/ui/host_ui.h"

namespace kav::forms {
namespace {

// A key that steps to another entry of a list: the arrows and the page keys,
// Home and End with `homeAndEnd`.
bool stepsToAnotherEntry(const QKeyEvent& event, bool homeAndEnd) {
  switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    case Qt::Key_Home:
    case Qt::Key_End: return homeAndEnd;
    default: return false;
  }
}

}  // namespace

// ---- ComboBox ----

// The edit part of a combo box: it knows whether the change it is making
// comes from a key typed (whose character has passed the box's KeyPress
// handler already) or from a paste or a drop.
class ComboBox::Edit : public QLineEdit {
 public:
  explicit Edit(QWidget* parent) : QLineEdit(parent) {}
  bool typing() const { return typing_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    typing_ = !event->text().isEmpty() && !event->matches(QKeySequence::Paste);
    QLineEdit::keyPressEvent(event);
    typing_ = false;
  }
  // A drop the box refuses leaves its source as it was.
  void dropEvent(QDropEvent* event) override {
    const QString before = text();
    QLineEdit::dropEvent(event);
    answerDrop(*event, text() != before);
  }

 private:
  bool typing_ = false;
};

ComboBox::ComboBox(QWidget* parent, ComboStyle style) : QComboBox(parent), Control(this), style_(style) {
  setEditable(style == ComboStyle::DropDownCombo);
  setInsertPolicy(QComboBox::NoInsert);
  setFocusPolicy(Qt::StrongFocus);
  setMaxVisibleItems(12);
  // Reset without selecting the first entry that is added.
  setCurrentIndex(-1);
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { picked(); });
  if (style == ComboStyle::DropDownCombo) {
    auto* edit = new Edit(this);
    setLineEdit(edit);
    edit->setCompleter(nullptr);
    replaceControlCharactersIn(*edit);
    // The text the edit shows: a change taken back or replaced while the
    // edit tells of it is told with the text it had made.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
      if (edit->text() != editText_) editedFrom_ = std::exchange(editText_, edit->text());
    });
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
      if (takeEdit(*edit)) fireChange();
    });
    watch(edit, false);
  }
  watch(this, false);
}

bool ComboBox::takeEdit(Edit& edit) {
  if (edit.typing()) return true;
  QString text = edit.text();
  // The edit tells of itself before or after it tells of the new text.
  const QString before = editText_ == text ? editedFrom_ : editText_;
  const Edited edited = editedPart(before, text);
  if (edited.added == 0) return true;
  if (passKeyPress(text, edited.start, edited.added)) {
    if (text != edit.text()) {
      const int cursor = edit.cursorPosition();
      edit.setText(text);
      edit.setCursorPosition(cursor);
    }
    return true;
  }
  edit.setText(before);
  edit.setCursorPosition(edited.start + edited.removed);
  ui::hostUi().beep();
  return false;
}

bool ComboBox::settleBeforePick() {
  shownIndex_ = currentIndex();
  shownText_ = lineEdit() ? lineEdit()->text() : QString();
  QPointer<ComboBox> alive = this;
  return settleInputBeforeClick(this) && alive;
}

void ComboBox::picked() {
  const int index = currentIndex();
  const QString text = currentText();
  QPointer<ComboBox> alive = this;
  if (!settleInputBeforeClick(this)) {
    if (alive) showBeforePick();
    return;
  }
  if (!alive) return;
  // What the settle stored elsewhere refreshed the box to what its element
  // holds: the pick still stands, if the list still offers it.
  if (currentIndex() != index || currentText() != text) {
    const int again = index >= 0 && index < count() && itemText(index) == text ? index : findText(text, Qt::MatchExactly);
    if (again < 0) return;
    settingIndex_ = true;
    setCurrentIndex(again);
    if (lineEdit()) lineEdit()->setText(text);
    settingIndex_ = false;
  }
  fireClick();
}

void ComboBox::showBeforePick() {
  settingIndex_ = true;
  setCurrentIndex(shownIndex_ < count() ? shownIndex_ : -1);
  if (lineEdit()) lineEdit()->setText(shownText_);
  settingIndex_ = false;
}

// A step of the wheel picks as a click does: the box takes the focus first
// (the field left stores its entry, or refuses it and keeps the focus), so
// that the entry picked is stored as one picked after a click is.
void ComboBox::wheelEvent(QWheelEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  if (focus != this && !isAncestorOf(focus)) setFocus(Qt::MouseFocusReason);
  if (!settleBeforePick()) {
    event->accept();
    return;
  }
  QComboBox::wheelEvent(event);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  // Home and End move in the edit part.
  if (stepsToAnotherEntry(*event, false) && !settleBeforePick()) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void ComboBox::showPopup() {
  if (settleBeforePick()) QComboBox::showPopup();
}

void ComboBox::addItem(const std::string& text) {
  settingIndex_ = true;
  QString keep = lineEdit() ? lineEdit()->text() : QString();
  int index = currentIndex();
  QComboBox::addItem(QString::fromStdString(text));
  if (currentIndex() != index) setCurrentIndex(index);
  if (lineEdit() && lineEdit()->text() != keep) lineEdit()->setText(keep);
  settingIndex_ = false;
}

void ComboBox::clearItems() {
  settingIndex_ = true;
  clear();
  if (lineEdit()) lineEdit()->clear();
  settingIndex_ = false;
}

bool ComboBox::removeItem(int index) {
  if (index < 0 || index >= count()) return false;
  settingIndex_ = true;
  QComboBox::removeItem(index);
  settingIndex_ = false;
  return true;
}

int ComboBox::listCount() const { return count(); }

std::string ComboBox::list(int index) const {
  return index >= 0 && index < count() ? itemText(index).toStdString() : std::string();
}

int ComboBox::listIndex() const {
  // Typing over the chosen entry leaves no entry chosen.
  int index = currentIndex();
  if (index >= 0 && lineEdit() && lineEdit()->text() != itemText(index)) return -1;
  return index;
}

bool ComboBox::setListIndex(int index) {
  if (index < -1 || index >= count()) return false;
  if (index == listIndex()) return true;
  settingIndex_ = true;
  setCurrentIndex(index);
  if (lineEdit()) lineEdit()->setText(index == -1 ? QString() : itemText(index));
  settingIndex_ = false;
  fireClick();
  return true;
}

std::string ComboBox::textValue() const { return currentText().toStdString(); }

bool ComboBox::setTextValue(const std::string& value) {
  QString text = QString::fromStdString(value);
  if (style_ == ComboStyle::DropDownList) {
    int index = findText(text, Qt::MatchFixedString);
    if (index < 0) return false;
    return setListIndex(index);
  }
  if (text == lineEdit()->text()) return true;
  lineEdit()->setText(text);
  // A box that the user is not typing in shows the start of a long text.
  if (!lineEdit()->hasFocus()) lineEdit()->setCursorPosition(0);
  fireChange();
  return true;
}

int ComboBox::selStart() const {
  QLineEdit* e = lineEdit();
  if (!e) return 0;
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int ComboBox::selLength() const {
  QLineEdit* e = lineEdit();
  return e && e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
}

void ComboBox::setSelection(int start, int length) {
  QLineEdit* e = lineEdit();
  if (!e) return;
  int size = static_cast<int>(e->text().size());
  start = std::clamp(start, 0, size);
  length = std::clamp(length, 0, size - start);
  e->setSelection(start, length);
}

void ComboBox::applyGeometry(int x, int y, int w, int h) {
  // A combo box keeps the height its font gives it.
  QWidget::setGeometry(x, y, w, sizeHint().height());
}

Control* ComboBox::cloneDesign(QWidget* parent) const {
  auto* copy = new ComboBox(parent, style_);
  if (copy->lineEdit() && lineEdit()) copy->lineEdit()->setText(lineEdit()->text());
  copyDesignTo(*copy);
  return copy;
}

// ---- ListBox ----

ListBox::ListBox(QWidget* parent) : QListWidget(parent), Control(this) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFocusPolicy(Qt::StrongFocus);
  setBorderStyle(1);
  // An entry chosen with the keys: what was typed before is stored first
  // (a click has had it stored when the button went down); refused there,
  // the list shows the entry it showed.
  connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem*, QListWidgetItem* before) {
    if (settingIndex_) return;
    QPointer<ListBox> alive = this;
    if (pressing_ || settleInputBeforeClick(this)) {
      if (alive) fireClick();
      return;
    }
    if (!alive) return;
    settingIndex_ = true;
    setCurrentRow(before ? row(before) : -1);
    if (!before) clearSelection();
    settingIndex_ = false;
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { fire(events().dblClick); });
  watch(this, false);
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  QPointer<ListBox> alive = this;
  if (event->button() == Qt::LeftButton && (!settleInputBeforeClick(this) || !alive)) return;
  pressing_ = true;
  QListWidget::mousePressEvent(event);
  if (alive) pressing_ = false;
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  QPointer<ListBox> alive = this;
  if (stepsToAnotherEntry(*event, true) && (!settleInputBeforeClick(this) || !alive)) {
    if (alive) event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void ListBox::addItem(const std::string& text) {
  settingIndex_ = true;
  QListWidget::addItem(QString::fromStdString(text));
  settingIndex_ = false;
}

void ListBox::clearItems() {
  settingIndex_ = true;
  clear();
  settingIndex_ = false;
}

bool ListBox::removeItem(int index) {
  if (index < 0 || index >= count()) return false;
  settingIndex_ = true;
  delete takeItem(index);
  settingIndex_ = false;
  return true;
}

int ListBox::listCount() const { return count(); }

std::string ListBox::list(int index) const {
  return index >= 0 && index < count() ? item(index)->text().toStdString() : std::string();
}

int ListBox::listIndex() const { return currentRow(); }

bool ListBox::setListIndex(int index) {
  if (index < -1 || index >= count()) return false;
  if (index == currentRow()) return true;
  settingIndex_ = true;
  setCurrentRow(index);
  if (index == -1) clearSelection();
  settingIndex_ = false;
  fireClick();
  return true;
}

std::string ListBox::textValue() const { return list(currentRow()); }

void ListBox::setSorted(bool on) {
  setSortingEnabled(on);
  if (on) sortItems();
}

void ListBox::setBorderStyle(int style) {
  Control::setBorderStyle(style);
  setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

Control* ListBox::cloneDesign(QWidget* parent) const {
  auto* copy = new ListBox(parent);
  copy->setSortingEnabled(isSortingEnabled());
  copyDesignTo(*copy);
  return copy;
}

// ---- FileListBox ----

FileListBox::FileListBox(QWidget* parent) : ListBox(parent) {}

void FileListBox::setPath(const std::string& folder) {
  path_ = folder;
  refresh();
}

void FileListBox::setPattern(const std::string& pattern) {
  pattern_ = pattern;
  refresh();
}

void FileListBox::refresh() {
  settingIndex_ = true;
  clear();
  if (!path_.empty()) {
    QDir dir(QString::fromStdString(path_));
    QStringList filters = QString::fromStdString(pattern_).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& f : filters) f = f.trimmed();
    if (filters.isEmpty()) filters << QStringLiteral("*");
    dir.setNameFilters(filters);
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QListWidget::addItems(dir.entryList());
  }
  settingIndex_ = false;
}

Control* FileListBox::cloneDesign(QWidget* parent) const {
  auto* copy = new FileListBox(parent);
  copy->pattern_ = pattern_;
  copyDesignTo(*copy);
  return copy;
}

}  // namespace kav::forms
