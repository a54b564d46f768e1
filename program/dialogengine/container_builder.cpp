// Building a dialog from the values the container holds for it: the
// element list under element 0 gives the elements in build order, each
// element's keys give its record.
#include <utility>

#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/placement.h"
#include "program/dialogengine/value_text.h"
#include "program/startup/app_state.h"
#include "program/startup/project_changes.h"
#include "program/startup/dialog_element.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

// Caption, Active and Value: the action library's load data where it
// answers, written back; else the stored values, which stay as they are (a
// grid's or list's "Caption" holds all its rows).
void workOutStartingValues(DialogElement& e, LoadTypes loadTypes) {
  auto stored = [&](const char* name) { return GetDialogItem(e.ID, name, 0); };
  e.Caption = stored("Caption");
  e.Active = intOf(stored("Active"));
  e.Value = longOf(stored("Value"));
  if (!isLoadType(e.ControlType, loadTypes) || !loadAvailable()) return;
  std::string active = loadAnswer("GetLoadActive", e.ID);
  std::string caption = loadAnswer("GetLoadCaption", e.ID);
  std::string value = loadAnswer("GetLoadValue", e.ID);
  auto put = elementWriter(e);
  // A drop-down list's "Caption" holds the entries of its lookup table; the
  // load data choose among them by "Value" and leave them in place.
  bool lookupEntries = e.ControlType == "ComboList" && stored("Action").rfind("DLLTAB", 0) == 0 && !e.bList;
  if (!caption.empty() && !lookupEntries) {
    e.Caption = caption;
    put("Caption", e.Caption);
  }
  if (!active.empty()) {
    e.Active = intOf(active);
    put("Active", numberText(e.Active));
  }
  if (!value.empty()) {
    e.Value = longOf(value);
    put("Value", numberText(e.Value));
  }
}

// A stored flag: a number other than 0, or the word True.
bool storedFlag(const std::string& text) { return text == "True" || (text != "False" && flagOf(text)); }

DialogElement storedElement(int32_t id, LoadTypes loadTypes) {
  auto stored = [id](const char* name) { return GetDialogItem(id, name, 0); };
  DialogElement e;
  e.ID = id;
  e.ControlType = stored("ControlType");
  e.ContainerID = longOf(stored("ContainerID"));
  e.TabIndex = intOf(stored("TabIndex"));
  e.ButtonCancel = storedFlag(stored("ButtonCancel"));
  e.ButtonDefault = storedFlag(stored("ButtonDefault"));
  e.ButtonBmp = stored("ButtonBitmap");
  e.FontBold = storedFlag(stored("FontBold"));
  e.BackColor = longOf(stored("BackColor"));
  e.ButtonToolTip = stored("ButtonToolTip");
  e.MaxLength = longOf(stored("MaxLength"));
  e.bList = flagOf(stored("bList"));
  e.SpaltenName = stored("SpaltenName");
  e.ZOrder = intOf(stored("ZOrder"));
  e.TooltipText = GetContainerValue(0, kMainWindowDialog, id, "TooltipText", 0);
  workOutStartingValues(e, loadTypes);
  // What the placements read for themselves.
  e.Left = intOf(stored("Left"));
  e.Top = intOf(stored("Top"));
  e.Width = intOf(stored("Width"));
  e.Height = intOf(stored("Height"));
  e.FrameVisible = intOf(stored("FrameVisible"));
  e.Action = stored("Action");
  e.ComboCaption = stored("ComboCaption");
  e.TabCardAnzahl = intOf(stored("TabCardAnzahl"));
  return e;
}

// The window's caption: element 0's. A level whose table build keeps each
// row's caption at the row's own element (and none at element 0 unless the
// dialog's window row gave the dialog one) shows the last of those, as its
// build from the table did.
std::string storedWindowCaption(const BuildPolicy& policy) {
  std::string caption = GetDialogItem(0, "ModalWindowCaption", 0);
  if (!caption.empty() || !policy.windowCaptionAtElement) return caption;
  const int32_t n = longOf(GetDialogItem(0, "ItemAnzahl", 0));
  for (int32_t i = 1; i <= n - 1; ++i) {
    std::string own = GetDialogItem(longOf(GetDialogItem(0, numberText(i), 0)), "ModalWindowCaption", 0);
    if (!own.empty()) caption = std::move(own);
  }
  return caption;
}

}  // namespace

bool DialogPanel::buildFromContainer() {
  const OwnWrites building;
  AppState& a = app();
  restingState();
  shownDialog = a.CurrentDialogID;
  hasGrid = false;
  // The emptied panel is drawn; a closing command among the pending events
  // ends the build with the window.
  if (!runPendingEvents()) return false;
  if (a.CurrentDialogID == 0) return true;
  if (level == PanelLevel::Modal) {
    std::string caption = storedWindowCaption(buildPolicy);
    if (!caption.empty()) host.setWindowCaption(caption);
  }
  a.bDialogLoading = -1;
  UnscaledLayout unscaled(level);
  BuildState b(pools, frameTable, UsedOptionCount, Builder::Container, &host);
  b.UsedOptionCount = 0;
  b.modal = level == PanelLevel::Modal;
  int32_t n = longOf(GetDialogItem(0, "ItemAnzahl", 0));
  b.startTabOrder(n);
  for (int32_t i = 1; i <= n - 1; ++i) {
    DialogElement e = storedElement(longOf(GetDialogItem(0, numberText(i), 0)), buildPolicy.fromContainer);
    PlaceElement(b, e);
  }
  b.applyTabOrder();
  hasGrid = b.gridPlaced;
  a.DialogContainer.tryCall("OnInit", {a.CurrentProductIndex, a.CurrentDialogID});
  host.dialogInitialised();
  if (!fillAndSurvive(b)) return false;
  host.showPanel(true);
  a.bDialogLoading = 0;
  return true;
}

}  // namespace kav::program
