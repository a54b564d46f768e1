#include "program/dialogengine/panel_input.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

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
#include "program/startup/entry_number.h"
#include "program/startup/messages.h"
#include "program/startup/text_entry.h"

namespace kav::program {
namespace {

constexpr int kBackspace = 8;

std::string item(const std::string& tag, const char* name) { return GetDialogItem(longOf(tag), name, 0); }
bool loading() { return app().bDialogLoading != 0; }

std::string withPoints(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// The bounds of a field whose range is checked.
struct Range {
  std::string lower, upper;
};
Range boundsOf(const std::string& tag) {
  return {withPoints(item(tag, "LimitUnten")), withPoints(item(tag, "LimitOben"))};
}
// The same, the lower bound remembered as the pending one.
Range readRange(const std::string& tag) {
  Range r = boundsOf(tag);
  app().PendingLowerLimit = r.lower;
  return r;
}
// An entry compared with the range as the number it is (see entryNumber);
// one that is no number is neither above nor below it: it is refused as no
// number before any range is checked.
bool isAbove(const std::string& text, const Range& r) {
  const std::optional<double> number = entryNumber(text);
  return number && *number > Val(r.upper);
}
bool isBelow(const std::string& text, const Range& r) {
  if (text.empty()) return true;
  const std::optional<double> number = entryNumber(text);
  return number && *number < Val(r.lower);
}

// Where the range message comes from: its separator differs.
enum class RangeSource { TextChange, TextLeave, Combo };

void rangeMessage(const std::string& tag, const Range& r, RangeSource source) {
  std::string e = item(tag, "ErrorMsg");
  std::string separator;
  switch (source) {
    case RangeSource::Combo: separator = " <= Wert <= "; break;
    case RangeSource::TextChange: separator = e.empty() ? " < = X <= " : " <= x <= "; break;
    case RangeSource::TextLeave: separator = e.empty() ? " <= X <= " : " <= x <= "; break;
  }
  std::string lead = e.empty() ? "Wertebereich für dieses Feld: " : e + " ";
  ui::hostUi().message(lead + r.lower + separator + r.upper, app().MessageBoxTitle, ui::Icon::Information);
}

// A field left with an entry it refuses keeps it, unstored, selected and
// with the focus, and `tell` tells the user why.
template <class T, class Tell>
void refuseEntry(T& control, Tell&& tell) {
  control.setFocus();
  control.setSelection(0, static_cast<int>(control.textValue().size()));
  ui::hostUi().beep();
  tell();
}

// A field left with an entry outside its range: above it, below it, or
// none. The entry stays as typed; no bound is put in for the user.
template <class T>
void refuseOutOfRange(T& control, const std::string& tag, const Range& r, RangeSource source) {
  refuseEntry(control, [&] { rangeMessage(tag, r, source); });
}

// The entry as the user typed it, for the message that quotes it: a text
// field knows the keys its filter replaced ("1.299,00" its decimal field
// shows as "1.299.00").
std::string typedEntry(const forms::TextBox& field) { return field.typedText(); }
std::string typedEntry(const forms::ComboBox& field) { return field.textValue(); }

// A field left with an entry that is no number (no whole number in a field
// for whole numbers).
template <class T>
void refuseNotANumber(T& control) {
  const std::string text = typedEntry(control);
  const int decimals = decimalsKept(control.tag());
  refuseEntry(control, [&] { tellNotANumber(text, decimals); });
}

// While a handler of the panel runs, the dialog the panel shows is the
// current one (see InputPolicy::addressShownDialog); afterwards the current
// dialog is the one before, unless the handler made another one current.
class ShownDialogScope {
 public:
  explicit ShownDialogScope(const DialogPanel& panel) {
    AppState& a = app();
    if (!panel.inputPolicy.addressShownDialog || panel.shownDialog == 0 || panel.shownDialog == a.CurrentDialogID) {
      return;
    }
    before_ = a.CurrentDialogID;
    shown_ = a.CurrentDialogID = panel.shownDialog;
  }
  ~ShownDialogScope() {
    if (before_ && app().CurrentDialogID == shown_) app().CurrentDialogID = *before_;
  }
  ShownDialogScope(const ShownDialogScope&) = delete;
  ShownDialogScope& operator=(const ShownDialogScope&) = delete;

 private:
  std::optional<int32_t> before_;
  int32_t shown_ = 0;
};

bool isItemList(const std::string& caption) {
  // A caption with a "|" before its last character is the item list itself.
  return caption.size() > 1 && caption.substr(0, caption.size() - 1).find('|') != std::string::npos;
}

// The text field `Edit`(index) or combo box `Combo`(index) of the panel.
forms::Control* inputField(PanelPools& pools, bool combo, int index) {
  return combo ? static_cast<forms::Control*>(pools.Combo[index]) : pools.Edit[index];
}

std::string textOf(forms::Control& field) {
  if (auto* t = dynamic_cast<forms::TextBox*>(&field)) return t->textValue();
  if (auto* c = dynamic_cast<forms::ComboBox*>(&field)) return c->textValue();
  if (auto* m = dynamic_cast<forms::Memo*>(&field)) return m->textValue();
  return {};
}

void setTextOf(forms::Control& field, const std::string& text) {
  if (auto* t = dynamic_cast<forms::TextBox*>(&field)) t->setTextValue(text);
  if (auto* c = dynamic_cast<forms::ComboBox*>(&field)) c->setTextValue(text);
}

// The button of the panel that `widget` is, or nullptr.
forms::CommandButton* panelButton(PanelPools& pools, QWidget* widget) {
  auto* button = dynamic_cast<forms::CommandButton*>(forms::Control::of(widget));
  return button && pools.Button[button->index()] == button ? button : nullptr;
}

// A shown field whose text is not what its element holds: the user typed
// an entry that no handler has stored yet.
bool holdsTypedEntry(forms::Control* field) {
  return field && field->visible() && textOf(*field) != item(field->tag(), "Caption");
}

// The controls that hold a typed entry: text fields, combo boxes (their
// edit part) and memos.
enum class EntryKind { None, Text, Combo, Memo };

EntryKind entryKindOf(const PanelPools& pools, const forms::Control* control) {
  if (!control) return EntryKind::None;
  if (control->pool() == &pools.Edit) return EntryKind::Text;
  if (control->pool() == &pools.Combo) return EntryKind::Combo;
  if (control->pool() == &pools.Memo) return EntryKind::Memo;
  return EntryKind::None;
}

// A number field holding an entry the user made that is no number it keeps
// ("12.5.0", "1-2", a lone "-"; in a field for whole numbers also "2,5",
// "2.5", "1.000"; in a field of one decimal "12.55"): it is neither stored
// nor acted on. An empty entry is none (the range check or the empty
// caption deals with it), and what the element holds already is not the
// user's entry.
bool holdsNotANumber(const std::string& tag, const std::string& text) {
  if (!flagOf(item(tag, "IsNumeric")) || text.empty() || text == item(tag, "Caption")) return false;
  return !entryNumber(text, decimalsKept(tag));
}

// A field whose range is checked bounds the user's entry: a number its
// element holds already (a project's quantity from before the bound) is
// kept as it stands. An empty field is none: it is refused as below the
// range.
bool boundsEntry(const std::string& tag, const std::string& text) {
  return text.empty() || text != item(tag, "Caption");
}

// What refuses the entry the user made in the text field `field` that its
// element does not hold: a text longer than the field, no date in a date
// field. What the element holds already is not the user's entry; a number
// field keeps its own rules (no number, the range).
TextFault typedTextFault(const forms::TextBox& field) {
  const std::string text = field.textValue();
  const std::string tag = field.tag();
  if (flagOf(item(tag, "IsNumeric")) || text == item(tag, "Caption")) return TextFault::None;
  return textFault(text, field.maxLength(), dateFormOf(app().CurrentDialogID, longOf(tag)));
}

// A field left with an entry it cannot keep: told as the user typed it.
void refuseText(forms::TextBox& field, TextFault fault) {
  const std::string text = typedEntry(field);
  refuseEntry(field, [&] { tellTextFault(fault, text, field.maxLength()); });
}

}  // namespace

int decimalsKept(const std::string& tag) {
  if (!flagOf(item(tag, "IsNumeric"))) return kAnyDecimals;
  if (!flagOf(item(tag, "IsDouble"))) return 0;
  const int32_t decimals = longOf(item(tag, "Nachkommastellen"));
  return decimals > 0 ? decimals : kAnyDecimals;
}

int filterNumericKey(int key, bool isDouble, bool minusAllowed) {
  if (key >= '0' && key <= '9') return key;
  if (key == kBackspace) return key;
  if (key == '-') return minusAllowed ? key : 0;
  if (key == '.') return key;
  // A field for whole numbers shows a comma as typed: the entry is refused
  // whole when it is committed ("2,5" never becomes 25).
  if (key == ',') return isDouble ? '.' : key;
  return 0;
}

void PanelInput::connect() {
  PanelPools& p = panel_.pools;
  auto on = [this](void (PanelInput::*handler)(int)) {
    return [this, handler](int i) {
      ShownDialogScope scope(panel_);
      (this->*handler)(i);
    };
  };
  auto onKey = [this](void (PanelInput::*handler)(int, int&)) {
    return [this, handler](int i, int& key) {
      ShownDialogScope scope(panel_);
      (this->*handler)(i, key);
    };
  };
  p.Edit.onGotFocus = on(&PanelInput::Edit_GotFocus);
  p.Edit.onKeyPress = onKey(&PanelInput::Edit_KeyPress);
  p.Edit.onChange = on(&PanelInput::Edit_Change);
  p.Edit.onLostFocus = on(&PanelInput::Edit_LostFocus);
  p.Edit.onBeyondLength = [this](int i, const std::string& whole, int cursor) {
    ShownDialogScope scope(panel_);
    return Edit_BeyondLength(i, whole, cursor);
  };
  p.Combo.onGotFocus = on(&PanelInput::Combo_GotFocus);
  p.Combo.onKeyPress = onKey(&PanelInput::Combo_KeyPress);
  p.Combo.onChange = on(&PanelInput::Combo_Change);
  p.Combo.onLostFocus = on(&PanelInput::Combo_LostFocus);
  p.Combo.onClick = on(&PanelInput::Combo_Click);
  p.ComboList.onClick = on(&PanelInput::ComboList_Click);
  p.Check.onClick = on(&PanelInput::Check_Click);
  p.Options.onClick = on(&PanelInput::Options_Click);
  p.Memo.onLostFocus = on(&PanelInput::Memo_LostFocus);
  p.Pict.onClick = on(&PanelInput::Pict_Click);
  p.Label.onClick = on(&PanelInput::Label_Click);
}

void PanelInput::act(const std::string& tag, const char* kind) {
  const AppState& a = app();
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, kind + tag});
}

