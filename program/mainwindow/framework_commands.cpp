// The tools of the bar (ActiveBar21_Command) and the building blocks the
// frame's commands share: files by suffix, the window sweep, the save
// question, saving, the status text and the window handle.

#include <QTableView>

#include "platform/base/file_stamp.h"
#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/panel.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/forms/scroll_canvas.h"
#include "platform/ui/host_ui.h"
#include "program/mainwindow/delete_question.h"
#include "program/mainwindow/frame_commands.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/price_database.h"
#include "program/startup/project_changes.h"

namespace kav::program {

std::string commandSuffix(const std::string& key) { return key.size() > 2 ? key.substr(key.size() - 3) : ""; }

FileCommand fileCommandOf(const std::string& suffix) {
  if (suffix == "PDF" || suffix == "pdf") return FileCommand::Pdf;
  if (suffix == "HLP" || suffix == "hlp") return FileCommand::Help;
  if (suffix == "chm" || suffix == "CHM") return FileCommand::HtmlHelp;
  if (suffix == "EXE" || suffix == "exe") return FileCommand::Program;
  if (suffix == "RTF" || suffix == "rtf") return FileCommand::Rtf;
  return FileCommand::None;
}

void Framework::openFile(FileCommand kind, const std::string& key) {
  const std::string& folder = app().ManufacturerFolder;
  switch (kind) {
    case FileCommand::Pdf: shellOpen(key, folder + "pdf\\"); break;
    case FileCommand::Help:
    case FileCommand::HtmlHelp: shellOpen(key, folder); break;
    case FileCommand::Program: shellOpen(key, folder, true); break;
    case FileCommand::Rtf: showRtfInPanel(joinPath(nativePath(folder), "rtf\\" + key)); break;
    case FileCommand::None: break;
  }
}

// The grid takes the focus as the command's first step: the window's
// content stays where the user left it (a grid scrolled out of sight
// altogether comes into view).
void Framework::focusGridIfVisible() {
  if (grid_ && !grid_->isHidden()) forms::ScrollCanvas::focusInPlace(grid_->view());
}

bool Framework::refuseWhileInSubDialog() {
  if (app().bInSubDialog == 0) return false;
  // A dialog that a command showed in the panel is left for the next one;
  // a sub-dialog of the panel's own buttons must be ended first.
  if (n_.engine->leaveCommandDialog()) return app().bInSubDialog != 0 || !isLoaded();
  ShowMessage(7);
  return true;
}

void Framework::windowSweep() {
  std::vector<forms::Form*> forms = Form::loadedForms();
  for (size_t i = forms.size(); i > 1; --i) {
    if (forms[i - 1] != this) forms[i - 1]->unload();
  }
}

// The save question of the project commands. False when the user wanted the
// project saved and that failed: the command must not go on and drop it.
// Saved, the project is named by its file, as after "Speichern": a command
// that then keeps it (an opening cancelled) leaves the caption naming it.
bool Framework::saveQuery(const std::string& question) {
  AppState& a = app();
  if (a.bProjectModified != -1) return true;
  ui::MessageRequest r;
  r.text = question.empty() ? "Wollen Sie die Änderungen speichern ?" : question;
  r.title = a.MessageBoxTitle;
  r.icon = ui::Icon::Question;
  r.buttons = ui::Buttons::YesNo;
  r.owner = handle();
  // "Nein" drops the changes: only a button answers.
  r.escapeAnswers = false;
  if (ui::hostUi().messageBox(r) == ui::Answer::No) return true;
  if (!saveProject()) return false;
  a.bProjectModified = 0;
  noteProjectSaved();
  if (std::string name = mainValue("DateiName"); !name.empty()) setCaptionFromFileName(name);
  return true;
}

// The action library writes the project file. A save it did not carry out
// (its file dialog cancelled, the file not written: it has told the user
// why) keeps the project as it is and the command that asked stops there.
bool Framework::saveProject() {
  const bool saved = runProjectFileAction("QDLDateiSpeichern");
  containerSave();
  return saved;
}

// Save as: the caption names the file the action library saved into.
bool Framework::saveAs() {
  if (!saveProject()) return false;
  if (std::string name = mainValue("DateiName"); !name.empty()) setCaptionFromFileName(name);
  return true;
}

void Framework::setCaptionFromFileName(const std::string& name) {
  std::string base = mainValue("FrameworkCaptionUnbenannt");
  size_t p = base.find('-');
  if (p != std::string::npos && p + 1 > 1) base = base.substr(0, p + 1);
  setCaption(base + " [" + name + "]");
}

// The action of a tool the program has no sequence of its own for. When the
// action library saved the project with it (it named another file in
// "DateiName", or wrote the file it names anew), the window is as after
// "Speichern_unter": the caption names that file and the project counts as
// saved.
void Framework::runToolAction(const std::string& key) {
  const std::string before = mainValue("DateiName");
  const std::optional<FileStamp> written = fileStampOf(before);
  runMainAction(key);
  if (!isLoaded()) return;
  const std::string name = mainValue("DateiName");
  if (name.empty() || (name == before && fileStampOf(name) == written)) return;
  setCaptionFromFileName(name);
  app().bProjectModified = 0;
  noteProjectSaved();
  setStatusText("");
}

// The status text of a project command that went through. A command without
// one leaves the status line as it is, unless that still tells of a command
// that failed before: that no longer holds.
void Framework::setStatusText(const std::string& text) {
  controls::StatusPanel* p = status_ ? status_->panel(1) : nullptr;
  if (p && (!text.empty() || statusTellsFailure_)) p->setText(text);
  statusTellsFailure_ = false;
}

void Framework::setFailureStatus(const std::string& text) {
  setStatusText(text);
  statusTellsFailure_ = true;
}

void Framework::storeWindowHandle() { setMainValue("WindowHandle", handle()); }

// "Neu", "Schliessen" and "Laden" of the bar and the button bar.
void Framework::newProjectCommand(const ProjectCommand& c) {
  AppState& a = app();
  windowSweep();
  if (!saveQuery(c.question)) return;
  if (c.productFirst) a.CurrentProductIndex = 1;
  runMainAction(c.key);
  // The tree, the panel and the grid let pending events run: one of them
  // may end the program, and the command with it.
  NewProject();
  if (!isLoaded()) return;
  if (a.MainDialogID != 0) {
    a.CurrentDialogID = a.MainDialogID;
    a.CurrentProductIndex = 1;
    n_.engine->UpdateGrid(-1);
    if (!isLoaded()) return;
    n_.engine->UpdateDialog();
    UpdateButtonBar();
    UpdateMenuBar();
    wndChild_->show();
  }
  storeWindowHandle();
  setStatusText(c.statusText);
  a.bProjectModified = 0;
  noteProjectSaved();
}

void Framework::loadProjectCommand(const ProjectCommand& c) {
  AppState& a = app();
  windowSweep();
  if (!saveQuery(c.question)) return;
  // No file chosen (or one that could not be read): the project stays as it
  // was, changes and all, and the status line says so.
  if (!runProjectFileAction("Laden")) {
    setFailureStatus("Es wurde kein Projekt geladen.");
    return;
  }
  a.CurrentProductIndex = 1;
  LoadProject();
  if (!isLoaded()) return;
  if (a.MainDialogID != 0) {
    a.CurrentDialogID = a.MainDialogID;
    n_.engine->UpdateGrid(-1);
    if (!isLoaded()) return;
    if (!c.fromButtonBar) UpdateMenuBar();
    wndChild_->show();
  }
  storeWindowHandle();
  runMainAction("QDLDateiOffen");
  // Lists of a project whose price list cannot be read are refused: the
  // user learns it now, not from the first list.
  tellUnreadablePriceList();
  UpdateButtonBar();
  if (c.fromButtonBar) {
    UpdateMenuBar();
    a.CurrentProductIndex = valInt(mainValue("AnzahlProdukte"));
  }
  setStatusText(c.statusText);
  a.bProjectModified = 0;
  noteProjectSaved();
}

void Framework::loadKeepingWindows() {
  AppState& a = app();
  runMainAction("LadenVNQ");
  if (a.MainDialogID != 0) {
    a.CurrentDialogID = a.MainDialogID;
    SetDialog();
    if (!isLoaded()) return;
    wndChild_->show();
  }
  a.CurrentProductIndex = gridRows() - 1;
  forms::setHourglass(false);
}

// An untitled project gets its file with its first save: the caption names
// it from then on, so that the next "Speichern" saves there.
void Framework::saveCommand() {
  if (!runProjectFileAction("Speichern")) return;
  app().bProjectModified = 0;
  noteProjectSaved();
  if (std::string name = mainValue("DateiName"); !name.empty()) setCaptionFromFileName(name);
  setStatusText("");
}

void Framework::saveAsCommand() {
  if (!saveAs()) return;
  app().bProjectModified = 0;
  noteProjectSaved();
  setStatusText("");
}

// "Dialog" of the bar and the button bar. The project counts as changed
// when it differs from what the command found (a window left by its cancel
// changed nothing); what the user enters in a dialog shown in the panel
// changes it as the panel's entries do.
void Framework::subDialogCommand(int32_t dialog, bool refreshGrid) {
  windowSweep();
  if (grid_ && grid_->isEnabled()) grid_->setRow(grid_->rowSel());
  const FoundProject found;
  const CommandDialog shown = showCommandDialog(dialog);
  if (shown == CommandDialog::Gone) return;
  if (shown == CommandDialog::Closed && refreshGrid) n_.engine->UpdateGrid(-1);
  if (found.changed()) app().bProjectModified = -1;
}

// A dialog that a command shows, with product 1; the dialog and product
// current before are kept as "SaveDialogID" and "SaveProductID". A dialog
// with a window of its own runs there, and they are current again once the
// window has closed. A dialog of the panel stays there until the user
// leaves it: it is the panel's sub-dialog, whose entries are its own, and
// its closing buttons bring them back.
Framework::CommandDialog Framework::showCommandDialog(int32_t dialog) {
  AppState& a = app();
  setMainValue("SaveProductID", numberText(a.CurrentProductIndex));
  setMainValue("SaveDialogID", numberText(a.CurrentDialogID));
  if (dialog != 0 && GetContainerValue(1, dialog, 0, "ModalWindowCaption", 0).empty()) {
    return n_.engine->ShowSubDialog(dialog) ? CommandDialog::InPanel : CommandDialog::Refused;
  }
  a.CurrentDialogID = dialog;
  a.CurrentProductIndex = 1;
  SetDialog();
  if (!isLoaded()) return CommandDialog::Gone;
  a.CurrentProductIndex = valInt(mainValue("SaveProductID"));
  a.CurrentDialogID = valInt(mainValue("SaveDialogID"));
  return CommandDialog::Closed;
}

void Framework::showListWindow(ListWindow window, const ListCommand& c) {
  AppState& a = app();
  if (window == ListWindow::ListenOL) n_.lists->unloadListenOL();
  if (c.hourglass) forms::setHourglass(true);
  if (!c.action.empty()) runMainAction(c.action);
  setMainValue("SaveProductID", numberText(a.CurrentProductIndex));
  if (c.kind) setMainValue("frmListenDatei", *c.kind);
  n_.lists->show(window, *this, window != ListWindow::ListenOL);
  bringToFront();
  if (c.hourglass) forms::setHourglass(false);
  // The main window may have been closed while the list was built: its
  // servers went with it.
  if (!isLoaded()) return;
  a.CurrentProductIndex = valInt(mainValue("SaveProductID"));
}

void Framework::ActiveBar21_Command(controls::BarTool& tool) {
  AppState& a = app();
  focusGridIfVisible();
  if (refuseWhileInSubDialog()) return;
  const std::string key = tool.commandKey();
  const int id = tool.id();
  const std::string suffix = commandSuffix(key);
  FileCommand file = fileCommandOf(suffix);
  if (file != FileCommand::None && file != FileCommand::Rtf) {
    openFile(file, key);
    return;
  }
  if (suffix.empty()) return;

  if (key == "Neu" || key == "Schliessen") {
    newProjectCommand({key, mainValue("ErrorMsgMenubar", id), mainValue("ButtonToolBarStatusbarText", id), true, false});
  } else if (key == "Laden") {
    loadProjectCommand({key, mainValue("ErrorMsgMenubar", id), mainValue("ButtonToolBarStatusbarText", id), true, false});
  } else if (key == "LadenVNQ") {
    loadKeepingWindows();
  } else if (key == "Speichern") {
    saveCommand();
  } else if (key == "Speichern_unter") {
    saveAsCommand();
  } else if (key == "Beenden") {
    ExitProgram(mainValue("ErrorMsgMenubar", id));
  } else if (key == "Dialog") {
    subDialogCommand(valInt(mainValue("mnuToolDialogID", id)), false);
  } else if (key == "TreeNode") {
    // The wall list's window lies over the tree and the panel: it goes, so
    // that the user sees the node the command chooses.
    n_.lists->unloadListenOL();
    tree_->setFocus();
    tree_->selectNodeAt(valInt(mainValue("trvNodeID", id)));
    if (controls::TreeNode* node = tree_->selectedNode()) node->setExpanded(true);
    tree_->selectNext();
    tree_->setFocus();
  } else if (key == "Listen_OL") {
    n_.lists->unloadListenOL();
    if (gridText(1, 1).empty()) {
      ShowMessage(13);
      return;
    }
    showListWindow(ListWindow::ListenOL, {tool.supplement(), tool.supplement(), true});
  } else {
    const std::string verb = tool.supplement().substr(0, 5);
    if (actsOnChosenRow(verb) && n_.engine->refuseWithoutChosenRow()) return;
    if (verb == "RETED") {
      n_.engine->Grid_EditRow();
    } else if (verb == "RETCO") {
      a.bProjectModified = -1;
      runAction(a.CurrentProductIndex, a.CurrentDialogID, "Action" + key);
      if (a.MainDialogID == 0) return;
      a.CurrentDialogID = a.MainDialogID;
      n_.engine->UpdateGrid(-1);
      if (isLoaded()) wndChild_->show();
    } else if (verb == "RETDE") {
      ui::MessageRequest r;
      r.text = deleteQuestion(mainValue("ErrorMsgMenubar", id));
      r.title = a.MessageBoxTitle;
      r.icon = ui::Icon::Question;
      r.buttons = ui::Buttons::YesNo;
      r.defaultButton = 1;
      r.owner = handle();
      if (ui::hostUi().messageBox(r) == ui::Answer::No) return;
      a.bProjectModified = -1;
      runAction(a.CurrentProductIndex, a.CurrentDialogID, "Action" + key);
      if (a.MainDialogID == 0) return;
      a.CurrentDialogID = a.MainDialogID;
      n_.engine->UpdateGrid(-1);
      if (!isLoaded()) return;
      UpdateButtonBar();
      n_.engine->UpdateDialog();
      wndChild_->show();
    } else {
      runToolAction(key);
    }
  }
}

}  // namespace kav::program
