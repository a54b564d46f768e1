// The main window's panel keeps what the user chose and what the data says:
// a drop-down list keeps its lookup entries, a list entry that names no file
// writes none, a sub-dialog verb without a dialog number leaves the panel and
// the modal window usable.
#include <gtest/gtest.h>

#include <QComboBox>

#include <fstream>

#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

// With bList cleared for element 201, the wall-type list is found by its "W01" entry; it must
// still hold five entries and show the entry chosen.
TEST(PanelFlow, AWallTypeListWithoutBListKeepsItsLookupEntries) {
  ProgramFolder folder;
  execute(folder / kDialogDb, "UPDATE Dialog SET bList = 0 WHERE ID = 201;");
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  inModal([&] { main.clickTreeNode("Wandkonfiguration"); },
          [&](Window& w) {
            QComboBox* types = nullptr;
            for (QWidget* f : w.fields()) {
              auto* c = qobject_cast<QComboBox*>(f);
              // If no field matches, types stays null: the EXPECT_NE fails, the checks are skipped
              // and "Abbrechen" still closes the window so inModal returns.
              if (c && c->findText("W01  WC-Vorwand") >= 0) types = c;
            }
            EXPECT_NE(types, nullptr) << "no list shows the wall types";
            if (types) {
              EXPECT_EQ(types->count(), 5);
              w.choose(types, "W03  Urinal-Vorwand");
              EXPECT_EQ(Window::text(types), "W03  Urinal-Vorwand");
            }
            w.click("Abbrechen");
          });
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

TEST(PanelFlow, AListEntryWithoutSemicolonWritesNoFile) {
  ProgramFolder folder;
  {
    std::ofstream keep(folder / "OL/keep.txt");
    keep << "behalten";
  }
  addSavedListsDialog(folder);
  // Entry 701 of the saved-lists dialog now holds "keep.txt", a caption with no semicolon; showing
  // that dialog must leave the file's text as written.
  execute(folder / kDialogDb, "UPDATE Dialog SET Caption = 'keep.txt' WHERE ID = 701;");
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  program.mainWindow().clickTreeNode("Gespeicherte Listen");
  EXPECT_EQ(fileText(folder / "OL/keep.txt"), "behalten");
}

TEST(PanelFlow, ASubDialogVerbWithoutADialogNumberChangesNothing) {
  ProgramFolder folder;
  // Both buttons carry the verb "GOSUB" with "xx" after it, which is no dialog number: one in
  // dialog 10, clicked in the main window, one in dialog 92, clicked in the modal window.
  execute(folder / kDialogDb,
          "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex, Action)"
          " VALUES (9101, 10, 'Button', 400, 8, 120, 24, 'Unterdialog', 20, 'GOSUB xx'),"
          " (9201, 92, 'Button', 8, 300, 120, 28, 'Unterdialog', 9, 'GOSUB xx');");
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  main.click("Unterdialog");
  EXPECT_TRUE(main.find("Neue Wand")) << "the panel went away";
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& w) {
            // The click runs outside inModal because it should open no window; "Abbrechen"
            // afterwards checks the modal window still answers.
            withoutModal([&] { w.click("Unterdialog"); });
            w.click("Abbrechen");
          });
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