void PanelInput::store(const std::string& tag, const char* name, const std::string& value) {
  // What the user enters on the main panel is a change of the project, as
  // the commands and the windows' closing buttons are: ending the program
  // and the project commands ask about it.
  if (panel_.level == PanelLevel::Main && item(tag, name) != value) app().bProjectModified = -1;
  SetDialogItem(longOf(tag), name, value, false);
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
  if (!commitPendingBeforeFocus(t)) return;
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

// What the user typed or pasted past the field's length makes an entry that
// its length would cut. An entry that is no number, one above the range of
// a field that checks it, and any text of a field that takes text show
// whole (a shorter entry is one the user did not enter, and might pass); the
// one above the range is told at once, as the level tells an entry above
// it. Any accept then refuses the entry as it refuses one within the
// length, the text as longer than its field. Any other number past the
// length is refused (the field beeps), never shortened.
bool PanelInput::Edit_BeyondLength(int index, const std::string& whole, int cursor) {
  forms::TextBox* t = panel_.pools.Edit[index];
  if (!t) return false;
  const std::string tag = t->tag();
  // An entry that is no number ("2,5" in a field of two places for whole
  // numbers) shows whole: the gesture that commits it tells it as the user
  // gave it, and refuses it.
  if (holdsNotANumber(tag, whole)) {
    t->setTextValue(whole);
    t->setSelection(cursor, 0);
    return true;
  }
  if (checksRange(tag)) {
    const Range r = readRange(tag);
    if (isAbove(whole, r)) {
      t->setTextValue(whole);
      t->setSelection(cursor, 0);
      ui::hostUi().beep();
      rangeMessage(tag, r, RangeSource::TextChange);
      return true;
    }
  }
  // A number field refuses any other key past its length (the field beeps).
  if (flagOf(item(tag, "IsNumeric"))) return false;
  // A text shows whole as well, longer than the field: the gesture that
  // commits it tells what does not fit, and refuses it.
  t->setTextValue(whole);
  t->setSelection(cursor, 0);
  return true;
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
  // An entry that is no number, or a text the field cannot keep, stays
  // pending: the gesture that commits it tells the user (a message now would
  // take the next key as its answer).
  if (holdsNotANumber(tag, t->textValue()) || typedTextFault(*t) != TextFault::None) return;
  // So does a number above the range: it is neither cut nor replaced by the
  // bound, nor stored.
  if (checksRange(tag) && isAbove(t->textValue(), readRange(tag))) return;
  if (!flagOf(item(tag, "bChange"))) return;
  store(tag, "Caption", t->textValue());
  act(tag);
  panel_.refresh();
}

void PanelInput::Edit_LostFocus(int index) {
  if (!panel_.inputPolicy.commitTextOnLeave) return;
  forms::TextBox* t = panel_.pools.Edit[index];
  if (!t) return;
  std::string tag = t->tag();
  if (holdsNotANumber(tag, t->textValue())) {
    panel_.refusedField = t;
    return refuseTyped(*t, [&] { refuseNotANumber(*t); });
  }
  if (const TextFault fault = typedTextFault(*t); fault != TextFault::None) {
    panel_.refusedField = t;
    return refuseTyped(*t, [&] { refuseText(*t, fault); });
  }
  if (checksRange(tag) && boundsEntry(tag, t->textValue())) {
    Range r = boundsOf(tag);
    if (isAbove(t->textValue(), r) || isBelow(t->textValue(), r)) {
      panel_.refusedField = t;
      return refuseTyped(*t, [&] { refuseOutOfRange(*t, tag, r, RangeSource::TextLeave); });
    }
  }
  panel_.refusedField = nullptr;
  store(tag, "Caption", t->textValue());
  act(tag);
  if (!panel_.refreshAndSurvive()) return;
  app().PendingEditIndex = -1;
}

void PanelInput::Combo_GotFocus(int index) {
  forms::ComboBox* c = panel_.pools.Combo[index];
  if (!c || !commitPendingBeforeFocus(c)) return;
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
    if (holdsNotANumber(tag, text)) return;  // told when the box is left
    if (checksRange(tag) && isAbove(text, readRange(tag))) return;  // told when the box is left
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
    return refuseTyped(*c, [&] {
      c->setFocus();
      ui::hostUi().beep();
      std::string e = item(tag, "ErrorMsg");
      if (e.empty()) {
        ShowMessage(6);
      } else {
        ui::hostUi().message(e, app().MessageBoxTitle, ui::Icon::Information);
      }
    });
  }
  if (holdsNotANumber(tag, c->textValue())) {
    panel_.refusedField = c;
    return refuseTyped(*c, [&] { refuseNotANumber(*c); });
  }
  if (flagOf(item(tag, "IsNumeric")) && checksRange(tag) && boundsEntry(tag, c->textValue())) {
    Range r = readRange(tag);
    if (isAbove(c->textValue(), r) || isBelow(c->textValue(), r)) {
      panel_.refusedField = c;
      return refuseTyped(*c, [&] { refuseOutOfRange(*c, tag, r, RangeSource::Combo); });
    }
  }
  panel_.refusedField = nullptr;
  store(tag, "Caption", c->textValue());
  act(tag);
  if (!panel_.refreshAndSurvive()) return;
  app().PendingComboIndex = -1;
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
  const int buttons =
      panel_.inputPolicy.optionClickStoresWholePool ? panel_.pools.Options.ubound() + 1 : panel_.UsedOptionCount;
  for (int i = 0; i < buttons; ++i) {
    if (forms::OptionButton* o = panel_.pools.Options[i]) store(o->tag(), "Value", flagText(o->value()));
  }
  if (forms::OptionButton* o = panel_.pools.Options[index]) act(o->tag());
  panel_.refresh();
}

