// The clicks of the button bar, the frame buttons (next and previous of the
// tree, or a few product commands) and the check buttons.

#include "platform/base/numbers.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/forms/buttons.h"
#include "platform/ui/host_ui.h"
#include "program/mainwindow/frame_commands.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"

namespace kav::program {

namespace {

// Shows an information box; with the default empty title the box carries the program title that
// readFrameworkTable hands to ui::setProgramTitle.
void info(const std::string& text, const std::string& title = "") {
  ui::hostUi().message(text, title, ui::Icon::Information);
}

// "Inter" and "Email" texts without a scheme are a web or mail address.
std::string addressOf(const std::string& text, const char* scheme) {
  // Any colon counts as a scheme already present, so the text comes back unchanged; "abc" with
  // "mailto:" becomes "mailto:abc".
  if (text.find(':') != std::string::npos) return text;
  return scheme + text;
}

}  // namespace

// Order of steps: the grid takes the focus, a running sub-dialog may refuse the click, a file
// suffix opens the file, an empty suffix reports no function, and only then does the button's tag
// pick a command.
void Framework::cmdButtonBar_Click(int i) {
  AppState& a = app();
  focusGridIfVisible();
  if (refuseWhileInSubDialog()) return;
  forms::CommandButton* button = cmdButtonBar_[i];
  if (!button) return;
  const std::string key = button->tag();
  const std::string suffix = commandSuffix(key);
  // Every file kind, RTF and CHM included, goes to openFile here, unlike the bar's tools, where
  // RTF keys are not opened as files.
  if (FileCommand file = fileCommandOf(suffix); file != FileCommand::None) {
    openFile(file, key);
    return;
  }
  // commandSuffix is empty for tags of at most two characters, so such buttons only show this
  // notice.
  if (suffix.empty()) {
    info("Keine Funktion hinterlegt");
    return;
  }
  // These container values are kept per button, under the button's index i.
  const std::string question = mainValue("ErrorMsgButtonBar", i);
  const std::string statusText = mainValue("cmdButtonBarStatusbarText", i);
  const std::string kind = mainValue("DruckFormular", i);
  const std::string index = std::to_string(i);

  if (key == "Neu") {
    newProjectCommand({"Neu", question, statusText, false, true});
  } else if (key == "Laden") {
    loadProjectCommand({"Laden", question, statusText, true, true});
  } else if (key == "LadenVNQ") {
    loadKeepingWindows();
  } else if (key == "Speichern") {
    // The caption still equals the untitled caption read from table Framework, so the project has
    // no file yet and the first save asks for one.
    if (caption() != mainValue("FrameworkCaptionUnbenannt")) {
      saveCommand();
    } else {
      saveAsCommand();
    }
  } else if (key == "Beenden") {
    ExitProgram(question);
  } else if (key == "Dialog") {
    subDialogCommand(valInt(mainValue("cmdButtonBarDialogID", i)), true);
  } else if (key == "Einfügen") {
    // Dialog IDs 0 and 91 are excluded; otherwise the tree's dialog becomes current and the tree's
    // double click runs, else the button's message text, if any, is shown.
    if (a.CurrentDialogID != 0 && a.CurrentDialogID != 91) {
      a.CurrentDialogID = valInt(mainValue("TreeDialogID"));
      trvDialogSS_DblClick();
    } else if (!question.empty()) {
      info(question, a.MessageBoxTitle);
    }
  } else if (key == "Ausschreibung") {
    showListWindow(ListWindow::Druck, {"", std::nullopt, false});
  } else if (key == "Datenblatt") {
    showListWindow(ListWindow::Datenblatt, {"", std::nullopt, false});
  } else if (key == "Listen") {
    // The list commands pass the button index and its "DruckFormular" value; only VELT and OL
    // lists turn on the hourglass.
    showListWindow(ListWindow::Listen, {index, kind, false});
  } else if (key == "ListenKV_A") {
    showListWindow(ListWindow::AusschreibungKELVARO, {index, kind, false});
  } else if (key == "ListenKV_D") {
    showListWindow(ListWindow::DatenblattKELVARO, {index, kind, false});
  } else if (key == "Listen_VELT") {
    showListWindow(ListWindow::ListenVELT, {index, kind, true});
  } else if (key == "Listen_OL") {
    showListWindow(ListWindow::ListenOL, {index, kind, true});
  } else if (key == "Inter") {
    shellOpen(addressOf(mainValue("TextFeldZusatz", i), "http://"), "");
  } else if (key == "Email") {
    shellOpen(addressOf(mainValue("TextFeldZusatz", i), "mailto:"), "");
  } else {
    // Tags without a sequence of their own go to the action library, which may also save the
    // project and rename the caption.
    runToolAction(key);
  }
}

// With navigation buttons on, indexes 1 and 2 move to the next and the previous tree node after
// running the button's action.
void Framework::cmdButton_Click(int i) {
  AppState& a = app();
  focusGridIfVisible();
  forms::CommandButton* button = cmdButton_[i];
  if (!button) return;

  if (a.bNavigationButtons == -1 && (i == 1 || i == 2)) {
    if (i == 1) {
      a.bClosing = -1;
      // bClosing is -1 while pending events run; when doEventsWithin reports that the window does
      // not stay, the click ends there.
      const bool stays = forms::doEventsWithin(*this);
      a.bClosing = 0;
      if (!stays) return;
      // Input that is still pending is stored before the tree moves on.
      for (bool combo : {false, true}) {
        const int32_t pending = combo ? a.PendingComboIndex : a.PendingEditIndex;
        // Edit input is committed before combo input; -1 means nothing pending, and a failed
        // commit stops before the action and the tree move.
        if (pending != -1 && !n_.engine->commitPendingInput(combo, pending)) return;
      }
      runAction(a.CurrentProductIndex, a.CurrentDialogID, "Action" + button->tag());
      button->setFocus();
      tree_->selectNext();
      a.bClosing = 0;
    } else {
      runAction(a.CurrentProductIndex, a.CurrentDialogID, "Action" + button->tag());
      button->setFocus();
      tree_->selectPrevious();
    }
    return;
  }

  // With navigation on, "Neu" and "Laden" also start the project sequences, while "Dialog",
  // "PREVIEW" and "DELETE" fall through to runToolAction.
  const bool navigation = a.bNavigationButtons == -1;
  const std::string key = button->tag();
  FileCommand file = fileCommandOf(commandSuffix(key));
  // Only PDF, program and help suffixes open a file here; CHM and RTF tags go on to the key
  // comparisons.
  if (file == FileCommand::Pdf || file == FileCommand::Program || file == FileCommand::Help) {
    // A help file opens as a document; the help context is not passed on.
    openFile(file, key);
    return;
  }
  if (key == "Neu") {
    info("Neues Projekt beginnen");
    if (navigation) NewProject();
  } else if (key == "Laden") {
    info("Projekt laden");
    if (navigation) LoadProject();
  } else if (key == "Speichern") {
    info("Projekt speichern");
  } else if (key == "Beenden") {
    ExitProgram("Wollen Sie wirklich beenden ?");
  } else if (!navigation && key == "Dialog") {
    // Once the dialog's window has closed, the panel shows the dialog of
    // before again.
    if (showCommandDialog(valInt(mainValue("cmdButtonDialogID", i))) == CommandDialog::Closed) SetDialog();
  } else if (!navigation && key == "PREVIEW") {
    // The action runs for the main window's dialog, not the current one.
    runAction(a.CurrentProductIndex, kMainWindowDialog, "Action" + key);
  } else if (!navigation && key == "DELETE") {
    // After a delete the product count drops by one and a current index on the last product
    // follows it: with 3 products and index 3 both become 2.
    if (runAction(a.CurrentProductIndex, kMainWindowDialog, "Action" + key)) {
      int32_t n = valInt(mainValue("AnzahlProdukte"));
      if (a.CurrentProductIndex == n) a.CurrentProductIndex = n - 1;
      setMainValue("AnzahlProdukte", numberText(n - 1));
    }
    // The grid and panel return to the main dialog whether or not the delete went through.
    if (a.MainDialogID != 0) {
      a.CurrentDialogID = a.MainDialogID;
      n_.engine->UpdateGrid(-1);
      showDialogPanel();
    }
  } else {
    runToolAction(key);
  }
}

void Framework::cmdButtonCheck_Click(int i) {
  AppState& a = app();
  if (refuseWhileInSubDialog()) return;
  // UpdateButtonBar holds bButtonCheckBusy at -1 while it sets the check values, so its changes
  // are not taken for clicks.
  if (a.bButtonCheckBusy != 0) return;
  forms::CheckBox* check = cmdButtonCheck_[i];
  if (!check) return;
  const std::string key = check->tag();
  if (key != "CAD") {
    runToolAction(key);
    return;
  }
  // Only "CAD" stores the check state, as "0" or "1", before its action; UpdateButtonBar then
  // re-reads values and enabled states.
  a.bButtonCheckBusy = -1;
  setMainValue("cmdButtonCheckButtonValue", check->value() == 0 ? "0" : "1", i);
  a.bButtonCheckBusy = 0;
  runMainAction("CAD");
  UpdateButtonBar();
}

}  // namespace kav::program
