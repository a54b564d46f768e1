// The bar from table MenuBar and its command state, the commands of the bar
// and the buttons, and the project commands with the save question.

#include <QMenu>
#include <QMenuBar>

#include "platform/controls/bar.h"
#include "platform/controls/status_bar.h"
#include "platform/forms/buttons.h"
#include "program/startup/app_state.h"
#include "tests/mainwindow/frame_fixture.h"

namespace kav::program::testing {
namespace {

std::vector<std::string> bandTools(controls::Bar& bar, const char* band) {
  std::vector<std::string> names;
  controls::BarBand* b = bar.band(band);
  for (int i = 0; b && i < b->toolCount(); ++i) names.push_back(b->toolAt(i)->name());
  return names;
}

TEST_F(FrameTest, MenusFromTableMenuBar) {
  Framework& f = load();
  controls::Bar& bar = *f.ActiveBar21();
  using Names = std::vector<std::string>;
  EXPECT_EQ(bandTools(bar, "mnuMain"), (Names{"mnuDatei", "mnuExtras"}));
  EXPECT_EQ(bandTools(bar, "mnuDatei"), (Names{"mnuNeu", "", "mnuEnde"}));
  EXPECT_EQ(bandTools(bar, "mnuExtras"), (Names{"mnuExportBand", "mnuDel"}));
  EXPECT_EQ(bandTools(bar, "mnuExportBand"), (Names{"mnuGaeb", "mnuCsv"}));
  EXPECT_EQ(bandTools(bar, "gibtsnicht"), (Names{"mnuUnbekannt"}));  // no tool opens it
  EXPECT_EQ(bandTools(bar, "mnuKontext"), (Names{"mnuZeile"}));
  EXPECT_EQ(bar.tool("mnuExportBand")->subBand(), "mnuExportBand");
  EXPECT_EQ(bar.tool("mnuNeu")->caption(), " Neu");
  EXPECT_EQ(bar.tool("mnuDatei")->caption(), "Datei");
  EXPECT_EQ(bar.tool("mnuNeu")->shortcutText(), "Ctrl+N");
  EXPECT_FALSE(bar.tool("mnuNeu")->hasPicture());  // its bitmap is missing
  EXPECT_EQ(bar.tool("mnuModal"), nullptr);        // another window's row
  EXPECT_EQ(value("KontextMenu", 40), "mnuKontext");
  EXPECT_EQ(value("ErrorMsgMenubar", 2), "Speichern?");
  EXPECT_EQ(value("ButtonToolBarStatusbarText", 2), "Neu begonnen");
  EXPECT_EQ(app().MenuToolCount, 11);
  EXPECT_TRUE(messages().empty());
}

// A parent that is no number, or none, makes a row neither a menu title nor
// an entry: the rows are taken as each pass's query selects them.
TEST_F(FrameTest, MenuRowsWithoutANumberForTheirParentAreNeitherTitlesNorEntries) {
  sql("INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, SubBand2, SubBand3, ControlType, Visible,"
      " Enabled, Checked, Action, DialogID) VALUES"
      " (16, NULL, 0, 'Ohne', 'mnuOhne', '', 'x', '', -1, -1, 0, '', 0),"
      " (17, 'x', 0, 'Text', 'mnuText', '', 'x', '', -1, -1, 0, '', 0),"
      " (18, 0.5, 0, 'Halb', 'mnuHalb', '', 'x', '', -1, -1, 0, '', 0),"
      " (19, '5', 0, 'Fuenf', 'mnuFuenf', '', 'x', '', -1, -1, 0, '', 0)");
  Framework& f = load();
  controls::Bar& bar = *f.ActiveBar21();
  using Names = std::vector<std::string>;
  EXPECT_EQ(bandTools(bar, "mnuMain"), (Names{"mnuDatei", "mnuExtras"}));
  for (const char* name : {"mnuOhne", "mnuText"}) EXPECT_EQ(bar.tool(name), nullptr) << name;
  ASSERT_NE(bar.tool("mnuHalb"), nullptr);
  ASSERT_NE(bar.tool("mnuFuenf"), nullptr);
  EXPECT_EQ(bar.tool("mnuFuenf")->caption(), " Fuenf");
  EXPECT_EQ(app().MenuToolCount, 13);
}

TEST_F(FrameTest, ToolsAndButtonsFollowTheContainer) {
  Framework& f = load();
  controls::Bar& bar = *f.ActiveBar21();
  // Positions count the tools in creation order: the two menu titles, then
  // the inner entries in ID order.
  setValue("MenubarToolEnabled", "0", 0);
  setValue("MenubarToolEnabled", "1", 7);
  setValue("MenubarToolEnabled", "abc", 2);
  f.UpdateMenuBar();
  EXPECT_FALSE(bar.toolAt(0)->enabled());
  EXPECT_EQ(bar.toolAt(0)->name(), "mnuDatei");
  EXPECT_FALSE(bar.toolAt(2)->enabled());
  EXPECT_EQ(bar.toolAt(7)->name(), "mnuDel");
  EXPECT_TRUE(bar.toolAt(7)->enabled());
  EXPECT_TRUE(bar.toolAt(3)->enabled());  // empty: left as it was

  setValue("cmdButtonBarButtonEnabled", "0", 1);
  setValue("cmdButtonCheckButtonValue", "0", 1);
  setValue("cmdButton_ButtonEnabled", "0", 2);
  loadRecordingLibrary();
  f.UpdateButtonBar();
  EXPECT_FALSE(f.cmdButtonBar()[1]->isEnabled());
  EXPECT_EQ(f.cmdButtonCheck()[1]->value(), 0);
  EXPECT_FALSE(f.cmdButton()[2]->isEnabled());
  EXPECT_TRUE(libraryCalls().empty());  // the check button ran no command
}

TEST_F(FrameTest, CommandKeysByHandler) {
  loadRecordingLibrary();
  Framework& f = load();
  controls::Bar& bar = *f.ActiveBar21();
  controls::BarTool* tool = bar.toolAt(9);  // a spare tool to give keys to
  struct Case {
    const char* key;
    const char* shellTarget;  // "" = none
    const char* action;       // "" = none
    const char* message;      // "" = none
  } cases[] = {
      {"Handbuch.pdf", "pdf/Handbuch.pdf", "", ""},
      {"hilfe.chm", "hilfe.chm", "", ""},
      {"Tool.exe", "Tool.exe", "", ""},
      {"Doku.Pdf", "", "Action(0, -2, ActionDoku.Pdf)", ""},
      {"XY", "", "", ""},
      {"Berechnen", "", "Action(0, -2, ActionBerechnen)", ""},
  };
  for (const auto& c : cases) {
    ui.clear();
    tool->setCommandKey(c.key);
    f.ActiveBar21_Command(*tool);
    std::string shell, message;
    for (const auto& e : ui.events()) {
      if (e.kind == ui::UiEvent::Kind::Shell) shell = e.shell.target;
      if (e.kind == ui::UiEvent::Kind::Message) message = e.text;
    }
    EXPECT_EQ(shell.empty(), std::string(c.shellTarget).empty()) << c.key;
    EXPECT_NE(shell.find(c.shellTarget), std::string::npos) << c.key << " " << shell;
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.key << " " << message;
    auto calls = libraryCalls();
    EXPECT_EQ(calls.empty(), std::string(c.action).empty()) << c.key;
    if (!calls.empty()) { EXPECT_EQ(calls[0], c.action); }
  }

  // The button bar: short keys have no function, lists get their kind.
  ui.clear();
  f.cmdButtonBar()[1]->setTag("XY");
  f.cmdButtonBar_Click(1);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Keine Funktion hinterlegt"}));
  log->clear();
  f.cmdButtonBar_Click(2);  // Listen_OL with DruckFormular "Material"
  EXPECT_EQ(*log, (Log{"frmListenOL modeless Material"}));
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, -2, Action2)"}));
  // "Inter" without a scheme opens a web address.
  ui.clear();
  f.cmdButtonBar()[2]->setTag("Inter");
  f.cmdButtonBar_Click(2);
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].shell.target, "http://www.example.com");
  // While a dialog is open the bar and the check buttons refuse; the frame
  // buttons do not.
  app().bInSubDialog = -1;
  ui.clear();
  f.cmdButtonBar_Click(2);
  f.cmdButtonCheck_Click(1);
  f.ActiveBar21_Command(*tool);
  EXPECT_EQ(messages().size(), 3u);
  app().bInSubDialog = 0;
  // The check button "CAD" stores its value, runs its action and refreshes.
  f.cmdButtonCheck()[1]->setValue(0);
  EXPECT_EQ(value("cmdButtonCheckButtonValue", 1), "0");
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, -2, ActionCAD)"}));
}

