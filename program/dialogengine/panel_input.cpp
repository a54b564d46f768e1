#include "program/dialogengine/panel_input.h"

#include <QApplication>

#include <algorithm>

#include "platform/forms/buttons.h"
#include "platform/forms/label.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/ui/host_ui.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/value_text.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/typed_numbers.h"

namespace kav::program {
namespace {

std::string item(const std::string& tag, const char* name) { return GetDialogItem(longOf(tag), name, 0); }
void store(const std::string& tag, const char* name, const std::string& value) {
  SetDialogItem(longOf(tag), name, value, false);
}
bool loading() { return app().bDialogLoading != 0; }

std::string withPoints(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}
// A bound as the user reads numbers: with the regional decimal separator.
std::string shownBound(std::string bound) {
  std::replace(bound.begin(), bound.end(), '.', decimalKey());
  return bound;
}

// The bounds of a field whose range is checked.
struct Range {
  std::string lower, upper;
};
Range boundsOf(const std::string& tag) {
  return {withPoints(item(tag, "LimitUnten")), withPoints(item(tag, "LimitOben"))};
}
// An entry within its bounds; an empty one is not.
bool isWithin(const std::string& text, const Range& r) {
  if (text.empty()) return false;
  const double value = enteredNumber(text);
  return value >= Val(r.lower) && value <= Val(r.upper);
}

// Where the range message comes from: its separator differs.
enum class RangeSource { Text, Combo };

void rangeMessage(const std::string& tag, const Range& r, RangeSource source) {
  std::string e = item(tag, "ErrorMsg");
  std::string separator;
  switch (source) {
    case RangeSource::Combo: separator = " <= Wert <= "; break;
    case RangeSource::Text: separator = e.empty() ? " <= X <= " : " <= x <= "; break;
  }
  std::string lead = e.empty() ? "Wertebereich für dieses Feld: " : e + " ";
  ui::hostUi().message(lead + shownBound(r.lower) + separator + shownBound(r.upper), app().MessageBoxTitle, ui::Icon::Information);
}

// A field left with an entry outside its range keeps what the user typed,
// unstored, selected and with the focus, and says which range it takes.
template <class T>
void refuse(T& control, const std::string& tag, const Range& r, RangeSource source) {
  control.setFocus();
  control.setSelection(0, static_cast<int>(control.textValue().size()));
  ui::hostUi().beep();
  rangeMessage(tag, r, source);
}

bool isItemList(const std::string& caption) {
  // A caption with a "|" before its last character is the item list itself.
  return caption.size() > 1 && caption.substr(0, caption.size() - 1).find('|') != std::string::npos;
}

}  // namespace

void PanelInput::connect() {
  PanelPools& p = panel_.pools;
  p.Edit.onGotFocus = [this](int i) { Edit_GotFocus(i); };
  p.Edit.onKeyPress = [this](int i, int& key) { Edit_KeyPress(i, key); };
  p.Edit.onChange = [this](int i) { Edit_Change(i); };
  p.Edit.onLostFocus = [this](int i) { Edit_LostFocus(i); };
  p.Combo.onGotFocus = [this](int i) { Combo_GotFocus(i); };
  p.Combo.onKeyPress = [this](int i, int& key) { Combo_KeyPress(i, key); };
  p.Combo.onChange = [this](int i) { Combo_Change(i); };
  p.Combo.onLostFocus = [this](int i) { Combo_LostFocus(i); };
  p.Combo.onClick = [this](int i) { Combo_Click(i); };
  p.ComboList.onClick = [this](int i) { ComboList_Click(i); };
  p.Check.onClick = [this](int i) { Check_Click(i); };
  p.Options.onClick = [this](int i) { Options_Click(i); };
  p.Memo.onLostFocus = [this](int i) { Memo_LostFocus(i); };
  p.Pict.onClick = [this](int i) { Pict_Click(i); };
  p.Label.onClick = [this](int i) { Label_Click(i); };
}

void PanelInput::act(const std::string& tag, const char* kind) {
  const AppState& a = app();
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, kind + tag});
}

