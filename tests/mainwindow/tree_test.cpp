// The dialog tree: built from table Tree, what selecting a node does, and
// the next and previous buttons.

#include "platform/controls/image_list.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"
#include "platform/forms/buttons.h"
#include "platform/forms/picture_box.h"
#include "program/startup/dialog_items.h"
#include "program/startup/app_state.h"
#include "tests/mainwindow/frame_fixture.h"

namespace kav::program::testing {
namespace {

controls::TreeNode& node(Framework& f, const char* key) { return *f.trvDialogSS()->node(key); }

TEST_F(FrameTest, TreeShowsTheRowsAsTheTableSays) {
  Framework& f = load();
  controls::Tree* t = f.trvDialogSS();
  // Negative parents, parents of 1000 and more and parents that do not exist
  // are not in the tree; a duplicate key is passed over.
  std::vector<std::string> keys;
  for (int i = 1; i <= t->nodeCount(); ++i) keys.push_back(t->nodeAt(i)->key());
  EXPECT_EQ(keys, (std::vector<std::string>{"N1", "N5", "N11", "N12", "N2", "N3", "N4", "N6", "N10"}));
  EXPECT_EQ(node(f, "N12").text(), "Projekt");
  EXPECT_EQ(node(f, "N6").text(), "Einzig");
  EXPECT_EQ(node(f, "N2").parent()->key(), "N1");
  EXPECT_EQ(node(f, "N2").tag(), "11");
  EXPECT_TRUE(node(f, "N1").bold());
  // Pictures: only rows with a name take a number, first pass then second;
  // a missing file keeps its number.
  EXPECT_EQ(f.ilsTree()->count(), 4);
  EXPECT_EQ(node(f, "N1").image(), 1);
  EXPECT_EQ(node(f, "N1").selectedImage(), 3);
  EXPECT_EQ(node(f, "N3").image(), 0);
  EXPECT_EQ(node(f, "N3").selectedImage(), 0);
  EXPECT_TRUE(messages().empty());
}

// A parent that is no number, or none, makes a row neither a top-level node
// nor one below: the rows are taken as the table's queries select them.
TEST_F(FrameTest, RowsWithoutANumberForTheirParentAreNotInTheTree) {
  sql("INSERT INTO Tree (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID) VALUES"
      " (13, NULL, 'Ohne', 0, 0, 0, 1), (14, 'x', 'Text', 0, 0, 0, 1), (15, '2', 'Zwei', 0, 0, 0, 1),"
      " (16, 0.5, 'Halb', 0, 0, 0, 1), (17, '0', 'Null', 0, 0, 0, 1)");
  Framework& f = load();
  controls::Tree* t = f.trvDialogSS();
  std::vector<std::string> keys;
  for (int i = 1; i <= t->nodeCount(); ++i) keys.push_back(t->nodeAt(i)->key());
  EXPECT_EQ(keys, (std::vector<std::string>{"N1", "N5", "N11", "N12", "N17", "N2", "N3", "N4", "N6", "N10", "N15"}));
  EXPECT_EQ(node(f, "N15").parent()->key(), "N2");
}

TEST_F(FrameTest, SelectingNodeKindsDoesWhatTheTagSays) {
  loadRecordingLibrary();
  Framework& f = load();
  log->clear();

  f.trvDialogSS_NodeSelect(node(f, "N2"));  // a dialog
  EXPECT_EQ(*log, (Log{"SetDefaultValueTreeDialog 11", "SetDialogFromDatabase 11"}));
  EXPECT_EQ(value("TreeCaption"), "Wand");
  EXPECT_EQ(value("TreeNodeTag"), "11");
  EXPECT_EQ(value("TreeDialogID"), "11");
  EXPECT_EQ(f.sbStatus()->panel(1)->text(), "Eine Wand");

  log->clear();
  setValue("ModalWindowCaption", "Wand bearbeiten", 0, 12);
  f.trvDialogSS_NodeSelect(node(f, "N10"));  // a dialog of the modal window
  EXPECT_EQ(*log, (Log{"SetDefaultValueTreeDialog 12", "ModalDialog 12"}));
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(1, 12, Action12)"}));
  EXPECT_EQ(app().CurrentProductIndex, 1);
  EXPECT_EQ(GetContainerValue(1, -2, 0, "SaveDialogID"), "12");

  f.trvDialogSS_NodeSelect(node(f, "N11"));  // below -3
  EXPECT_EQ(messages().back(), "Funktion wird noch nicht unterstützt");
  EXPECT_EQ(value("TreeNodeTag"), "12");  // kept

  ui.clear();
  f.trvDialogSS_NodeSelect(node(f, "N4"));  // a PDF document
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].kind, ui::UiEvent::Kind::Shell);
  EXPECT_NE(ui.events()[0].shell.target.find("pdf/handbuch.pdf"), std::string::npos);

