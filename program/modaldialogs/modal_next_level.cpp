// Nesting: a dialog chosen by a button's number, by this window's tree or
// by a tree action opens in the window one level deeper over this one.
#include "platform/controls/tree.h"
#include "platform/ui/host_ui.h"
#include "program/dialogengine/value_text.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {

void ModalDialog::openNextLevel(Verb verb, const std::string& text, const std::string& tag, bool fromButton) {
  AppState& a = app();
  const int32_t own = a.CurrentDialogID;
  if (verb == Verb::TreeSubDialog) {
    // The dialog of the node selected in this window's tree; without one
    // (or with a node that names no dialog) nothing opens.
    controls::TreeNode* node = tree_ && !tree_->isHidden() ? tree_->selectedNode() : nullptr;
    const int32_t chosen = node ? longOf(node->tag()) : 0;
    if (chosen == 0) return;
    nextLevelReturnDialogID() = own;
    a.CurrentDialogID = chosen;
    a.bInSubDialog = -1;
  } else if (verb == Verb::Tree) {
    SetContainerValue(0, kMainWindowDialog, 0, "TreeDialogID", "", false);
    a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + tag});
    nextLevelReturnDialogID() = own;
    a.CurrentDialogID = longOf(GetContainerValue(0, kMainWindowDialog, 0, "TreeDialogID", 0));
    if (a.CurrentDialogID == 0) {
      a.CurrentDialogID = own;
      SetTreeDialogID();
    }
    // Neither the action nor the tree named a dialog: a window without a
    // dialog would have no button to leave it by. This window's own dialog
    // opens one level deeper as any other.
    if (a.CurrentDialogID == 0) {
      a.CurrentDialogID = own;
      return;
    }
  } else {
    // "GOSUB" without a number (or with one that reads as 0) names no dialog.
    if (text.size() < 7 || verbArgument(text) == 0) return;
    // The row edit opens the row chosen in this window's grid; an empty
    // list has none to open.
    if (verbArgument(text) == kGridRowEditDialog && grid_ && panel_ && panel_->hasGrid && !showsChosenRow()) {
      ui::hostUi().message("Bitte markieren Sie zuerst eine Zeile.", a.MessageBoxTitle, ui::Icon::Information);
      return;
    }
    nextLevelReturnDialogID() = own;
    a.CurrentDialogID = verbArgument(text);
    // Only the first level marks that a nested dialog is open.
    if (depth_ == 1) a.bInSubDialog = -1;
  }
  if (!DialogCanOpen(a.CurrentDialogID)) {
    a.CurrentDialogID = own;
    return;
  }
  a.TreeNodeKey = "N" + numberText(a.CurrentDialogID);
  if (showNextLevel) {
    showNextLevel(*this);
  } else {
    ui::hostUi().message("Ein weiteres Dialogfenster ist in dieser Ebene nicht verfügbar.", a.MessageBoxTitle,
                         ui::Icon::Information);
    // What the next level's closing verbs would have done.
    a.CurrentDialogID = nextLevelReturnDialogID();
  }
  if (!isLoaded()) return;
  // After "GOSUB" and "DIALO" nothing follows: the window stays as the user
  // left it, and only the first level's grid shows its rows again (what the
  // nested dialog added, the article chosen there), without a click. After
  // "TREE " the grid is filled anew and, but after a nested window's tool,
  // the controls refreshed.
  if (verb != Verb::Tree) {
    if (depth_ == 1) showGridRows();
    return;
  }
  refillGrid();
  if (depth_ == 1 || fromButton) UpdateModalDialog();
}

}  // namespace kav::program
