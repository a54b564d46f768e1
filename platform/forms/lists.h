#pragma once
// Lists: a combo box (a drop-down combo with an edit part, or a drop-down
// list without one), a list box and a file list box. Setting the list index
// from code raises Click when it changes; setting a combo's text from code
// raises Change once when it changes. List index -1 means no entry.

#include <QComboBox>
#include <QListWidget>

#include "platform/forms/control.h"

namespace kav::forms {

enum class ComboStyle { DropDownCombo = 0, DropDownList = 2 };

// The edit part of a combo box takes what the user pastes or drops as the
// text box does: each character passes the box's KeyPress handler as a
// typed key does (it may replace it), and a character the handler cancels
// refuses all of it, with a beep.
class ComboBox : public QComboBox, public Control {
 public:
  ComboBox(QWidget* parent, ComboStyle style);

  ComboStyle comboStyle() const { return style_; }
  void addItem(const std::string& text);
  void clearItems();
  bool removeItem(int index);
  int listCount() const;
  std::string list(int index) const;  // "" outside the list
  int listIndex() const;
  bool setListIndex(int index);  // false (unchanged) below -1 or beyond the list
  // The edit part's text (the selected entry's for a drop-down list).
  std::string textValue() const;
  // Drop-down list: selects the entry of that text; false when none has it.
  bool setTextValue(const std::string& text);
  int selStart() const;
  int selLength() const;
  void setSelection(int start, int length);

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  void applyGeometry(int x, int y, int w, int h) override;
  // A wheel step (which gives the box the focus, as a click does), a key
  // that steps through the entries and the opening of the list are picks:
  // the entry typed elsewhere is stored first, and a refused one leaves the
  // box as it is.
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showPopup() override;

 private:
  // Before a pick changes the box: the entry typed elsewhere is settled
  // (see settleInputBeforeClick), and what the box shows is noted to be
  // shown again should the pick be refused. False when the pick must not
  // be made (or the box went away).
  bool settleBeforePick();
  // The user picked an entry (the box shows it already).
  void picked();
  // Shows the entry the box showed before the refused pick, telling no one.
  void showBeforePick();
  class Edit;
  // The user changed the edit part's text: a change not typed key by key
  // passes the KeyPress handler (see above), or is taken back with a beep;
  // false then.
  bool takeEdit(Edit& edit);

  ComboStyle style_;
  bool settingIndex_ = false;
  int shownIndex_ = -1;
  QString shownText_;
  // The edit part's text as it told it last, and the one before.
  QString editText_, editedFrom_;
};

class ListBox : public QListWidget, public Control {
 public:
  explicit ListBox(QWidget* parent);

  void addItem(const std::string& text);
  void clearItems();
  bool removeItem(int index);
  int listCount() const;
  std::string list(int index) const;
  int listIndex() const;
  bool setListIndex(int index);
  std::string textValue() const;  // the selected entry
  void setSorted(bool on);
  void setBorderStyle(int style) override;

  Control* cloneDesign(QWidget* parent) const override;

 protected:
  // The field that a click leaves stores its entry before the click
  // chooses an entry; one that refused its entry keeps the focus, and the
  // click does nothing. So with a key that steps to another entry.
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  bool settingIndex_ = false;
  bool pressing_ = false;
};

// The files of a folder matching a pattern ("*.pdt", several joined by
// ";"), without regard to letter case, sorted by name.
class FileListBox : public ListBox {
 public:
  explicit FileListBox(QWidget* parent);

  std::string path() const { return path_; }
  void setPath(const std::string& folder);
  std::string pattern() const { return pattern_; }
  void setPattern(const std::string& pattern);
  void refresh();
  std::string fileName() const { return textValue(); }

  Control* cloneDesign(QWidget* parent) const override;

 private:
  std::string path_;
  std::string pattern_ = "*.*";
};

}  // namespace kav::forms
