/*
 * Reads and writes element values in the app's dialog-data container, addressed by product,
 * dialog, element and name; the Dialog* helpers fill in the current product and dialog. A missing
 * container or a failed call writes nothing and reads as empty or 0. readStartingValues decides by
 * element type whether caption, state and value come from the action library's load data or from
 * the row. LoadDialogDefinition runs every row of the current dialog through the read and write
 * steps of dialog_element, then calls the container's OnInit.
 */
#include "program/startup/dialog_items.h"

#include <charconv>
#include <cmath>

#include "dialogcontainer/element_values.h"
#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_element.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {

std::string numberText(int64_t value) { return std::to_string(value); }
std::string flagText(bool set) { return set ? "-1" : "0"; }
std::string wordFlagText(bool set) { return set ? "True" : "False"; }
std::string realText(double value) { return RegionalSettings::current().toText(value); }

// The container's members that start-up calls thousands of times, their
// ids looked up once (the program calls them on its one thread).
const automation::MemberName kSetDialogData("SetDialogData");
const automation::MemberName kGetDialogData("GetDialogData");

// Each name and value as its decimal length, ':' and its bytes.
void DialogItemPairs::add(std::string_view name, std::string_view value) {
  // add("Top", "120") appends "3:Top3:120", so a name or value holding ':' stays unambiguous.
  for (std::string_view piece : {name, value}) {
    char length[24];
    // 24 chars hold any size_t of up to 64 bits in decimal, which is at most 20 digits.
    char* end = std::to_chars(length, length + sizeof length, piece.size()).ptr;
    pairs_.append(length, static_cast<size_t>(end - length)).append(1, ':').append(piece);
  }
}

void DialogItemPairs::write() {
  const AppState& a = app();
  if (pairs_.empty()) return;
  if (container::ElementValues* values = container::elementValuesOf(a.DialogContainer.get()))
    values->setPairs(a.CurrentDialogID, element_, pairs_, append_);
  // The buffer is cleared in both cases, so the object can gather the next batch.
  pairs_.clear();
}

void SetContainerValue(int32_t product, int32_t dialog, int32_t element, const std::string& name,
                       const std::string& value, bool append) {
  const auto& c = app().DialogContainer;
  if (c.isNothing()) return;
  // The append flag travels as the integer -1 or 0, and the call's result is not checked.
  c.tryCall(kSetDialogData, {product, dialog, element, name, value, static_cast<int32_t>(append ? -1 : 0)});
}

std::string GetContainerValue(int32_t product, int32_t dialog, int32_t element, const std::string& name,
                              int32_t index) {
  const auto& c = app().DialogContainer;
  if (c.isNothing()) return "";
  auto r = c.tryCall(kGetDialogData, {product, dialog, element, name, index});
  return r.ok() ? std::move(r.value).toString() : "";
}

void SetDialogItem(int32_t element, const std::string& name, const std::string& value, bool append) {
  SetContainerValue(app().CurrentProductIndex, app().CurrentDialogID, element, name, value, append);
}

std::string GetDialogItem(int32_t element, const std::string& name, int32_t index) {
  return GetContainerValue(app().CurrentProductIndex, app().CurrentDialogID, element, name, index);
}

int32_t GetContainerValueCount(int32_t product, int32_t dialog, int32_t element, const std::string& name) {
  const auto& c = app().DialogContainer;
  if (c.isNothing()) return 0;
  auto r = c.tryCall("GetDialogDataCount", {product, dialog, element, name});
  return r.ok() ? r.value.toInt() : 0;
}

int32_t GetDialogItemCount(int32_t element, const std::string& name) {
  return GetContainerValueCount(app().CurrentProductIndex, app().CurrentDialogID, element, name);
}

std::vector<std::string> GetDialogItems(int32_t element, const std::string& name) {
  std::vector<std::string> values;
  int32_t n = GetDialogItemCount(element, name);
  // After the count there is one container call per index, so n values cost n + 1 calls.
  for (int32_t i = 0; i < n; ++i) values.push_back(GetDialogItem(element, name, i));
  return values;
}

bool isLoadType(const std::string& type, LoadTypes set) {
  // Worked cases: "Edit" counts for every set except None; "aCard" and "Info" count only for
  // ModalContainer and NestedTable; "Tree" counts only for NestedTable; any other type, such as
  // "Button", never counts.
  if (set == LoadTypes::None) return false;
  if (type == "Edit" || type == "CheckBox" || type == "Combo" || type == "ComboList" || type == "Option" ||
      type == "Memo" || type == "Grid") {
    return true;
  }
  if (set == LoadTypes::MainPanel) return false;
  return type == "aCard" || type == "Info" || (set == LoadTypes::NestedTable && type == "Tree");
}

bool loadAvailable() {
  const AppState& a = app();
  // A failed call counts as no load data.
  auto r = a.DialogContainer.tryCall("IsLoadAvailable", {a.CurrentProductIndex, a.CurrentDialogID});
  return r.ok() && r.value.toBool();
}

