/*
 * Turns one row of table Dialog into a DialogElement and writes its values into the dialog-data
 * container of the current product and dialog. The read functions fill the struct and scale
 * positions and sizes from design pixels to twips. The type steps then write their keys one by one
 * through an ElementWriter, and writeCommonKeys gathers the rest in a DialogItemPairs for a single
 * call. A row is read before it is written, since the writers use the ID, bList, Action and
 * Caption that the read left in the struct.
 */
#include "program/startup/dialog_element.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/numbers.h"
#include "platform/base/regional.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

// A design-pixel value scaled to twips as a signed 16-bit value (the factor
// formed in single precision, halves to even); out-of-range results are clamped.
int16_t scaledTwips(int32_t pixels, float twipsPerPixel, float scale) {
  // The factor is rounded to float before it is widened to double; at 15 twips per pixel and scale
  // 1, 100 pixels give 1500.
  float factor = twipsPerPixel * scale;
  double r = roundHalfEven(static_cast<double>(pixels) * static_cast<double>(factor));
  // The clamp keeps the cast in range: 3000 pixels at factor 15 give 45000, which is stored as
  // 32767.
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<int16_t>(r);
}

}  // namespace

void readElementColumns(TableHandle& h, DialogElement& e) {
  const AppState& a = app();
  // Action and SpaltenName are set only by a type's own step, so for any other type
  // writeCommonKeys writes an empty SpaltenName.
  e.Action.clear();
  e.SpaltenName.clear();
  e.ButtonBmp.clear();
  e.ContainerID = h.integer("ContainerID");
  e.ControlType = h.text("ControlType");
  e.DialogID = h.longValue("DialogID");
  // Horizontal values use the X factors and vertical ones the Y factors, so each axis scales on
  // its own.
  e.Left = scaledTwips(h.integer("Left"), a.TwipsPerPixelX, a.ScaleX);
  e.Width = scaledTwips(h.integer("Width"), a.TwipsPerPixelX, a.ScaleX);
  e.Top = scaledTwips(h.integer("Top"), a.TwipsPerPixelY, a.ScaleY);
  e.Height = scaledTwips(h.integer("Height"), a.TwipsPerPixelY, a.ScaleY);
  e.ID = h.longValue("ID");
  e.WindowCaption = h.text("WindowCaption");
  e.ButtonCancel = h.longValue("ButtonCancel") != 0;
  e.ButtonDefault = h.longValue("ButtonDefault") != 0;
  e.ButtonBmp = h.text("ButtonBmp");
  e.FontBold = h.longValue("FontBold") != 0;
  e.BackColor = h.longValue("BackColor");
  e.ButtonToolTip = h.text("ButtonToolTip");
  e.ButtonMove = h.longValue("ButtonMove") != 0;
  e.MaxLength = h.longValue("MaxLength");
  e.bChange = h.integer("bChange") != 0;
  e.CaptionEdit = h.longValue("CaptionEdit") != 0;
  e.ShareData = h.longValue("ShareData") != 0;
  e.bList = h.longValue("bList") != 0;
  e.IsEdit = h.integer("IsEdit") != 0;
  e.GotFocus = h.integer("GotFocus") != 0;
  e.ZOrder = static_cast<int16_t>(h.integer("ZOrder"));
  e.IsVisible = h.integer("IsVisible") != 0;
  e.TooltipText = h.text("TooltipText");
}

void readInputColumns(TableHandle& h, DialogElement& e, bool withErrorMsg) {
  e.Action = h.text("Action");
  e.IsNegative = h.longValue("IsNegative") != 0;
  e.IsDouble = h.integer("IsDouble") != 0;
  e.IsNumeric = h.integer("IsNumeric") != 0;
  e.Limit = h.integer("Limit") != 0;
  e.LimitOben = h.real("LimitOben");
  e.LimitUnten = h.real("LimitUnten");
  // A count of 20 is kept as 15, and a negative count becomes 0.
  e.Nachkommastellen = static_cast<int16_t>(std::clamp(h.integer("Nachkommastellen"), 0, 15));
  if (withErrorMsg) e.ErrorMsg = h.text("ErrorMsg");
  e.SpaltenName = h.text("SpaltenName");
}

ElementWriter elementWriter(const DialogElement& e) {
  // ID and bList are copied into the writer, so later changes to e do not redirect it; the product
  // and dialog are the ones current at each write.
  int32_t id = e.ID;
  bool append = e.bList;
  return [id, append](const char* key, const std::string& value) { SetDialogItem(id, key, value, append); };
}

void writeInputKeys(const DialogElement& e) {
  auto put = elementWriter(e);
  put("IsNegative", flagText(e.IsNegative));
  put("IsDouble", flagText(e.IsDouble));
  put("IsNumeric", flagText(e.IsNumeric));
  put("Limit", flagText(e.Limit));
  put("LimitOben", realText(e.LimitOben));
  put("LimitUnten", realText(e.LimitUnten));
  put("ErrorMsg", e.ErrorMsg);
  // Only a field that says how many decimals it keeps gets the value: the
  // elements of every other dialog table stay as they were.
  if (e.Nachkommastellen > 0) put("Nachkommastellen", numberText(e.Nachkommastellen));
}

