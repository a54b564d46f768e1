#include "program/startup/dialog_items.h"

#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"

namespace kav::program {

std::string numberText(int64_t value) { return std::to_string(value); }
std::string flagText(bool set) { return set ? "-1" : "0"; }
std::string wordFlagText(bool set) { return set ? "True" : "False"; }
std::string realText(double value) { return RegionalSettings::current().toText(value); }

void SetContainerValue(int32_t product, int32_t dialog, int32_t element, const std::string& name,
                       const std::string& value, bool append) {
  const auto& c = app().DialogContainer;
  if (c.isNothing()) return;
  c.tryCall("SetDialogData", {product, dialog, element, name, value, static_cast<int32_t>(append ? -1 : 0)});
}

std::string GetContainerValue(int32_t product, int32_t dialog, int32_t element, const std::string& name,
                              int32_t index) {
  const auto& c = app().DialogContainer;
  if (c.isNothing()) return "";
  auto r = c.tryCall("GetDialogData", {product, dialog, element, name, index});
  return r.ok() ? r.value.toString() : "";
}

void SetDialogItem(int32_t element, const std::string& name, const std::string& value, bool append) {
  SetContainerValue(app().CurrentProductIndex, app().CurrentDialogID, element, name, value, append);
}

std::string GetDialogItem(int32_t element, const std::string& name, int32_t index) {
  return GetContainerValue(app().CurrentProductIndex, app().CurrentDialogID, element, name, index);
}

namespace {

// A design-pixel column scaled to twips, as a signed 16-bit value; a result
// outside that range is clamped to it.
int16_t scaledTwips(int32_t pixels, float twipsPerPixel, float scale) {
  float factor = twipsPerPixel * scale;
  double r = roundHalfEven(static_cast<double>(static_cast<float>(pixels) * factor));
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<int16_t>(r);
}

bool isLoadType(const std::string& type) {
  return type == "Edit" || type == "CheckBox" || type == "Combo" || type == "ComboList" || type == "Option" ||
         type == "Memo" || type == "Grid";
}

bool loadAvailable() {
  const AppState& a = app();
  auto r = a.DialogContainer.tryCall("IsLoadAvailable", {a.CurrentProductIndex, a.CurrentDialogID});
  return r.ok() && r.value.toBool();
}

std::string loadAnswer(const char* member, int32_t element) {
  const AppState& a = app();
  auto r = a.DialogContainer.tryCall(member, {a.CurrentProductIndex, a.CurrentDialogID, element});
  return r.ok() ? r.value.toString() : "";
}

// One row of table Dialog as LoadDialogDefinition copies it.
struct Row {
  int32_t containerId = 0, dialogId = 0, id = 0, backColor = 0, maxLength = 0, value = 0;
  std::string controlType, windowCaption, buttonBmp, toolTip, caption, action, errorMsg, spaltenName;
  int16_t left = 0, top = 0, width = 0, height = 0, zOrder = 0, active = 0, frameVisible = 0, tabIndex = 0;
  bool buttonCancel = false, buttonDefault = false, fontBold = false, buttonMove = false, bChange = false,
       captionEdit = false, shareData = false, bList = false, isEdit = false, gotFocus = false;
  bool isNegative = false, isDouble = false, isNumeric = false, limit = false;
  double limitOben = 0, limitUnten = 0;
};

void readCommonColumns(TableHandle& h, Row& r) {
  const AppState& a = app();
  r.containerId = h.integer("ContainerID");
  r.controlType = h.text("ControlType");
  r.dialogId = h.longValue("DialogID");
  r.left = scaledTwips(h.integer("Left"), a.TwipsPerPixelX, a.ScaleX);
  r.width = scaledTwips(h.integer("Width"), a.TwipsPerPixelX, a.ScaleX);
  r.top = scaledTwips(h.integer("Top"), a.TwipsPerPixelY, a.ScaleY);
  r.height = scaledTwips(h.integer("Height"), a.TwipsPerPixelY, a.ScaleY);
  r.id = h.longValue("ID");
  r.windowCaption = h.text("WindowCaption");
  r.buttonCancel = h.longValue("ButtonCancel") != 0;
  r.buttonDefault = h.longValue("ButtonDefault") != 0;
  r.buttonBmp = h.text("ButtonBmp");
  r.fontBold = h.longValue("FontBold") != 0;
  r.backColor = h.longValue("BackColor");
  r.toolTip = h.text("ButtonToolTip");
  r.buttonMove = h.longValue("ButtonMove") != 0;
  r.maxLength = h.longValue("MaxLength");
  r.bChange = h.integer("bChange") != 0;
  r.captionEdit = h.longValue("CaptionEdit") != 0;
  r.shareData = h.longValue("ShareData") != 0;
  r.bList = h.longValue("bList") != 0;
  r.isEdit = h.integer("IsEdit") != 0;
  r.gotFocus = h.integer("GotFocus") != 0;
  r.zOrder = static_cast<int16_t>(h.integer("ZOrder"));
}

void readInputColumns(TableHandle& h, Row& r) {
  r.action = h.text("Action");
  r.isNegative = h.longValue("IsNegative") != 0;
  r.isDouble = h.integer("IsDouble") != 0;
  r.isNumeric = h.integer("IsNumeric") != 0;
  r.limit = h.integer("Limit") != 0;
  r.limitOben = h.real("LimitOben");
  r.limitUnten = h.real("LimitUnten");
  r.errorMsg = h.text("ErrorMsg");
  r.spaltenName = h.text("SpaltenName");
}

void writeInputKeys(const Row& r) {
  SetDialogItem(r.id, "IsNegative", flagText(r.isNegative), r.bList);
  SetDialogItem(r.id, "IsDouble", flagText(r.isDouble), r.bList);
  SetDialogItem(r.id, "IsNumeric", flagText(r.isNumeric), r.bList);
  SetDialogItem(r.id, "Limit", flagText(r.limit), r.bList);
  SetDialogItem(r.id, "LimitOben", realText(r.limitOben), r.bList);
  SetDialogItem(r.id, "LimitUnten", realText(r.limitUnten), r.bList);
  SetDialogItem(r.id, "ErrorMsg", r.errorMsg, r.bList);
}

// Caption, Active and Value: from the action library's load data where it
// answers, else from the row.
void readStartingValues(TableHandle& h, Row& r) {
  bool fromLoad = isLoadType(r.controlType) && loadAvailable();
  if (!fromLoad) {
    r.caption = h.text("Caption");
    r.active = static_cast<int16_t>(h.integer("Active"));
    r.value = h.longValue("Value");
    return;
  }
  std::string active = loadAnswer("GetLoadActive", r.id);
  std::string caption = loadAnswer("GetLoadCaption", r.id);
  std::string value = loadAnswer("GetLoadValue", r.id);
  r.active = active.empty() ? static_cast<int16_t>(h.integer("Active")) : toInt16(Val(active)).value_or(0);
  r.caption = caption.empty() ? h.text("Caption") : caption;
  r.value = value.empty() ? h.longValue("Value") : toInt32(Val(value)).value_or(0);
  SetDialogItem(r.id, "Caption", r.caption, r.bList);
  SetDialogItem(r.id, "Active", numberText(r.active), r.bList);
  SetDialogItem(r.id, "Value", numberText(r.value), r.bList);
}

void writeTypeKeys(TableHandle& h, Row& r) {
  const AppState& a = app();
  const std::string& t = r.controlType;
  if (t == "Button") {
    r.action = h.text("Action");
    SetDialogItem(r.id, "Action", r.action, r.bList);
  } else if (t == "Picture") {
    r.action = h.text("Action");
    SetDialogItem(r.id, "Action", r.action, r.bList);
    SetDialogItem(r.id, "hWnd", numberText(a.FirstPictureHandle), r.bList);
  } else if (t == "Grid") {
    r.action = h.text("Action");
    SetDialogItem(r.id, "Action", r.action, r.bList);
    SetDialogItem(r.id, "hWnd", numberText(a.DialogPanelHandle), r.bList);
    SetDialogItem(r.id, "DiaName", "", r.bList);
    SetDialogItem(r.id, "ZeichnungsName", "", r.bList);
  } else if (t == "Combo") {
    readInputColumns(h, r);
    SetDialogItem(r.id, "ComboCaption", r.caption, r.bList);
    SetDialogItem(r.id, "Action", r.action, r.bList);
    writeInputKeys(r);
  } else if (t == "ComboList") {
    r.action = h.text("Action");
    r.spaltenName = h.text("SpaltenName");
    SetDialogItem(r.id, "Action", r.action, r.bList);
  } else if (t == "Label") {
    r.action = h.text("Action");
    SetDialogItem(r.id, "Action", r.action, r.bList);
    r.spaltenName = h.text("SpaltenName");
  } else if (t == "Edit") {
    readInputColumns(h, r);
    if (r.action == "DATE" || r.action == "TIME")
      r.caption = RegionalSettings::current().formatDate(Clock::current().now());
    writeInputKeys(r);
    if (r.gotFocus) SetDialogItem(r.id, "bGotFocus", "-1", r.bList);
  }
}

void writeCommonKeys(const Row& r, int32_t k) {
  auto put = [&](const char* name, const std::string& value) { SetDialogItem(r.id, name, value, r.bList); };
  put("Active", numberText(r.active));
  put("ContainerID", numberText(r.containerId));
  put("ControlType", r.controlType);
  put("DialogID", numberText(r.dialogId));
  put("Value", numberText(r.value));
  put("Left", numberText(r.left));
  put("Top", numberText(r.top));
  put("Width", numberText(r.width));
  put("Height", numberText(r.height));
  put("Caption", r.caption);
  SetDialogItem(0, numberText(k), numberText(r.id), r.bList);
  put("FrameVisible", numberText(r.frameVisible));
  put("FontBold", flagText(r.fontBold));
  put("BackColor", numberText(r.backColor));
  put("WindowCaption", r.windowCaption);
  put("ModalWindowCaption", r.windowCaption);
  put("ButtonCancel", flagText(r.buttonCancel));
  put("ButtonDefault", flagText(r.buttonDefault));
  put("ButtonBitmap", r.buttonBmp);
  put("ButtonToolTip", r.toolTip);
  put("ButtonMove", flagText(r.buttonMove));
  put("MaxLength", numberText(r.maxLength));
  put("bChange", flagText(r.bChange));
  put("IsEdit", flagText(r.isEdit));
  put("CaptionEdit", wordFlagText(r.captionEdit));
  put("ShareData", wordFlagText(r.shareData));
  put("SpaltenName", r.spaltenName);
  put("ZOrder", numberText(r.zOrder));
}

}  // namespace

void LoadDialogDefinition() {
  AppState& a = app();
  if (a.CurrentDialogID == 0) return;
  a.bDialogLoading = -1;
  int32_t k = 1;
  {
    TableHandle h(a.DBServer);
    if (!h.valid()) {
      a.bDialogLoading = 0;
      return;
    }
    h.open(a.DialogDatabasePath,
           "SELECT * FROM Dialog WHERE DialogID = " + numberText(a.CurrentDialogID) + " ORDER BY ControlType");
    h.moveFirst();
    do {
      Row r;
      readCommonColumns(h, r);
      readStartingValues(h, r);
      r.frameVisible = static_cast<int16_t>(h.integer("FrameVisible"));
      r.tabIndex = static_cast<int16_t>(h.integer("TabIndex"));
      SetDialogItem(r.id, "TabIndex", numberText(r.tabIndex), r.bList);
      writeTypeKeys(h, r);
      writeCommonKeys(r, k);
      ++k;
    } while (h.moveNext());
  }
  SetDialogItem(0, "ItemAnzahl", numberText(k), false);
  a.DialogContainer.tryCall("OnInit", {a.CurrentProductIndex, a.CurrentDialogID});
  a.bDialogLoading = 0;
}

}  // namespace kav::program
