// The commands of the main panel's buttons: a sub-dialog in the panel and
// the return from it, copying and adding products, deleting after a
// question, editing the selected product row; any other text is the
// button's action. A sub-dialog is opened by "GOSUB" or by a command of the
// window that shows a dialog in the panel.
#include <utility>

#include "platform/controls/flex_grid.h"
#include "platform/controls/panel.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/forms/buttons.h"
#include "platform/forms/picture_box.h"
#include "platform/ui/host_ui.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/dialogengine/value_text.h"
#include "program/mainwindow/delete_question.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/clerk_and_prices.h"
#include "program/startup/dialog_items.h"
#include "program/startup/dialog_writeback.h"
#include "program/startup/messages.h"

namespace kav::program {
namespace {

void act(const std::string& tag) {
  const AppState& a = app();
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + tag});
}

}  // namespace

void MainPanelEngine::Button_Click(int index) {
  AppState& a = app();
  forms::CommandButton* button = panel_ ? panel_->pools.Button[index] : nullptr;
  if (!button || !frame_) return;
  std::string tag = button->tag();
  // The button belongs to the dialog the panel shows: the main dialog, or a
  // sub-dialog in its place.
  if (panel_->shownDialog != 0) {
    a.CurrentDialogID = panel_->shownDialog;
  } else if (a.MainDialogID != 0) {
    a.CurrentDialogID = a.MainDialogID;
  }
  std::string action = GetDialogItem(longOf(tag), "Action", 0);
  if (action.empty()) {
    ShowMessage(12);
    return;
  }
  std::string verb = action.substr(0, 5);
  if (actsOnChosenRow(verb) && refuseWithoutChosenRow()) return;
  if (verb == "GOSUB") return goSub(action);
  if (verb == "RETOK" || verb == "RETCA") return returnFromSubDialog(verb == "RETOK");
  if (verb == "RETDB" && a.bInSubDialog != 0) return acceptSubDialog(action, tag);
  if (verb == "COPYR" || verb == "RETCO" || verb == "RETID") return newProductRow(verb == "RETID", tag);
  if (verb == "RETDE") {
    ui::MessageRequest r;
    r.text = deleteQuestion(GetContainerValue(0, kMainWindowDialog, longOf(tag), "ErrorMsg", 0));
    r.title = a.MessageBoxTitle;
    r.icon = ui::Icon::Question;
    r.buttons = ui::Buttons::YesNo;
    r.defaultButton = 1;
    if (ui::hostUi().messageBox(r) == ui::Answer::No) return;
    a.bProjectModified = -1;
    act(tag);
    if (a.MainDialogID != 0) {
      a.CurrentDialogID = a.MainDialogID;
      UpdateGrid(-1);
      frame_->UpdateButtonBar();
      UpdateDialog();
      showPanel(true);
    }
    return;
  }
  if (verb == "RETED") return Grid_EditRow();
  act(tag);
}

void MainPanelEngine::goSub(const std::string& action) {
  AppState& a = app();
  if (a.bInSubDialog != 0) return;
  // "GOSUB" without a number (or with one that reads as 0) names no dialog.
  int32_t dialog = action.size() < 7 ? 0 : longOf(action.substr(6));
  if (dialog == 0 || !DialogCanOpen(dialog)) return;
  // A dialog with a window of its own opens over the panel, which stays as
  // the window's settings say.
  const bool inModalWindow =
      !GetContainerValue(a.CurrentProductIndex, dialog, 0, "ModalWindowCaption", 0).empty();
  if (!inModalWindow) frame_->wndChild()->hide();
  subDialogReturnProduct_.reset();
  enterSubDialog(dialog);
  // The window may close while the dialog opens, ending the panel.
  if (!panel_) return;
  // A sub-dialog that opened in the modal window has ended with it: the
  // panel is the calling dialog's again, and the window goes on from its
  // node.
  if (inModalWindow) {
    a.CurrentDialogID = a.SubDialogReturnID;
    frame_->wndChild()->show();
    frame_->speakOfNode(savedTreeNodeKey_);
  }
}

