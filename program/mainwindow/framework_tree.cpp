// The dialog tree: built from table Tree; what selecting and double-clicking
// a node does; where a dialog is shown (panel or first-level modal window);
// the next and previous buttons; the node's info line.

#include <cmath>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/controls/image_list.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/forms/buttons.h"
#include "platform/forms/label.h"
#include "platform/ui/host_ui.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/mainwindow/tree_items.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/sql_text.h"
#include "program/startup/table_handle.h"

namespace kav::program {

namespace {

constexpr int kTreeLimit = 1000;

void notSupported() {
  ui::hostUi().message("Funktion wird noch nicht unterstützt", app().MessageBoxTitle);
}

}  // namespace

void Framework::SetTreeItems() {
  FillTreeItems(*tree_, *images_, "Tree", false);
  // The first node, whose dialog the window starts with, is the current one
  // until the user chooses another; the tree shows it.
  tree_->selectNodeAt(1);
  // The navigation buttons start as choosing that node sets them.
  chosenNodeKey_.clear();
  if (controls::TreeNode* first = tree_->nodeAt(1)) {
    app().TreeNodeKey = first->key();
    chosenNodeKey_ = first->key();
    setNavigationFor(*first);
  }
}

Framework::TreeKeys Framework::treeKeys() {
  const AppState& a = app();
  return {a.TreeNodeKey, a.FirstSiblingKey, a.LastSiblingKey};
}

// The windows over the main window took the tree keys for their own trees
// and dialogs: once they have closed, the main window's are again those it
// had when the first opened, and the info line and the navigation buttons
// speak of the node they name, the one the tree shows chosen and steps on
// from (choosing it again opens its window again).
void Framework::returnToChosenNode(const TreeKeys& before) {
  AppState& a = app();
  a.TreeNodeKey = before.node;
  a.FirstSiblingKey = before.firstSibling;
  a.LastSiblingKey = before.lastSibling;
  if (!isLoaded() || !tree_ || !tree_->node(before.node)) return;
  SetNavigationButtons(false);
  ShowTreeInfo();
}

// A node with children lets the user go both ways; a leaf neither before
// its first sibling nor after its last.
void Framework::setNavigationFor(const controls::TreeNode& node) {
  AppState& a = app();
  if (node.childCount() > 0) {
    SetNavigationButtons(true);
    return;
  }
  a.FirstSiblingKey = node.firstSibling() ? node.firstSibling()->key() : node.key();
  a.LastSiblingKey = node.lastSibling() ? node.lastSibling()->key() : node.key();
  SetNavigationButtons(false);
}

void Framework::trvDialogSS_NodeSelect(controls::TreeNode& node) {
  AppState& a = app();
  if (a.bInSubDialog == -1 && refuseWhileInSubDialog()) {
    // The panel still shows the sub-dialog: the node chosen before stays the
    // tree's chosen one (marked against what the click or key that chose the
    // refused node still selects), and choosing the refused node again is
    // another try.
    if (!isLoaded()) return;
    if (controls::TreeNode* chosen = tree_ ? tree_->node(chosenNodeKey_) : nullptr) {
      tree_->selectNode(chosen);
      tree_->markNode(chosen);
    }
    return;
  }
  chosenNodeKey_ = node.key();
  const int32_t dialogBefore = a.CurrentDialogID;
  // Each pass of the pending events may close the window (and its tree):
  // the selection then ends there.
  if (!forms::doEventsWithin(*this)) return;
  if (a.bInfoText == -1) {
    if (auto* p = status_->panel(1)) p->setText("Fertig...");
  }
  if (QWidget* view = rtfText(); view && !view->isHidden()) view->hide();
  wndChild_->update();

  a.TreeNodeKey = node.key();
  const std::string tag = node.tag();
  const double tagValue = Val(tag);
  a.CurrentDialogID = toInt32(tagValue).value_or(0);

  if (node.childCount() > 0) {
    if (a.bWndChildVisible == 0) {
      wndChild_->hide();
    } else if (a.CurrentDialogID == -3) {
      ShowBitmap();
      wndChild_->hide();
    } else {
      wndChild_->show();
      setMainValue("TreeNodeTag", tag);
      if (!forms::doEventsWithin(*this)) return;
      if (a.MainDialogID != 0) {
        a.CurrentDialogID = a.MainDialogID;
        n_.engine->UpdateGrid(-1);
        if (!isLoaded()) return;
      }
    }
    setNavigationFor(node);
  } else {
    setNavigationFor(node);
    const int32_t t = a.CurrentDialogID;
    if (t == -1 || t < -3) {
      notSupported();
      if (!isLoaded()) return;
      returnFromRefusedNode(dialogBefore);
      return;
    }
    if (t == -2 || t > kTreeLimit) {
      ShowFile();
    } else if (t == -3) {
      ShowBitmap();
      if (!forms::doEventsWithin(*this)) return;
      ShowFile();
    } else {
      if (!forms::doEventsWithin(*this)) return;
      n_.engine->SetDefaultValueTreeDialog();
      setMainValue("TreeCaption", node.text());
      setMainValue("TreeNodeTag", tag);
      setMainValue("TreeDialogID", numberText(a.CurrentDialogID));
      if (a.bDoubleKlickDialog == 0) {
        // A window that closed meanwhile goes with the next pass of events,
        // while the click that chose the node is still being handled.
        SetTreeDialog();
        if (!isLoaded() || !forms::doEventsWithin(*this)) return;
      }
    }
  }
  ShowTreeInfo();
}

// The panel still shows the dialog it showed before a node it refused, and
// its grid's menu and refresh address that dialog. The tree, the info line
// and the navigation buttons speak of the refused node, the one chosen
// last, so that the next step goes on past it.
void Framework::returnFromRefusedNode(int32_t dialogShown) {
  app().CurrentDialogID = dialogShown;
  ShowTreeInfo();
}

void Framework::speakOfNode(const std::string& key) {
  app().TreeNodeKey = key;
  if (controls::TreeNode* node = tree_ ? tree_->node(key) : nullptr) {
    setNavigationFor(*node);
  } else {
    SetNavigationButtons(false);
  }
  ShowTreeInfo();
}

void Framework::trvDialogSS_DblClick() {
  AppState& a = app();
  n_.engine->SetDefaultValueTreeDialog();
  if (a.bInSubDialog == -1 && refuseWhileInSubDialog()) return;
  std::string tag = mainValue("TreeNodeTag");
  if (tag != "0") {
    runAction(a.CurrentProductIndex, a.CurrentDialogID, "ActionTree" + tag);
    SetTreeDialog();
  }
}

void Framework::SetDialog() {
  AppState& a = app();
  if (a.CurrentDialogID == 0) return;
  showCurrentDialog(GetContainerValue(a.CurrentProductIndex, a.CurrentDialogID, 0, "ModalWindowCaption", 0), false);
}

// The dialog a grid row opens for editing. A dialog number of 0 (the row's
// action named none) is built too: the panel then no longer shows the grid's
// dialog, whose entries would go nowhere. Input still pending runs before
// the modal window opens.
void Framework::SetEditDialog() {
  AppState& a = app();
  showCurrentDialog(GetContainerValue(a.CurrentProductIndex, a.CurrentDialogID, 0, "ModalWindowCaption", 0), true);
}

// The current dialog in the first-level modal window when it has a window
// caption, else in the panel.
void Framework::showCurrentDialog(const std::string& modalCaption, bool pendingEventsFirst) {
  AppState& a = app();
  if (!modalCaption.empty() && !isUsable()) return;
  a.bDialogIsModal = modalCaption.empty() ? 0 : -1;
  if (!modalCaption.empty()) {
    if (a.bWndChildVisible == 0) wndChild_->hide();
    a.bInSubDialog = -1;
    if (pendingEventsFirst && !forms::doEventsWithin(*this)) {
      a.bInSubDialog = 0;
      return;
    }
    const TreeKeys before = treeKeys();
    n_.modal->showModal(*this);
    bringToFront();
    returnToChosenNode(before);
  } else if (isLoadAvailable(a.CurrentProductIndex, a.CurrentDialogID)) {
    n_.engine->SetDialogFromMemory();
  } else {
    n_.engine->SetDialogFromDatabase();
  }
}

void Framework::SetTreeDialog() {
  AppState& a = app();
  if (a.CurrentDialogID == 0) return;
  std::string caption = GetContainerValue(0, a.CurrentDialogID, 0, "ModalWindowCaption", 0);
  if (!caption.empty() && !isUsable()) return;
  a.bDialogIsModal = caption.empty() ? 0 : -1;
  if (!caption.empty()) {
    if (a.bWndChildVisible == 0) wndChild_->hide();
    a.bInSubDialog = -1;
    a.CurrentProductIndex = 1;
    // A closing command among the pending events ends the program's windows:
    // nothing opens over a window that is gone.
    bool stays = forms::doEventsWithin(*this);
    if (stays) {
      forms::HourglassScope hourglass;
      copyProductID(0, a.CurrentProductIndex);
      stays = forms::doEventsWithin(*this);
    }
    if (!stays) {
      a.bInSubDialog = 0;
      return;
    }
    runAction(a.CurrentProductIndex, a.CurrentDialogID, "Action" + std::to_string(a.CurrentDialogID));
    SetContainerValue(a.CurrentProductIndex, kMainWindowDialog, 0, "SaveDialogID", numberText(a.CurrentDialogID),
                      false);
    const TreeKeys before = treeKeys();
    n_.modal->showModal(*this);
    bringToFront();
    returnToChosenNode(before);
  } else if (isLoadAvailable(a.CurrentProductIndex, a.CurrentDialogID)) {
    n_.engine->SetDialogFromMemory();
  } else {
    n_.engine->SetDialogFromDatabase();
  }
}

// A window that has gone (closed while a dialog over it ended) is not loaded
// again for its buttons.
void Framework::SetNavigationButtons(bool enableBoth) {
  const AppState& a = app();
  if (a.bNavigationButtons != -1 || !isLoaded()) return;
  forms::CommandButton* next = cmdButton_[1];
  forms::CommandButton* previous = cmdButton_[2];
  bool previousOn = true, nextOn = true;
  if (!enableBoth) {
    if (a.TreeNodeKey == a.FirstSiblingKey) {
      previousOn = false;
    } else if (a.TreeNodeKey == a.LastSiblingKey) {
      nextOn = false;
    }
  }
  if (previous) previous->setEnabled(previousOn);
  if (next) next->setEnabled(nextOn);
}

void Framework::DisableNavigationButtons() {
  if (app().bNavigationButtons != -1 || !isLoaded()) return;
  if (auto* previous = cmdButton_[2]) previous->setEnabled(false);
  if (auto* next = cmdButton_[1]) next->setEnabled(false);
}

void Framework::UpdateTree() {
  std::string v = mainValue("MainTreeEnabled");
  if (v.empty()) return;
  tree_->setEnabled(Val(v) != 0);
}

void Framework::ShowTreeInfo() {
  const AppState& a = app();
  if (a.TreeNodeKey.empty()) return;
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  std::string text;
  if (auto query = treeRowQuery(a.TreeNodeKey)) {
    h.open(a.DialogDatabasePath, *query, true);
    text = h.text("Info");
  }
  showInfoText(text);
  h.close();
}

// A status text in text panel 1 (padded for its alignment) or in the status
// bar's first panel, as the configuration says.
void Framework::showInfoText(const std::string& text) {
  if (app().bInfoText == -1) {
    if (auto* panel = pnlText_[1]) {
      int alignment = textPanelAlignment(1);
      if (alignment >= 0 && alignment <= 2) {
        panel->setCaption("  " + text);
      } else if (alignment >= 3 && alignment <= 5) {
        panel->setCaption(text + "  ");
      } else {
        panel->setCaption(text);
      }
    }
  } else if (auto* p = status_->panel(1)) {
    p->setText(text);
  }
}

}  // namespace kav::program