TEST_F(FrameTest, NewProjectAsksToSaveAndResetsTheCaption) {
  loadRecordingLibrary();
  Framework& f = load();
  controls::Bar& bar = *f.ActiveBar21();
  f.setCaption("Planer - [Haus.prj]");
  app().bProjectModified = -1;
  ui.queueAnswer(ui::Answer::Yes);
  f.ActiveBar21_Command(*bar.tool("mnuNeu"));
  EXPECT_EQ(messages(), (std::vector<std::string>{"Speichern?"}));
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, -2, ActionQDLDateiSpeichern)", "Action(0, -2, ActionNeu)"}));
  EXPECT_EQ(f.caption(), "Planer - Unbenannt");
  EXPECT_EQ(app().bProjectModified, 0);
  EXPECT_EQ(f.sbStatus()->panel(1)->text(), "Neu begonnen");
  EXPECT_EQ(value("GridRowActive"), "1");
  EXPECT_EQ(value("WindowHandle"), f.handle());

  // Answered No: nothing is saved, the command goes on.
  app().bProjectModified = -1;
  ui.queueAnswer(ui::Answer::No);
  f.ActiveBar21_Command(*bar.tool("mnuNeu"));
  EXPECT_EQ(libraryCalls().front(), "Action(0, -2, ActionNeu)");
}

