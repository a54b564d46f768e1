// The verbs of the first-level window's buttons and tools: closing back to
// the main window (with or without writing the dialog back), refreshing the
// grid, the price editor, a web or mail address, the project-data preview
// and its printout; any other text runs the element's or tool's action.
#include <QApplication>

#include "platform/controls/bar.h"
#include "platform/controls/panel.h"
#include "platform/forms/application.h"
#include "platform/forms/buttons.h"
#include "platform/forms/lists.h"
#include "platform/forms/text_box.h"
#include "platform/ui/host_ui.h"
#include "program/dialogengine/panel_input.h"
#include "program/dialogengine/value_text.h"
#include "program/lists/preview/frm_vorschau.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/modaldialogs/verb_steps.h"
#include "program/modaldialogs/verb_text.h"
#include "program/startup/app_state.h"
#include "program/startup/clerk_and_prices.h"
#include "program/startup/dialog_items.h"
#include "program/startup/dialog_writeback.h"
#include "program/startup/frm_datenbank_edit.h"
#include "program/startup/tab_strip_entries.h"

namespace kav::program {

void runVerbAction(const std::string& tag) {
  const AppState& a = app();
  a.DialogContainer.tryCall("Action", {a.CurrentProductIndex, a.CurrentDialogID, "Action" + tag});
}

void clearTabFlag() {
  if (longOf(readTabStripEntry("bTabActive").value) != 0) writeTabStripEntry("bTabActive", "0");
}

namespace {

void runAction(const std::string& tag) { runVerbAction(tag); }

// A product that was added but never reached the material list is dropped.
void rollBackProduct() {
  AppState& a = app();
  int32_t materials =
      a.DialogContainer.tryCall("GetDialogDataCount", {0, kMainWindowDialog, 0, std::string("Material")}).value.toInt();
  if (materials < longOf(mainValue("AnzahlProdukte"))) {
    a.CurrentProductIndex -= 1;
    SetContainerValue(0, kMainWindowDialog, 0, "AnzahlProdukte", numberText(a.CurrentProductIndex), false);
  }
}

}  // namespace

void ModalDialog::Button_Click(int index) {
  forms::CommandButton* button = panel_ ? panel_->pools.Button[index] : nullptr;
  if (!button) return;
  std::string tag = button->tag();
  runVerb(GetDialogItem(longOf(tag), "Action", 0), tag, true, button);
}

bool ModalDialog::commitTypedInput(QWidget* actor) {
  // An accepting tool ("RETOK", "RETDB") leaves the field being typed in
  // when its verb runs, as its button does: the field stores its entry, and
  // runs its action, once.
  if (bar_ && actor == bar_) {
    const controls::BarTool* tool = bar_->commandingTool();
    const Verb verb = tool ? verbOf(tool->supplement(), false, depth_) : Verb::None;
    if (verb == Verb::ReturnOk || verb == Verb::ReturnWriteBack) return true;
  }
  return !input_ || input_->commitTypedInput(actor);
}

bool ModalDialog::cancels(QWidget* actor) const {
  if (!actor || !panel_) return false;
  if (bar_ && actor == bar_) {
    const controls::BarTool* tool = bar_->commandingTool();
    return tool && verbOf(tool->supplement(), false, depth_) == Verb::ReturnCancel;
  }
  return input_ && input_->cancels(actor);
}

bool ModalDialog::commitPendingInput(forms::Control* focusTarget) {
  // A field that refused its entry keeps it until the user changes it (it
  // was told when the clicked button took the focus just before). Whether
  // it holds the focus again is no test: the message box gives the focus
  // back only once its window is active again. Enter clicks the default
  // button without leaving the field: the field is left below, and tells
  // its refusal again, each time as the first.
  auto refused = [this] { return panel_ && panel_->refusedField; };
  auto* button = dynamic_cast<forms::CommandButton*>(focusTarget);
  if (focusTarget && refused() && !(button && button->clickingByKey())) return false;
  app().bClosing = -1;
  if (focusTarget) {
    focusTarget->widget()->setFocus();
  } else if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window() && forms::Control::of(focus)) {
    // A tool or its shortcut takes no focus: the field being typed in is
    // left all the same, so that it stores (or refuses) its entry first.
    focus->clearFocus();
  }
  const bool stays = forms::doEventsWithin(*this);
  app().bClosing = 0;
  return stays && !refused();
}