std::string loadAnswer(const char* member, int32_t element) {
  const AppState& a = app();
  auto r = a.DialogContainer.tryCall(member, {a.CurrentProductIndex, a.CurrentDialogID, element});
  return r.ok() ? r.value.toString() : "";
}

void readStartingValues(TableHandle& h, DialogElement& e, LoadTypes set) {
  // loadAvailable is asked only for types of set, so other types never make that call.
  bool fromLoad = isLoadType(e.ControlType, set) && loadAvailable();
  if (!fromLoad) {
    e.Caption = h.text("Caption");
    e.Active = static_cast<int16_t>(h.integer("Active"));
    e.Value = h.longValue("Value");
    return;
  }
  std::string active = loadAnswer("GetLoadActive", e.ID);
  std::string caption = loadAnswer("GetLoadCaption", e.ID);
  std::string value = loadAnswer("GetLoadValue", e.ID);
  // Each answer falls back to its own column only when it is empty, so the three values can come
  // from different sources; a non-empty answer for which toInt16 or toInt32 gives no value becomes
  // 0.
  e.Active = active.empty() ? static_cast<int16_t>(h.integer("Active")) : toInt16(Val(active)).value_or(0);
  e.Caption = caption.empty() ? h.text("Caption") : caption;
  e.Value = value.empty() ? h.longValue("Value") : toInt32(Val(value)).value_or(0);
  // Only this path writes the three values here; the row path leaves them to the common keys
  // written later.
  auto put = elementWriter(e);
  put("Caption", e.Caption);
  put("Active", numberText(e.Active));
  put("Value", numberText(e.Value));
}

namespace {

void writeTypeKeys(TableHandle& h, DialogElement& e) {
  const AppState& a = app();
  auto put = elementWriter(e);
  const std::string& t = e.ControlType;
  // Types not named below get no type keys, only the common ones.
  if (t == "Button") {
    // The address that a modal window's "Inter" or "Email" button opens.
    e.SpaltenName = h.text("SpaltenName");
    writeActionKey(h, e);
  } else if (t == "Picture") {
    writePictureKeys(h, e, a.FirstPictureHandle);
  } else if (t == "Grid") {
    writeGridKeys(h, e);
  } else if (t == "Combo") {
    writeComboKeys(h, e);
  } else if (t == "ComboList") {
    e.Action = h.text("Action");
    e.SpaltenName = h.text("SpaltenName");
    put("Action", e.Action);
  } else if (t == "Label") {
    writeActionKey(h, e);
    // A Label's SpaltenName is read after its Action key and reaches the container only through
    // writeCommonKeys.
    e.SpaltenName = h.text("SpaltenName");
  } else if (t == "Edit") {
    readInputColumns(h, e);
    if (e.Action == "DATE" || e.Action == "TIME") e.Caption = todayText();
    writeInputKeys(e);
    if (e.GotFocus) put("bGotFocus", "-1");
  }
}

}  // namespace

bool DialogCanOpen(int32_t dialog) {
  const AppState& a = app();
  TableHandle h(a.DBServer);
  if (!h.valid() || !h.open(a.DialogDatabasePath, "SELECT ID FROM Dialog WHERE DialogID = " + numberText(dialog))) {
    return true;
  }
  if (h.moveFirst()) return true;
  ShowMessage(8);
  return false;
}

void LoadDialogDefinition() {
  AppState& a = app();
  if (a.CurrentDialogID == 0) return;
  // bDialogLoading stays -1 while rows are copied and is reset to 0 on each exit after this point.
  a.bDialogLoading = -1;
  int32_t k = 1;
  {
    TableHandle h(a.DBServer);
    if (!h.valid()) {
      a.bDialogLoading = 0;
      return;
    }
    // Rows come in ControlType order, so the positions k follow the type names, not the IDs.
    h.open(a.DialogDatabasePath,
           "SELECT * FROM Dialog WHERE DialogID = " + numberText(a.CurrentDialogID) + " ORDER BY ControlType");
    h.moveFirst();
    do {
      DialogElement e;
      readElementColumns(h, e);
      // readStartingValues needs the ControlType and ID set by readElementColumns, so these two
      // calls must stay in this order.
      readStartingValues(h, e);
      e.FrameVisible = static_cast<int16_t>(h.integer("FrameVisible"));
      e.TabIndex = static_cast<int16_t>(h.integer("TabIndex"));
      elementWriter(e)("TabIndex", numberText(e.TabIndex));
      // Type keys come before the common keys, so a DATE or TIME preset set here is the Caption
      // that writeCommonKeys writes.
      writeTypeKeys(h, e);
      writeCommonKeys(e, k, CommonKeys::Definition);
      ++k;
    } while (h.moveNext());
  }
  SetDialogItem(0, "ItemAnzahl", numberText(k), false);
  // OnInit runs only after every row has been written to the container.
  a.DialogContainer.tryCall("OnInit", {a.CurrentProductIndex, a.CurrentDialogID});
  a.bDialogLoading = 0;
}

}  // namespace kav::program