bool PanelInput::checksRange(const std::string& tag) const {
  if (panel_.inputPolicy.limitsFollowProgram && app().bCheckLimits != -1) return false;
  return flagOf(item(tag, "IsNumeric")) && flagOf(item(tag, "Limit"));
}

void PanelInput::keyFilter(const std::string& tag, int& key) {
  if (!flagOf(item(tag, "IsNumeric"))) return;
  key = filterNumericKey(key, flagOf(item(tag, "IsDouble")), longOf(item(tag, "IsNegative")) == -1);
}

void PanelInput::Edit_GotFocus(int index) {
  forms::TextBox* t = panel_.pools.Edit[index];
  if (!t) return;
  app().PendingEditIndex = index;
  if (flagOf(item(t->tag(), "IsEdit"))) {
    t->setSelection(0, static_cast<int>(t->text().size()));
  } else {
    t->setSelection(0, 0);
  }
}

void PanelInput::Edit_KeyPress(int index, int& key) {
  if (forms::TextBox* t = panel_.pools.Edit[index]) keyFilter(t->tag(), key);
}

void PanelInput::Edit_Change(int index) {
  if (loading()) return;
  forms::TextBox* t = panel_.pools.Edit[index];
  if (!t) return;
  std::string tag = t->tag();
  if (longOf(item(tag, "IsEdit")) != -1) {
    t->setTextValue(item(tag, "Caption"));
    return;
  }
  app().PendingEditIndex = index;
  if (panel_.refusedField == t) panel_.refusedField = nullptr;  // the user changes the refused entry
  // While the user types, an entry outside the range is neither corrected
  // nor stored: leaving the field (or committing it) says so.
  if (checksRange(tag) && !isWithin(t->textValue(), boundsOf(tag))) return;
  if (!flagOf(item(tag, "bChange"))) return;
  store(tag, "Caption", t->textValue());
  act(tag);
  panel_.refresh();
}

void PanelInput::Edit_LostFocus(int index) {
  if (!panel_.inputPolicy.commitTextOnLeave) return;
  forms::TextBox* t = panel_.pools.Edit[index];
  if (!t) return;
  if (refuses(*t, false)) return;
  std::string tag = t->tag();
  store(tag, "Caption", t->textValue());
  act(tag);
  if (!panel_.refreshAndSurvive()) return;
  app().PendingEditIndex = -1;
}

void PanelInput::Combo_GotFocus(int index) {
  forms::ComboBox* c = panel_.pools.Combo[index];
  if (!c) return;
  app().PendingComboIndex = index;
  c->setSelection(0, static_cast<int>(c->textValue().size()));
}

void PanelInput::Combo_KeyPress(int index, int& key) {
  if (forms::ComboBox* c = panel_.pools.Combo[index]) keyFilter(c->tag(), key);
}

void PanelInput::Combo_Change(int index) {
  if (loading()) return;
  forms::ComboBox* c = panel_.pools.Combo[index];
  if (!c) return;
  std::string tag = c->tag();
  std::string text = c->textValue();
  app().PendingComboIndex = index;
  if (panel_.refusedField == c) panel_.refusedField = nullptr;  // the user changes the refused entry
  if (flagOf(item(tag, "IsNumeric"))) {
    if (checksRange(tag) && !isWithin(text, boundsOf(tag))) return;
  } else {
    store(tag, "Caption", text);
    act(tag);
  }
  if (!flagOf(item(tag, "bChange")) || text.empty()) return;
  store(tag, "Caption", text);
  if (!panel_.inputPolicy.changeActionOnComboChange) return act(tag);
  act(tag, "ActionChange");
  panel_.refresh();
}

void PanelInput::Combo_LostFocus(int index) {
  forms::ComboBox* c = panel_.pools.Combo[index];
  if (!c) return;
  std::string tag = c->tag();
  if (!flagOf(item(tag, "IsNumeric")) && c->textValue().empty()) {
    panel_.refusedField = c;
    c->setFocus();
    ui::hostUi().beep();
    std::string e = item(tag, "ErrorMsg");
    if (e.empty()) {
      ShowMessage(6);
    } else {
      ui::hostUi().message(e, app().MessageBoxTitle, ui::Icon::Information);
    }
    return;
  }
  if (refuses(*c, true)) return;
  store(tag, "Caption", c->textValue());
  act(tag);
  if (!panel_.refreshAndSurvive()) return;
  app().PendingComboIndex = -1;
}

