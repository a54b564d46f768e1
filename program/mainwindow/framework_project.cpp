// The project: closing the main window and ending the program with the save
// question, and the window's state after a project was loaded or started.
// A save that failed keeps the window and the project.

#include "platform/controls/panel.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/ui/host_ui.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"

namespace kav::program {

namespace {

// A question of Yes and No; Escape answers "Nein" unless that drops the
// project's changes (`noKeeps` false): then only a button answers.
ui::Answer askYesNo(const std::string& text, int defaultButton, const std::string& owner, bool noKeeps) {
  ui::MessageRequest r;
  r.text = text;
  r.title = app().MessageBoxTitle;
  r.icon = ui::Icon::Question;
  r.buttons = ui::Buttons::YesNo;
  r.defaultButton = defaultButton;
  r.owner = owner;
  r.escapeAnswers = noKeeps;
  return ui::hostUi().messageBox(r);
}

}  // namespace

// Every loaded window, the last loaded first; the main window among them.
void Framework::unloadAllWindows() {
  std::vector<forms::Form*> forms = Form::loadedForms();
  for (size_t i = forms.size(); i > 0; --i) {
    app().bProjectModified = 0;
    forms[i - 1]->unload();
  }
}

// Closing the window (its close box, the window system) asks about and saves
// what the user typed last, as ending the program from a command does.
bool Framework::QueryUnload() {
  AppState& a = app();
  if (!commitTypedInput(nullptr)) return false;
  if (a.bProjectModified == -1) {
    std::string question = mainValue("ErrorMsgAllgemein", 15);
    if (question.empty()) question = "Wollen Sie die Änderungen speichern ?";
    if (askYesNo(question, 0, handle(), false) == ui::Answer::Yes && !saveProject()) return false;
  }
  ending_ = true;
  // The other windows go now; the main window closes when this returns.
  std::vector<forms::Form*> forms = Form::loadedForms();
  for (size_t i = forms.size(); i > 0; --i) {
    a.bProjectModified = 0;
    if (forms[i - 1] != this) forms[i - 1]->unload();
  }
  return true;
}

bool Framework::ExitProgram(const std::string& question) {
  AppState& a = app();
  if (!commitTypedInput(nullptr)) return false;
  if (a.bProjectModified == -1) {
    std::string text = question.empty() ? "Wollen Sie wirklich beenden ?" : question;
    if (askYesNo(text, 1, handle(), true) != ui::Answer::Yes) return false;
    if (!saveProject()) return false;
  }
  ending_ = true;
  unloadAllWindows();
  return true;
}

void Framework::LoadProject() {
  setMainValue("GridRowActive", "1");
  containerLoad();
  std::string name = mainValue("DateiName");
  if (!name.empty()) setCaptionFromFileName(name);
  if (!wndChild_->isHidden()) wndChild_->hide();
  startWithFirstNode("Projekt ist geladen...");
}

void Framework::NewProject() {
  setCaption(mainValue("FrameworkCaptionUnbenannt"));
  setMainValue("GridRowActive", "1");
  startWithFirstNode("Standardeinstellungen für neues Projekt sind geladen...");
}

// The first node of the tree is chosen as if by the user; the status text
// goes to text panel 1 (the status bar's first panel is cleared otherwise).
void Framework::startWithFirstNode(const std::string& statusText) {
  for (int i = 1; i <= 2; ++i) {
    if (controls::TreeNode* node = tree_->nodeAt(i)) node->setExpanded(false);
  }
  // The pending events, and the node's dialog, may close the window.
  std::shared_ptr<const bool> loaded = loadToken();
  forms::setHourglass(true);
  if (forms::doEventsWithin(*this)) {
    if (controls::TreeNode* first = tree_->nodeAt(1)) {
      tree_->selectNode(first);
      trvDialogSS_NodeSelect(*first);
    }
  }
  if (*loaded) {
    if (app().bInfoText == -1) {
      showInfoText(statusText);
    } else if (auto* p = status_->panel(1)) {
      p->setText("");
    }
  }
  forms::setHourglass(false);
  forms::doEvents();
}

}  // namespace kav::program
