#pragma once
// The input handlers of a dialog panel's pooled controls: key filters and
// range checks of text fields and combo boxes, storing what the user entered
// into the container, running the element's action and refreshing. Where the
// window levels differ, the panel's InputPolicy says how.

#include <string>

namespace kav::program {

class DialogPanel;

class PanelInput {
 public:
  explicit PanelInput(DialogPanel& panel) : panel_(panel) {}
  // Binds the handlers to the panel's pools.
  void connect();

  void Edit_GotFocus(int index);
  void Edit_KeyPress(int index, int& key);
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

  // Whether the pending entry of the text field (or combo box) `index` lies
  // outside its range; the field then takes the focus back with its entry
  // selected, and the user is told the range.
  bool refusesPending(bool combo, int index);

 private:
  void keyFilter(const std::string& tag, int& key);
  // Runs `kind` + tag for the current dialog ("Action" or "ActionChange").
  void act(const std::string& tag, const char* kind = "Action");
  bool checksRange(const std::string& tag) const;
  // The range check of a field that is left: false for an entry within its
  // range (or a field without one); else the entry stays as typed, unstored.
  template <class T>
  bool refuses(T& control, bool combo);

  DialogPanel& panel_;
};

}  // namespace kav::program
