// Building a dialog from its rows of table Dialog: each row is read into
// the element record, its keys are written into the container, and the
// element is placed on the next member of its type's pool.
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/placement.h"
#include "program/dialogengine/value_text.h"
#include "program/startup/app_state.h"
#include "program/startup/project_changes.h"
#include "program/startup/dialog_element.h"
#include "program/startup/dialog_items.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

// A drop-down list's entries go into its "Caption" and "Value" lists.
void writeComboListEntries(DialogElement& e) {
  int32_t i = 0;
  auto entry = [&](const std::string& text) {
    SetDialogItem(e.ID, "Caption", text, e.bList);
    SetDialogItem(e.ID, "Value", numberText(i), e.bList);
    ++i;
  };
  if (isLookupAction(e.Action)) {
    // The first entry replaces the lists, later ones are appended.
    std::vector<std::string> entries = lookupEntries(e.Action, e.SpaltenName);
    for (size_t r = 0; r < entries.size(); ++r) {
      e.bList = r != 0;
      SetDialogItem(e.ID, "Value", numberText(i), e.bList);
      SetDialogItem(e.ID, "Caption", entries[r], e.bList);
      ++i;
    }
    return;
  }
  std::vector<std::string> entries = splitCaption(e.Caption);
  for (const std::string& text : entries) entry(text);
  // The common keys see the last entry only.
  if (!entries.empty()) e.Caption = entries.back();
}

// A modal level's drop-down list: its item text stays whole in
// "ComboCaption"; a "Preise" list names the current price database.
void writeModalComboListKeys(TableHandle& h, DialogElement& e) {
  const std::string& prices = app().PriceDatabaseName;
  if (h.text("Action") == "Preise" && !prices.empty()) e.Caption = prices;
  writeComboListKeys(h, e);
  e.ComboCaption = e.Caption;
}

// The type's own keys, read and written before the common keys.
void writeTypeKeys(TableHandle& h, DialogElement& e, PanelPools& pools, int16_t pictureIndex,
                   const BuildPolicy& policy) {
  auto put = elementWriter(e);
  const std::string& t = e.ControlType;
  if (t == "Tree") {
    e.SpaltenName = h.text("Spaltenname");
    put("Spaltenname", e.SpaltenName);
  } else if (t == "Button") {
    // The address that "Inter" and "Email" open.
    if (policy.modalRows) e.SpaltenName = h.text("SpaltenName");
    writeActionKey(h, e);
    SetContainerValue(0, kMainWindowDialog, e.ID, "ErrorMsg", e.ErrorMsg, e.bList);
  } else if (t == "Picture") {
    forms::PictureBox* box = pools.Pict[pictureIndex];
    writePictureKeys(h, e, box ? box->hWnd() : 0);
  } else if (t == "Grid") {
    writeActionKey(h, e);
    put("hWnd", numberText(pools.panelHandle()));
    put("DiaName", "");
    put("ZeichnungsName", "");
  } else if (t == "Combo") {
    writeComboKeys(h, e);
  } else if (t == "ComboList" && policy.modalRows) {
    writeModalComboListKeys(h, e);
  } else if (t == "ComboList") {
    writeComboListKeys(h, e);
    e.ComboCaption = e.Caption;
    writeComboListEntries(e);
  } else if (t == "aCard") {
    e.TabCardAnzahl = static_cast<int16_t>(h.integer("TabCardAnzahl"));
    put("TabCardAnzahl", numberText(e.TabCardAnzahl));
  } else if (t == "Label") {
    writeActionKey(h, e);
    e.SpaltenName = h.text("SpaltenName");
  } else if (t == "Edit") {
    writeEditKeys(h, e);
  }
}

}  // namespace

bool DialogPanel::buildFromTable() {
  const OwnWrites building;
  AppState& a = app();
  restingState();
  shownDialog = a.CurrentDialogID;
  hasGrid = false;
  if (a.CurrentDialogID == 0) return true;
  a.bDialogLoading = -1;
  UnscaledLayout unscaled(level);
  BuildState b(pools, frameTable, UsedOptionCount, Builder::Table, &host);
  b.UsedOptionCount = 0;
  b.modal = level == PanelLevel::Modal;
  int32_t k = 1;
  {
    TableHandle h(a.DBServer);
    if (!h.valid()) {
      // Nothing can be read: the empty panel still takes input.
      a.bDialogLoading = 0;
      host.showPanel(true);
      return true;
    }
    h.open(a.DialogDatabasePath,
           "SELECT * FROM Dialog WHERE DialogID = " + numberText(a.CurrentDialogID) + " ORDER BY ControlType");
    bool row = h.moveFirst();
    int32_t n = h.recordCount(false);
    b.startTabOrder(n);
    // A dialog without rows stores no element on the main panel; a modal
    // level makes its one pass, which stores an empty element 0.
    bool pass = row || buildPolicy.modalRows;
    while (pass) {
      DialogElement e;
      readElementColumns(h, e);
      if (!e.WindowCaption.empty()) {
        host.setWindowCaption(e.WindowCaption);
        if (level == PanelLevel::Modal) {
          SetDialogItem(buildPolicy.windowCaptionAtElement ? e.ID : 0, "ModalWindowCaption", e.WindowCaption,
                        e.bList);
        }
      }
      e.ErrorMsg = h.text("ErrorMsg");
      readStartingValues(h, e, buildPolicy.fromTable);
      e.FrameVisible = static_cast<int16_t>(h.integer("FrameVisible"));
      e.TabIndex = static_cast<int16_t>(h.integer("TabIndex"));
      elementWriter(e)("TabIndex", numberText(e.TabIndex));
      writeTypeKeys(h, e, pools, b.count.pictures, buildPolicy);
      writeCommonKeys(e, k, CommonKeys::Build);
      ++k;
      PlaceElement(b, e);
      pass = row && h.moveNext();
    }
  }
  SetDialogItem(0, "ItemAnzahl", numberText(k), false);
  b.applyTabOrder();
  hasGrid = b.gridPlaced;
  a.DialogContainer.tryCall("OnInit", {a.CurrentProductIndex, a.CurrentDialogID});
  host.dialogInitialised();
  if (!fillAndSurvive(b)) return false;
  host.showPanel(true);
  a.bDialogLoading = 0;
  // The last marked text field that can take the focus keeps it.
  for (int i = 0; i < a.counts.MaxEditCount; ++i) {
    forms::TextBox* edit = pools.Edit[i];
    if (!edit || !edit->isVisibleTo(pools.panel()) || !edit->isEnabled()) continue;
    if (flagOf(GetDialogItem(longOf(edit->tag()), "bGotFocus", 0))) edit->setFocus();
  }
  return true;
}

}  // namespace kav::program