  f.trvDialogSS_NodeSelect(node(f, "N3"));  // pictures and an RTF document
  EXPECT_FALSE(f.frmBitmap()[1]->isHidden());
  EXPECT_FALSE(f.rtfText()->isHidden());
  EXPECT_EQ(value("frmBitmapVisible", 1), "-1");
  EXPECT_EQ(value("frmBitmapVisible", 2), "0");

  log->clear();
  ui.clear();
  app().bInSubDialog = -1;  // refused while a dialog is open
  f.trvDialogSS_NodeSelect(node(f, "N2"));
  f.trvDialogSS_DblClick();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Bitte beenden Sie erst den aktuellen Dialog!",
                                                  "Bitte beenden Sie erst den aktuellen Dialog!"}));
  EXPECT_EQ(*log, (Log{"SetDefaultValueTreeDialog -3"}));
}

TEST_F(FrameTest, NextAndPreviousFollowTheSiblings) {
  Framework& f = load();
  struct Case { const char* key; bool previous, next; } cases[] = {
      {"N2", false, true},   // first child
      {"N3", true, true},    // in between
      {"N10", true, false},  // last child
      {"N6", false, true},   // only child
      {"N1", true, true},    // a parent enables both
  };
  for (const auto& c : cases) {
    f.trvDialogSS_NodeSelect(node(f, c.key));
    EXPECT_EQ(f.cmdButton()[2]->isEnabled(), c.previous) << c.key;
    EXPECT_EQ(f.cmdButton()[1]->isEnabled(), c.next) << c.key;
  }
}

TEST_F(FrameTest, DoubleClickOpensTheDialogWhenTheTreeSaysSo) {
  sql("UPDATE Framework SET DoubleKlickDialog = -1");
  loadRecordingLibrary();
  Framework& f = load();
  log->clear();
  f.trvDialogSS_NodeSelect(node(f, "N2"));  // stores the node, shows nothing
  EXPECT_EQ(*log, (Log{"SetDefaultValueTreeDialog 11"}));
  EXPECT_EQ(value("TreeNodeTag"), "11");
  f.trvDialogSS_DblClick();
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 11, ActionTree11)"}));
  EXPECT_EQ(log->back(), "SetDialogFromDatabase 11");

  log->clear();
  setValue("TreeNodeTag", "0");  // a node without a dialog: no tree action
  f.trvDialogSS_DblClick();
  EXPECT_TRUE(libraryCalls().empty());
  EXPECT_EQ(*log, (Log{"SetDefaultValueTreeDialog 11"}));
}

TEST_F(FrameTest, UpdateTreeFollowsTheContainer) {
  Framework& f = load();
  f.UpdateTree();
  EXPECT_TRUE(f.trvDialogSS()->isEnabled());  // empty: unchanged
  setValue("MainTreeEnabled", "0");
  f.UpdateTree();
  EXPECT_FALSE(f.trvDialogSS()->isEnabled());
  setValue("MainTreeEnabled", "-1");
  f.UpdateTree();
  EXPECT_TRUE(f.trvDialogSS()->isEnabled());
}

}  // namespace
}  // namespace kav::program::testing