void ModalDialog::runVerb(const std::string& text, const std::string& tag, bool fromButton,
                          forms::Control* focusTarget) {
  AppState& a = app();
  Verb verb = verbOf(text, fromButton, depth_);
  if (depth_ > 1) {
    runNestedVerb(verb, text, tag, fromButton, focusTarget);
    return;
  }
  Framework* owner = owner_;
  // The main grid chooses again the row the action left active (the wall
  // just planned or edited), whether the verb came from a button, a tool, a
  // menu or a key: the commands for the chosen row then act on that wall.
  auto afterClose = [&](bool init, bool grid) {
    unload();
    if (owner && a.bWndChildVisible != 0) {
      a.CurrentDialogID = a.MainDialogID;
      if (init) a.DialogContainer.tryCall("OnInit", {a.CurrentProductIndex, a.CurrentDialogID});
      if (grid) owner->engine().UpdateGrid(-1);
    }
    if (owner) owner->SetNavigationButtons(false);
  };
  switch (verb) {
    case Verb::ReturnWriteBack: {
      if (a.bInSubDialog != -1) return;
      if (!commitPendingInput(fromButton ? focusTarget : nullptr)) return;
      // The button's accept changes the project; the tool's (which runs no
      // action) when the project differs from what the window found (what
      // the user entered there): the project counts as changed only when it
      // changed. Marked before the action, its messages or the grid's
      // refresh let events run, so that ending the program meanwhile asks to
      // save it.
      const int16_t modifiedBefore = a.bProjectModified;
      if (fromButton || projectChanged()) a.bProjectModified = -1;
      int32_t target = text.size() > 6 ? verbArgument(text) : 0;
      if (fromButton) {
        runAction(tag);
        if (a.CurrentDialogID == kClerkDialog) SaveSachbearbeiter();
      }
      SaveDialogDefaults(target);
      a.bInSubDialog = 0;
      // The tool runs no action: the main dialog's initialisation, as after
      // the button, is what tells the action library that the window has
      // closed (its edit ends).
      const std::unique_ptr<FoundProject> found = std::move(projectFound_);
      afterClose(true, true);
      // An edit the library ended without taking it (a wall shown, its
      // width typed) left the project as the window found it.
      if (!fromButton && found && !found->changed()) a.bProjectModified = modifiedBefore;
      return;
    }
    case Verb::ReturnOk:
      if (a.bInSubDialog != -1) return;
      if (!commitPendingInput(fromButton ? focusTarget : nullptr)) return;
      if (fromButton) a.bProjectModified = -1;
      clearTabFlag();
      a.bInSubDialog = 0;
      runAction(tag);
      // The tool's accept changes the project as the button's does, when
      // the project differs from what the window found (an accept the action
      // library refused changes nothing).
      if (!fromButton && projectChanged()) a.bProjectModified = -1;
      afterClose(true, true);
      return;
    case Verb::ReturnCancel:
      if (a.bInSubDialog != -1) return;
      clearTabFlag();
      a.bInSubDialog = 0;
      runAction(tag);
      rollBackProduct();
      // The button's cancel leaves the project counted as changed as it was
      // when the window opened (it never clears a change made before); the
      // tool's leaves it as it is.
      if (fromButton) a.bProjectModified = projectModifiedWhenOpened_;
      afterClose(false, false);
      return;
    case Verb::RefreshGrid:
    case Verb::DeleteAndRefresh:
      runAction(tag);
      refillGrid();
      if (verb == Verb::DeleteAndRefresh && fromButton) a.bProjectModified = -1;
      return;
    case Verb::UpdateGrid:
      refillGrid();
      return;
    case Verb::WriteBackPrices:  // not a verb at this level
      runAction(tag);
      return;
    case Verb::Internet:
    case Verb::Email: {
      std::string target = fromButton ? GetDialogItem(longOf(tag), "SpaltenName", 0) : tag;
      ui::ShellRequest r;
      r.target = target;
      r.trustedFolder = a.ManufacturerFolder;
      ui::hostUi().shellOpen(r);
      return;
    }
    case Verb::PriceEditor: {
      a.ReturnDialogID2 = a.CurrentDialogID;
      a.CurrentDialogID = kProductGridDialog;
      a.TreeNodeKey = "N" + numberText(kProductGridDialog);
      a.bInSubDialog = -1;
      frmDatenbankEdit editor;
      editor.showModal(this);
      return;
    }
    case Verb::SubDialog:
    case Verb::TreeSubDialog:
    case Verb::Tree:
      openNextLevel(verb, text, tag, fromButton);
      return;
    case Verb::Print:
    case Verb::Preview:
      // The product survives the preview's build.
      SetContainerValue(0, kMainWindowDialog, 0, "SaveProductID", numberText(a.CurrentProductIndex), false);
      if (verb == Verb::Preview) {
        documents::showProjectPreview(owner_);
      } else {
        documents::printProjectPreview(owner_);
      }
      a.CurrentProductIndex = longOf(mainValue("SaveProductID"));
      return;
    case Verb::None:
      runAction(tag);
      // What the action changed shows at once.
      UpdateModalDialog();
      return;
  }
}

}  // namespace kav::program