TEST_F(FrameTest, SaveAsNamesTheWindow) {
  loadRecordingLibrary();
  Framework& f = load();
  controls::BarTool* tool = f.ActiveBar21()->toolAt(9);
  tool->setCommandKey("Speichern_unter");
  app().bProjectModified = -1;
  // The library says that it did not save: the project stays changed.
  setValue("bActionCancelled", "-1");
  f.ActiveBar21_Command(*tool);
  EXPECT_EQ(app().bProjectModified, -1);
  EXPECT_EQ(f.caption(), "Planer - Unbenannt");
  // Saved without naming a file: the caption stays, the project is saved.
  setValue("bActionCancelled", "");
  f.ActiveBar21_Command(*tool);
  EXPECT_EQ(app().bProjectModified, 0);
  EXPECT_EQ(f.caption(), "Planer - Unbenannt");
  app().bProjectModified = -1;
  setValue("DateiName", "Haus.prj");
  f.ActiveBar21_Command(*tool);
  EXPECT_EQ(f.caption(), "Planer - [Haus.prj]");
  EXPECT_EQ(app().bProjectModified, 0);
  // The button bar's "Speichern" of a named project is the plain save.
  libraryCalls();
  f.cmdButtonBar()[1]->setTag("Speichern");
  f.cmdButtonBar_Click(1);
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, -2, ActionSpeichern)"}));
}

