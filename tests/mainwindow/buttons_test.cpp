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

  // "Dialog" shows the button's dialog, then the one that was current.
  log->clear();
  app().CurrentDialogID = 11;
  app().CurrentProductIndex = 2;
  setValue("cmdButtonDialogID", "30", 1);
  f.cmdButton()[1]->setTag("Dialog");
  f.cmdButton_Click(1);
  EXPECT_EQ(*log, (Log{"SetDialogFromDatabase 30", "SetDialogFromDatabase 11"}));
  EXPECT_EQ(app().CurrentProductIndex, 2);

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

  // "Dialog" of the bar: a sub-dialog, then back to the dialog and product.
  controls::BarTool* tool = f.ActiveBar21()->tool("mnuCsv");
  tool->setCommandKey("Dialog");
  setValue("mnuToolDialogID", "31", tool->id());
  log->clear();
  app().CurrentProductIndex = 4;
  f.ActiveBar21_Command(*tool);
  EXPECT_EQ(*log, (Log{"SetDialogFromDatabase 31"}));
  EXPECT_EQ(app().CurrentDialogID, 20);
  EXPECT_EQ(app().CurrentProductIndex, 4);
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