void PanelInput::Memo_LostFocus(int index) {
  if (forms::Memo* m = panel_.pools.Memo[index]) store(m->tag(), "Caption", m->textValue());
}

void PanelInput::Pict_Click(int index) {
  if (!panel_.inputPolicy.pictureActs) return;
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

bool PanelInput::commitPending(bool combo, int index) {
  AppState& a = app();
  ShownDialogScope scope(panel_);
  int32_t& pending = combo ? a.PendingComboIndex : a.PendingEditIndex;
  forms::Control* field = inputField(panel_.pools, combo, index);
  if (!field) {
    pending = -1;
    return true;
  }
  // A combo box left by this gesture has refused its entry and told it
  // (a text field of the main panel refuses nothing when it is left).
  if (panel_.refusedField == field) return false;
  const std::string tag = field->tag();
  // An entry that is no number stays pending in its field, which takes the
  // focus back.
  if (holdsNotANumber(tag, textOf(*field))) {
    refuseTyped(*field, [field] {
      if (auto* t = dynamic_cast<forms::TextBox*>(field)) refuseNotANumber(*t);
      if (auto* c = dynamic_cast<forms::ComboBox*>(field)) refuseNotANumber(*c);
    });
    return false;
  }
  if (auto* t = dynamic_cast<forms::TextBox*>(field)) {
    if (const TextFault fault = typedTextFault(*t); fault != TextFault::None) {
      refuseTyped(*field, [&] { refuseText(*t, fault); });
      return false;
    }
  }
  // An entry outside the field's own range (none too) is refused as typed,
  // and stays pending in its field: no bound is put in for the user, and
  // the bound another field left behind never replaces a name or a number.
  if (checksRange(tag)) {
    const Range r = readRange(tag);
    if (isAbove(textOf(*field), r) || isBelow(textOf(*field), r)) {
      refuseTyped(*field, [&] {
        if (auto* t = dynamic_cast<forms::TextBox*>(field)) refuseOutOfRange(*t, tag, r, RangeSource::TextChange);
        if (auto* c = dynamic_cast<forms::ComboBox*>(field)) refuseOutOfRange(*c, tag, r, RangeSource::Combo);
      });
      return false;
    }
  }
  store(tag, "Caption", textOf(*field));
  act(tag);
  if (!panel_.refreshAndSurvive()) return false;
  pending = -1;
  return true;
}

bool PanelInput::commitPendingBeforeFocus(const forms::Control* taking) {
  // The main panel keeps one text field's entry for its forward button: the
  // entry of the field left for another is stored first, as that button
  // stores it, and is not lost with the pending field when the other one
  // stores its own and refreshes.
  if (panel_.inputPolicy.commitTextOnLeave) return true;
  const int32_t pending = app().PendingEditIndex;
  if (pending == -1) return true;
  forms::Control* field = inputField(panel_.pools, false, pending);
  if (field == taking || !holdsTypedEntry(field)) return true;
  return commitPending(false, pending);
}

bool PanelInput::commitEntry(forms::Control& field) {
  switch (entryKindOf(panel_.pools, &field)) {
    case EntryKind::None: return true;
    case EntryKind::Memo:
      // A memo stores its text as it does when it is left; nothing refreshes.
      Memo_LostFocus(field.index());
      return true;
    case EntryKind::Text:
    case EntryKind::Combo: break;
  }
  const bool combo = entryKindOf(panel_.pools, &field) == EntryKind::Combo;
  // The main panel stores a text field's entry with its forward button.
  if (!panel_.inputPolicy.commitTextOnLeave) return commitPending(combo, field.index());
  // A modal level's field stores it when it is left.
  const std::shared_ptr<const bool> alive = panel_.aliveFlag();
  if (combo) {
    Combo_LostFocus(field.index());
  } else {
    Edit_LostFocus(field.index());
  }
  return *alive && !panel_.refusedField;
}

bool PanelInput::commitTypedInput(QWidget* actor) {
  const AppState& a = app();
  ShownDialogScope scope(panel_);
  const QScopedValueRollback<QWidget*> committing(committingFor_, actor);
  // A tool or a menu takes no focus: the control that keeps it is the one
  // being typed in. A memo's text goes first: whatever refreshes below then
  // shows it.
  forms::Control* focused = forms::Control::of(QApplication::focusWidget());
  if (!focused || focused->widget() == actor || !holdsTypedEntry(focused)) focused = nullptr;
  if (focused && entryKindOf(panel_.pools, focused) == EntryKind::Memo) {
    commitEntry(*focused);
    focused = nullptr;
  }
  if (!panel_.inputPolicy.commitTextOnLeave) {
    // The main panel stores a text field's entry only with its forward
    // button (and a combo box's when it is left): any other click that acts
    // would refresh the panel over the entry.
    for (bool combo : {false, true}) {
      const int32_t pending = combo ? a.PendingComboIndex : a.PendingEditIndex;
      if (pending == -1) continue;
      forms::Control* field = inputField(panel_.pools, combo, pending);
      if (!field || field->widget() == actor || !holdsTypedEntry(field)) continue;
      if (!commitEntry(*field)) return false;
    }
    return true;
  }
  // A modal level's field stores its entry when it is left: the field that
  // keeps the focus is left for the tool. A button's verb commits pending
  // input itself, or drops it.
  if (!focused || dynamic_cast<forms::CommandButton*>(forms::Control::of(actor))) return true;
  return commitEntry(*focused);
}

bool PanelInput::cancels(QWidget* actor) const {
  forms::CommandButton* button = panelButton(panel_.pools, actor);
  if (!button) return false;
  ShownDialogScope scope(panel_);
  return item(button->tag(), "Action").substr(0, 5) == "RETCA";
}

bool PanelInput::leavesByCancelButton() const {
  const auto isCancelButton = [this](QWidget* widget) {
    forms::CommandButton* button = panelButton(panel_.pools, widget);
    return button && button->isCancel() && !cancels(widget);
  };
  return isCancelButton(committingFor_) || isCancelButton(QApplication::focusWidget());
}

void PanelInput::refuseTyped(forms::Control& field, const std::function<void()>& refuse) {
  // Asked first: the refusal gives the field the focus.
  const bool byCancelButton = leavesByCancelButton();
  refuse();
  if (!byCancelButton) return;
  // Shown as a refresh shows it: no handler of the field stores it again,
  // and the field still counts as refused for the gesture under way.
  AppState& a = app();
  const int16_t loadingBefore = std::exchange(a.bDialogLoading, int16_t{-1});
  setTextOf(field, item(field.tag(), "Caption"));
  a.bDialogLoading = loadingBefore;
  if (auto* t = dynamic_cast<forms::TextBox*>(&field)) t->setSelection(0, static_cast<int>(t->textValue().size()));
  if (auto* c = dynamic_cast<forms::ComboBox*>(&field)) c->setSelection(0, static_cast<int>(c->textValue().size()));
}

}  // namespace kav::program