template <class T>
bool PanelInput::refuses(T& control, bool combo) {
  const std::string tag = control.tag();
  if (checksRange(tag)) {
    const Range r = boundsOf(tag);
    if (!isWithin(control.textValue(), r)) {
      panel_.refusedField = &control;
      refuse(control, tag, r, combo ? RangeSource::Combo : RangeSource::Text);
      return true;
    }
  }
  panel_.refusedField = nullptr;
  return false;
}

bool PanelInput::refusesPending(bool combo, int index) {
  forms::Control* control = combo ? static_cast<forms::Control*>(panel_.pools.Combo[index])
                                  : static_cast<forms::Control*>(panel_.pools.Edit[index]);
  if (!control) return false;
  // A combo box that refused its entry as it was left has said so and holds
  // the focus again.
  QWidget* focus = QApplication::focusWidget();
  if (control == panel_.refusedField && focus && forms::Control::of(focus) == control) return true;
  return combo ? refuses(*panel_.pools.Combo[index], true) : refuses(*panel_.pools.Edit[index], false);
}

void PanelInput::Combo_Click(int index) {
  if (loading()) return;
  forms::ComboBox* c = panel_.pools.Combo[index];
  if (!c) return;
  std::string tag = c->tag();
  switch (panel_.inputPolicy.comboPick) {
    case InputPolicy::ComboPick::Nothing: return;
    case InputPolicy::ComboPick::CommitWithChange:
      if (!flagOf(item(tag, "bChange")) || c->textValue().empty()) return;
      store(tag, "Caption", c->textValue());
      break;
    case InputPolicy::ComboPick::StoreValueAndCaption:
      store(tag, "Value", numberText(c->listIndex()));
      if (!isItemList(item(tag, "Caption"))) store(tag, "Caption", c->textValue());
      break;
  }
  act(tag);
  panel_.refresh();
}

void PanelInput::ComboList_Click(int index) {
  if (loading()) return;
  forms::ComboBox* c = panel_.pools.ComboList[index];
  if (!c) return;
  std::string tag = c->tag();
  store(tag, "Value", numberText(c->listIndex()));
  if (panel_.inputPolicy.listClickStoresCaption && !isItemList(item(tag, "Caption"))) {
    store(tag, "Caption", c->textValue());
  }
  act(tag);
  panel_.refresh();
}

void PanelInput::Check_Click(int index) {
  if (loading()) return;
  forms::CheckBox* c = panel_.pools.Check[index];
  if (!c) return;
  store(c->tag(), "Value", numberText(c->value()));
  act(c->tag());
  panel_.refresh();
}

void PanelInput::Options_Click(int index) {
  if (loading()) return;
  for (int i = 0; i < panel_.UsedOptionCount; ++i) {
    if (forms::OptionButton* o = panel_.pools.Options[i]) store(o->tag(), "Value", flagText(o->value()));
  }
  if (forms::OptionButton* o = panel_.pools.Options[index]) act(o->tag());
  panel_.refresh();
}

void PanelInput::Memo_LostFocus(int index) {
  if (forms::Memo* m = panel_.pools.Memo[index]) store(m->tag(), "Caption", m->textValue());
}

void PanelInput::Pict_Click(int index) {
  if (forms::Control* p = panel_.pools.Pict[index]) act(p->tag());
}

void PanelInput::Label_Click(int index) {
  forms::Label* l = panel_.pools.Label[index];
  if (!l) return;
  std::string action = item(l->tag(), "Action");
  if (action != "Internet" && action != "Email") return;
  ui::ShellRequest r;
  r.target = item(l->tag(), "SpaltenName");
  ui::hostUi().shellOpen(r);
}

}  // namespace kav::program
