// The action bar of the first- and second-level windows: built once per
// load from the MenuBar rows of the window's level; its tools carry out the
// verbs, and the current dialog's context band pops up on a right click in
// the grid or the tree.
#include <QCursor>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/controls/tree.h"
#include "platform/forms/buttons.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/value_text.h"
#include "program/mainwindow/menu_bar.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/modaldialogs/verb_text.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {

void ModalDialog::SetMenuBar() {
  if (!bar_ || depth_ >= kDeepestLevel) return;
  MenuBarRows rows;
  rows.zuordnung = depth_;
  // The second level's entries end in a blank, the first level's begin with one.
  rows.blankBehind = depth_ == 2;
  BuildMenuBar(*bar_, rows);
  treeNodeTools_.clear();
  for (int i = 0; i < bar_->toolCount(); ++i) {
    controls::BarTool* tool = bar_->toolAt(i);
    if (tool && tool->enabled() && verbOf(tool->supplement(), false, depth_) == Verb::TreeSubDialog)
      treeNodeTools_.push_back(tool);
  }
  updateTreeNodeTools();
}

void ModalDialog::updateTreeNodeTools() {
  const controls::TreeNode* node = tree_ && !tree_->isHidden() ? tree_->selectedNode() : nullptr;
  const bool canOpen = node && longOf(node->tag()) != 0;
  for (controls::BarTool* tool : treeNodeTools_) tool->setEnabled(canOpen);
  // The dialog's buttons of that verb ("Artikel hinzufügen"): as their
  // element's "Active" says while such a node is chosen, else greyed.
  if (!panel_) return;
  forms::Pool<forms::CommandButton>& buttons = panel_->pools.Button;
  for (int i = 0; i <= buttons.ubound(); ++i) {
    forms::CommandButton* button = buttons[i];
    if (!button || !button->visible()) continue;
    const int32_t element = longOf(button->tag());
    if (verbOf(GetDialogItem(element, "Action", 0), true, depth_) != Verb::TreeSubDialog) continue;
    button->setEnabled(canOpen && flagOf(GetDialogItem(element, "Active", 0)));
  }
}

void ModalDialog::ActiveBar21_Command(controls::BarTool& tool) {
  runVerb(tool.supplement(), tool.tag(), false, nullptr);
}

void ModalDialog::showContextMenu(int button) {
  if (button != 2 || !bar_) return;
  std::string band = GetContainerValue(0, kMainWindowDialog, app().CurrentDialogID, "KontextMenu", 0);
  // A name that no band of this bar bears shows nothing.
  if (!band.empty()) bar_->popUpBand(band, QCursor::pos());
}

}  // namespace kav::program