bool MainPanelEngine::ShowSubDialog(int32_t dialog) {
  AppState& a = app();
  if (!frame_ || a.bInSubDialog != 0 || dialog == 0) return false;
  frame_->wndChild()->hide();
  subDialogReturnProduct_ = a.CurrentProductIndex;
  a.CurrentProductIndex = 1;
  enterSubDialog(dialog);
  return true;
}

bool MainPanelEngine::leaveCommandDialog() {
  if (!frame_ || !panel_ || app().bInSubDialog == 0 || !subDialogReturnProduct_) return false;
  // Such a dialog needs no closing button: the next command leaves it with
  // what was typed there.
  if (input_ && !input_->commitTypedInput(nullptr)) return true;
  if (panel_) returnFromSubDialog(true);
  return true;
}

void MainPanelEngine::enterSubDialog(int32_t dialog) {
  AppState& a = app();
  a.SubDialogReturnID = a.CurrentDialogID;
  savedTreeNodeKey_ = a.TreeNodeKey;
  frame_->DisableNavigationButtons();
  a.CurrentDialogID = dialog;
  a.TreeNodeKey = "N" + numberText(a.CurrentDialogID);
  a.bInSubDialog = -1;
  frame_->SetDialog();
}

void MainPanelEngine::acceptSubDialog(const std::string& action, const std::string& tag) {
  AppState& a = app();
  act(tag);
  if (a.CurrentDialogID == kClerkDialog) SaveSachbearbeiter();
  // "RETDB n" gives dialog n the same entries.
  SaveDialogDefaults(action.size() > 6 ? longOf(action.substr(6)) : 0);
  a.bProjectModified = -1;
  returnFromSubDialog(true);
}

void MainPanelEngine::returnFromSubDialog(bool keep) {
  AppState& a = app();
  if (a.bInSubDialog == 0) return;
  frame_->wndChild()->hide();
  if (auto* tree = frame_->trvDialogSS()) tree->show();
  if (auto* splitter = frame_->imgSeparator()) splitter->setEnabled(true);
  frame_->SetDialogView();
  // Building the sub-dialog afresh from its table drops its entries.
  if (!keep) SetDialogFromDatabase();
  a.CurrentDialogID = a.SubDialogReturnID;
  a.TreeNodeKey = savedTreeNodeKey_;
  a.bInSubDialog = 0;
  if (subDialogReturnProduct_) a.CurrentProductIndex = *std::exchange(subDialogReturnProduct_, std::nullopt);
  frame_->SetDialog();
  // The window may close while the dialog is built, ending the panel.
  if (!panel_) return;
  frame_->SetNavigationButtons(false);
  if (keep) frame_->wndChild()->show();
}

void MainPanelEngine::newProductRow(bool fromProductZero, const std::string& tag) {
  AppState& a = app();
  int rows = frame_->Grid() ? frame_->Grid()->rows() : 0;
  // The action may add to the project: a new position is a change too, so
  // that closing and a new project ask about it.
  a.bProjectModified = -1;
  if (fromProductZero) {
    if (a.CurrentProductIndex != 0 && a.CurrentProductIndex < rows - 1) {
      a.CurrentProductIndex = rows;
    } else {
      a.CurrentProductIndex += 1;
    }
    if (!panel_->runPendingEvents()) return;
    a.SubDialogReturnID = a.CurrentDialogID;
    {
      forms::HourglassScope hourglass;
      copyProductID(0, a.CurrentProductIndex);
      if (!panel_->runPendingEvents()) return;
    }
  } else {
    a.SubDialogReturnID = a.CurrentDialogID;
    copyProductID(a.CurrentProductIndex, rows);
  }
  a.CurrentDialogID = a.SubDialogReturnID;
  act(tag);
  if (a.MainDialogID != 0) {
    a.CurrentDialogID = a.MainDialogID;
    UpdateGrid(-1);
    showPanel(true);
  }
}

}  // namespace kav::program