// A save that the library says it did not carry out ("bActionCancelled":
// its file dialog cancelled, the file not written; it tells the user why)
// keeps the project and the window; whatever it answers, a save it does not
// say so of lets the command go on.
TEST_F(FrameTest, ASaveTheLibraryDidNotCarryOutKeepsTheProjectAndTheWindow) {
  loadRecordingLibrary();
  Framework& f = load();
  setValue("bActionCancelled", "-1");
  app().bProjectModified = -1;
  ui.queueAnswer(ui::Answer::Yes);
  EXPECT_FALSE(f.QueryUnload());
  EXPECT_EQ(app().bProjectModified, -1);
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(messages().back(), "Wollen Sie die Änderungen speichern ?");

  ui.queueAnswer(ui::Answer::Yes);
  EXPECT_FALSE(f.ExitProgram(""));
  EXPECT_TRUE(f.isLoaded());

  controls::BarTool* tool = f.ActiveBar21()->toolAt(9);
  tool->setCommandKey("Speichern");
  f.ActiveBar21_Command(*tool);
  EXPECT_EQ(app().bProjectModified, -1);

  // A new project after a save not carried out keeps the old one.
  ui.queueAnswer(ui::Answer::Yes);
  f.setCaption("Planer - [Haus.prj]");
  f.ActiveBar21_Command(*f.ActiveBar21()->tool("mnuNeu"));
  EXPECT_EQ(f.caption(), "Planer - [Haus.prj]");

  setValue("bActionCancelled", "0");
  ui.queueAnswer(ui::Answer::Yes);
  f.ActiveBar21_Command(*f.ActiveBar21()->tool("mnuNeu"));
  EXPECT_EQ(f.caption(), "Planer - Unbenannt");
}

// Without an action library the save action answers FALSE and says
// nothing: "Ja" lets the user out, as the close box and "Beenden" mean.
TEST_F(FrameTest, WithoutALibraryYesToTheSaveQuestionClosesTheWindow) {
  Framework& f = load();
  app().bProjectModified = -1;
  ui.queueAnswer(ui::Answer::Yes);
  EXPECT_TRUE(f.QueryUnload());
  EXPECT_EQ(messages().back(), "Wollen Sie die Änderungen speichern ?");
  Framework& g = load();
  app().bProjectModified = -1;
  ui.queueAnswer(ui::Answer::Yes);
  EXPECT_TRUE(g.ExitProgram(""));
  EXPECT_FALSE(g.isLoaded());
}

TEST_F(FrameTest, ExitAndCloseWithAndWithoutChanges) {
  loadRecordingLibrary();
  Framework& f = load();
  app().bProjectModified = -1;
  ui.queueAnswer(ui::Answer::No);
  EXPECT_FALSE(f.ExitProgram(""));
  EXPECT_EQ(ui.events().back().message.text, "Wollen Sie wirklich beenden ?");
  EXPECT_EQ(ui.events().back().message.defaultButton, 1);
  EXPECT_TRUE(f.isLoaded());
  EXPECT_TRUE(libraryCalls().empty());

  ui.queueAnswer(ui::Answer::No);
  EXPECT_TRUE(f.QueryUnload());  // closing with No: no save
  EXPECT_TRUE(libraryCalls().empty());

  app().bProjectModified = -1;
  ui.queueAnswer(ui::Answer::Yes);
  EXPECT_TRUE(f.ExitProgram(""));
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, -2, ActionQDLDateiSpeichern)"}));
  EXPECT_FALSE(f.isLoaded());
}

TEST_F(FrameTest, LoadProjectTakesTheFileName) {
  loadRecordingLibrary();
  Framework& f = load();
  setValue("DateiName", "Haus.prj");
  f.ActiveBar21()->toolAt(9)->setCommandKey("Laden");
  f.ActiveBar21_Command(*f.ActiveBar21()->toolAt(9));
  EXPECT_EQ(f.caption(), "Planer - [Haus.prj]");
  auto calls = libraryCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "Action(0, -2, ActionLaden)");
  EXPECT_EQ(calls.back(), "Action(0, -2, ActionQDLDateiOffen)");
}

TEST_F(FrameTest, F1OpensTheHelpFile) {
  Framework& f = load();
  int key = 112;
  f.previewKeyUp(key, 0);
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_NE(ui.events()[0].shell.target.find("hilfe.chm"), std::string::npos);
}

}  // namespace
}  // namespace kav::program::testing
