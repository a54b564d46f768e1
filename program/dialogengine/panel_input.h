#pragma once
// The input handlers of a dialog panel's pooled controls: key filters and
// range checks of text fields and combo boxes, storing what the user entered
// into the container, running the element's action and refreshing. Where the
// window levels differ, the panel's InputPolicy says how.

#include <functional>
#include <string>

class QWidget;

namespace kav::forms {
class Control;
class TextBox;
}

namespace kav::program {

class DialogPanel;

// The key a numeric field lets through: the key itself, "." for "," in a
// decimal field (whatever the regional settings), or 0 to cancel it. A
// field for whole numbers lets "," and "." through as typed: its entry is
// then no whole number, and refused whole.
int filterNumericKey(int key, bool isDouble, bool minusAllowed);
// The decimals the number field of element `tag` of the current dialog
// keeps (see entryNumber): 0 in a field for whole numbers, whose key filter
// lets no decimal point through; in a decimal field the element's
// "Nachkommastellen" where it gives a count above 0 (the dialog table's
// column of that name), else any. An entry with more is refused whole.
int decimalsKept(const std::string& tag);

class PanelInput {
 public:
  explicit PanelInput(DialogPanel& panel) : panel_(panel) {}
  // Binds the handlers to the panel's pools.
  void connect();

  void Edit_GotFocus(int index);
  void Edit_KeyPress(int index, int& key);
  // What the user typed or pasted past the field's length; true when the
  // field shows it.
  bool Edit_BeyondLength(int index, const std::string& whole, int cursor);
  void Edit_Change(int index);
  void Edit_LostFocus(int index);
  void Combo_GotFocus(int index);
  void Combo_KeyPress(int index, int& key);
  void Combo_Change(int index);
  void Combo_LostFocus(int index);
  void Combo_Click(int index);
  void ComboList_Click(int index);
  void Check_Click(int index);
  void Options_Click(int index);
  void Memo_LostFocus(int index);
  void Pict_Click(int index);
  void Label_Click(int index);

  // The forward button's commit of the pending text field (or combo box)
  // `index`: the entry is stored, its action runs and the panel is
  // refreshed. False when the entry is no number, or lies outside the range
  // of a field that checks it (none too: the user is told, and the field
  // keeps it, pending, with the focus; no bound is put in), or the refresh
  // closed the window.
  bool commitPending(bool combo, int index);

  // Before the click or pick of `actor` acts: what the user typed into a
  // field of the panel and no handler has stored yet is stored as the level
  // commits pending input (the main panel as its forward button does, a
  // modal level as its fields do when they are left). False when the click
  // must not act: the entry was refused, or the window closed.
  bool commitTypedInput(QWidget* actor);

  // Whether the click of `actor`, a button of the panel, cancels: it stores
  // nothing typed. A button cancels by its verb ("RETCA") alone; the cancel
  // role (the button Escape clicks) says nothing of what it does, and a
  // "RETOK" with that role accepts, storing what was typed as every accept
  // does.
  bool cancels(QWidget* actor) const;

 private:
  // Stores the typed entry of `field` (a text field, combo box or memo of
  // the panel) as the level commits it. False when the entry was refused or
  // the window closed.
  bool commitEntry(forms::Control& field);
  // Before `taking` gets the focus on the main panel: the entry of the text
  // field left pending is stored. False when the refresh closed the window.
  bool commitPendingBeforeFocus(const forms::Control* taking);
  // Stores `value` as the element's `name`.
  void store(const std::string& tag, const char* name, const std::string& value);
  void keyFilter(const std::string& tag, int& key);
  // Runs `kind` + tag for the current dialog ("Action" or "ActionChange").
  void act(const std::string& tag, const char* kind = "Action");
  bool checksRange(const std::string& tag) const;
  // Whether the gesture that commits the field being left is the window's
  // cancel button that does not cancel (a "Schließen" that accepts): its
  // click or Escape, or the focus it took from the field.
  bool leavesByCancelButton() const;
  // Refuses the entry of `field` (a text field or combo box) as `refuse`
  // tells it. Refused as the window's cancel button takes it on, the field
  // shows its stored value again: the refusal was told, and the next click
  // of that button (or Escape) leaves the window, whose only way out it may
  // be.
  void refuseTyped(forms::Control& field, const std::function<void()>& refuse);

  DialogPanel& panel_;
  // The control whose click commits the typed input now (commitTypedInput).
  QWidget* committingFor_ = nullptr;
};

}  // namespace kav::program
