// Nesting: a dialog chosen by a button's number, by this window's tree or
// by a tree action opens in the second-level window over this one.
#include "platform/ui/host_ui.h"
#include "program/dialogengine/value_text.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {

void ModalDialog::openNextLevel(Verb verb, const std::string& text, const std::string& tag) {
  AppState& a = app();
  if (verb == Verb::TreeSubDialog) {
    // Without a selected node of this window's tree no dialog is chosen.
    return;
  }
  if (verb == Verb::Tree) {
    SetContainerValue(0, kMainWindowDialog, 0, "TreeDialogID", "", false);
    a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + tag});
    a.ReturnDialogID2 = a.CurrentDialogID;
    a.CurrentDialogID = longOf(GetContainerValue(0, kMainWindowDialog, 0, "TreeDialogID", 0));
    if (a.CurrentDialogID == 0) a.CurrentDialogID = a.ReturnDialogID2;
  } else {
    // "GOSUB" without a number names no dialog.
    if (text.size() < 7) return;
    a.ReturnDialogID2 = a.CurrentDialogID;
    a.CurrentDialogID = verbArgument(text);
    a.bInSubDialog = -1;
  }
  a.TreeNodeKey = "N" + numberText(a.CurrentDialogID);
  if (showNextLevel) {
    showNextLevel(*this);
  } else {
    ui::hostUi().message("Das Dialogfenster der zweiten Ebene ist in dieser Programmversion noch nicht verfügbar.",
                         a.MessageBoxTitle, ui::Icon::Information);
    // What the second level's closing verbs would have done.
    a.CurrentDialogID = a.ReturnDialogID2;
  }
  if (verb == Verb::Tree) {
    updateGrid(true);
    UpdateModalDialog();
  }
}

}  // namespace kav::program
