// The frame buttons in both modes, the product commands and the grid verbs.

#include "platform/controls/bar.h"
#include "platform/controls/tree.h"
#include "platform/forms/buttons.h"
#include "program/startup/app_state.h"
#include "tests/mainwindow/frame_fixture.h"

namespace kav::program::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(FrameTest, FrameButtonsWithoutNavigation) {
  sql("UPDATE Framework SET NavigationButton = 0");
  loadRecordingLibrary();
  Framework& f = load();
  struct Case { const char* key; Lines messages; Lines actions; } cases[] = {
      {"Neu", {"Neues Projekt beginnen"}, {}},
      {"Speichern", {"Projekt speichern"}, {}},
      {"PREVIEW", {}, {"Action(3, -2, ActionPREVIEW)"}},
      {"Hilfe.chm", {}, {"Action(0, -2, ActionHilfe.chm)"}},  // not a file command here
      {"XY", {}, {"Action(0, -2, ActionXY)"}},
  };
  for (const auto& c : cases) {
    ui.clear();
    app().CurrentProductIndex = 3;
    f.cmdButton()[1]->setTag(c.key);
    f.cmdButton_Click(1);
    EXPECT_EQ(messages(), c.messages) << c.key;
    EXPECT_EQ(libraryCalls(), c.actions) << c.key;
  }

  // "Dialog" shows the button's dialog in its window, then the one that was
  // current; a dialog of the panel stays there as its sub-dialog.
  f.cmdButton()[1]->setTag("Dialog");
  setValue("cmdButtonDialogID", "30", 1);
  for (bool inWindow : {true, false}) {
    SCOPED_TRACE(inWindow ? "window" : "panel");
    setValue("ModalWindowCaption", inWindow ? "Fenster" : "", 0, 30);
    log->clear();
    app().CurrentDialogID = 11;
    app().CurrentProductIndex = 2;
    f.cmdButton_Click(1);
    EXPECT_EQ(*log, inWindow ? (Log{"ModalDialog 30", "SetDialogFromDatabase 11"}) : (Log{"ShowSubDialog(30) 11"}));
    EXPECT_EQ(value("SaveDialogID"), "11");
    EXPECT_EQ(value("SaveProductID"), "2");
    EXPECT_EQ(app().CurrentDialogID, 11);
    EXPECT_EQ(app().CurrentProductIndex, 2);
  }

  // "DELETE" counts the products down when the action reports true.
  struct Delete { int product, count, productAfter; const char* countAfter; } deletes[] = {
      {3, 3, 2, "2"}, {1, 3, 1, "2"}};
  for (const auto& d : deletes) {
    app().CurrentProductIndex = d.product;
    setValue("AnzahlProdukte", std::to_string(d.count));
    f.cmdButton()[1]->setTag("DELETE");
    f.cmdButton_Click(1);
    EXPECT_EQ(app().CurrentProductIndex, d.productAfter);
    EXPECT_EQ(value("AnzahlProdukte"), d.countAfter);
  }
}

TEST_F(FrameTest, NavigationButtonsMoveThroughTheTree) {
  loadRecordingLibrary();
  Framework& f = load();
  controls::Tree* tree = f.trvDialogSS();
  tree->selectNode(tree->node("N2"));
  f.trvDialogSS_NodeSelect(*tree->node("N2"));
  libraryCalls();
  f.cmdButton_Click(1);
  EXPECT_EQ(app().TreeNodeKey, "N3");
  EXPECT_EQ(libraryCalls().front(), "Action(0, 11, ActionWeiter)");
  f.cmdButton_Click(2);
  EXPECT_EQ(app().TreeNodeKey, "N2");

}

TEST_F(FrameTest, GridVerbsOfTheBar) {
  loadRecordingLibrary();
  sql("UPDATE Framework SET wndChildDialog = 20");
  Framework& f = load();
  controls::BarTool* del = f.ActiveBar21()->tool("mnuDel");  // supplement RETDE
  app().CurrentDialogID = 11;
  app().CurrentProductIndex = 2;
  ui.queueAnswer(ui::Answer::No);
  log->clear();
  f.ActiveBar21_Command(*del);
  EXPECT_EQ(ui.events().back().message.defaultButton, 1);
  EXPECT_EQ(ui.events().back().message.text, "Wollen Sie wirklich löschen ?");
  EXPECT_EQ(app().bProjectModified, 0);
  EXPECT_TRUE(libraryCalls().empty());

  ui.queueAnswer(ui::Answer::Yes);
  f.ActiveBar21_Command(*del);
  EXPECT_EQ(app().bProjectModified, -1);
  EXPECT_EQ(libraryCalls(), (Lines{"Action(2, 11, ActionDel)"}));
  EXPECT_EQ(*log, (Log{"UpdateGrid(-1) 20", "UpdateDialog 20"}));

  // "Dialog" of the bar: a dialog in its window, then back to the dialog
  // and product; a dialog of the panel becomes the panel's sub-dialog. The
  // project counts as changed when it differs once the window has closed
  // (what the user enters in the panel's sub-dialog changes it later).
  controls::BarTool* tool = f.ActiveBar21()->tool("mnuCsv");
  tool->setCommandKey("Dialog");
  setValue("mnuToolDialogID", "31", tool->id());
  for (bool inWindow : {true, false}) {
    for (bool entered : {false, true}) {
      SCOPED_TRACE(std::string(inWindow ? "window" : "panel") + (entered ? ", an entry made" : ", nothing entered"));
      setValue("ModalWindowCaption", inWindow ? "Fenster" : "", 0, 31);
      log->clear();
      app().bProjectModified = 0;
      app().CurrentProductIndex = 4;
      *inModal = [&] {
        if (entered) setValue("Caption", "Halle " + std::to_string(log->size()), 3101, 31);
      };
      f.ActiveBar21_Command(*tool);
      EXPECT_EQ(*log, inWindow ? (Log{"ModalDialog 31"}) : (Log{"ShowSubDialog(31) 20"}));
      EXPECT_EQ(app().CurrentDialogID, 20);
      EXPECT_EQ(app().CurrentProductIndex, 4);
      EXPECT_EQ(app().bProjectModified, inWindow && entered ? -1 : 0);
    }
  }
  *inModal = nullptr;
}

TEST_F(FrameTest, InsertRunsTheTreeDoubleClickOrSaysWhyNot) {
  loadRecordingLibrary();
  sql("UPDATE FrameworkButton SET Action = 'Einfügen', ErrorMsg = 'Erst eine Wand wählen' WHERE ID = 1");
  Framework& f = load();
  app().CurrentDialogID = 91;
  f.cmdButtonBar_Click(1);
  EXPECT_EQ(messages(), (Lines{"Erst eine Wand wählen"}));
  app().CurrentDialogID = 5;
  setValue("TreeDialogID", "11");
  setValue("TreeNodeTag", "11");
  f.cmdButtonBar_Click(1);
  EXPECT_EQ(libraryCalls(), (Lines{"Action(0, 11, ActionTree11)"}));
}

}  // namespace
}  // namespace kav::program::testing