void writeCommonKeys(const DialogElement& e, int32_t position, CommonKeys which, bool captionWritten) {
  // The element's own keys go to the container together at the end.
  DialogItemPairs keys(e.ID, e.bList);
  auto put = [&keys](std::string_view key, std::string_view value) { keys.add(key, value); };
  put("Active", numberText(e.Active));
  put("ContainerID", numberText(e.ContainerID));
  put("ControlType", e.ControlType);
  put("DialogID", numberText(e.DialogID));
  put("Value", numberText(e.Value));
  put("Left", numberText(e.Left));
  put("Top", numberText(e.Top));
  put("Width", numberText(e.Width));
  put("Height", numberText(e.Height));
  if (!captionWritten) put("Caption", e.Caption);
  // The position goes to element 0 at once, while the element's own keys wait in keys: position 3
  // of element 42 writes key "3" with value "42" before any of element 42's keys.
  SetDialogItem(0, numberText(position), numberText(e.ID), e.bList);
  put("FrameVisible", numberText(e.FrameVisible));
  put("FontBold", flagText(e.FontBold));
  put("BackColor", numberText(e.BackColor));
  if (which == CommonKeys::Definition) {
    put("WindowCaption", e.WindowCaption);
    put("ModalWindowCaption", e.WindowCaption);
  } else if (which == CommonKeys::Build) {
    put("WindowCaption", e.WindowCaption);
  }
  put("ButtonCancel", flagText(e.ButtonCancel));
  put("ButtonDefault", flagText(e.ButtonDefault));
  put("ButtonBitmap", e.ButtonBmp);
  put("ButtonToolTip", e.ButtonToolTip);
  put("ButtonMove", flagText(e.ButtonMove));
  put("MaxLength", numberText(e.MaxLength));
  put("bChange", flagText(e.bChange));
  put("IsEdit", flagText(e.IsEdit));
  put("CaptionEdit", wordFlagText(e.CaptionEdit));
  put("ShareData", wordFlagText(e.ShareData));
  put("SpaltenName", e.SpaltenName);
  put("ZOrder", numberText(e.ZOrder));
  if (which != CommonKeys::Definition) {
    put("IsVisible", flagText(e.IsVisible));
    // TooltipText is written straight away to the main window dialog under product 0, at the
    // element's ID.
    SetContainerValue(0, kMainWindowDialog, e.ID, "TooltipText", e.TooltipText, e.bList);
  }
  // All keys added above reach the container here, after the position and tooltip calls.
  keys.write();
}

void writeActionKey(TableHandle& h, DialogElement& e) {
  e.Action = h.text("Action");
  elementWriter(e)("Action", e.Action);
}

void writePictureKeys(TableHandle& h, DialogElement& e, int64_t pictureHandle) {
  writeActionKey(h, e);
  elementWriter(e)("hWnd", numberText(pictureHandle));
}

void writeGridKeys(TableHandle& h, DialogElement& e) {
  writeActionKey(h, e);
  auto put = elementWriter(e);
  // Every grid gets the app's dialog panel as its hWnd.
  put("hWnd", numberText(app().DialogPanelHandle));
  put("DiaName", "");
  put("ZeichnungsName", "");
}

void writeComboKeys(TableHandle& h, DialogElement& e) {
  readInputColumns(h, e);
  auto put = elementWriter(e);
  // The items are the row's, also where the action library's load data
  // gave the box another caption.
  put("ComboCaption", h.text("Caption"));
  put("Action", e.Action);
  writeInputKeys(e);
}

void writeEditKeys(TableHandle& h, DialogElement& e) {
  readInputColumns(h, e);
  if (e.SpaltenName == "RaumID") {
    e.Caption = numberText(app().RaumID);
    SetContainerValue(0, kMainWindowDialog, 0, "RaumID", e.Caption, false);
  }
  // The date preset comes after the room number one, so a DATE or TIME row in column RaumID shows
  // today's date; writeCommonKeys writes the Caption later.
  if (e.Action == "DATE" || e.Action == "TIME") e.Caption = todayText();
  writeInputKeys(e);
}

void writeComboListKeys(TableHandle& h, DialogElement& e) {
  e.Action = h.text("Action");
  e.SpaltenName = h.text("SpaltenName");
  auto put = elementWriter(e);
  put("Action", e.Action);
  // e.Caption must already be set, as readStartingValues does.
  put("ComboCaption", e.Caption);
}

std::string comboDefault(const std::string& caption) {
  if (caption.find('|') == std::string::npos) return caption;
  // Empty pieces are skipped: "|980|820" gives "980", and "||" runs out of pieces and gives "".
  for (size_t start = 0;;) {
    const size_t bar = caption.find('|', start);
    std::string piece = caption.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (!piece.empty()) return piece;
    if (bar == std::string::npos) return "";
    start = bar + 1;
  }
}

std::string todayText() { return RegionalSettings::current().formatDate(Clock::current().now()); }

}  // namespace kav::program
