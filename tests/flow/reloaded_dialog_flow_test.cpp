// A dialog whose definition is read into the dialog values again (a dialog
// accepted as the default of another with "RETDB n", the clerk data after
// an update) shows its combo boxes as a build from the table does: the
// first item, not the whole item list; an item the user chose stays.
#include <gtest/gtest.h>

#include <functional>

#include "program/startup/startup.h"
#include "tests/flow/flow.h"
#include "tests/flow/room_dialog.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

// Opens the dialog of the tree node `node` in its window, runs `act` there
// and closes it with "Abbrechen" unless `act` did.
void inDialog(Window& main, const std::string& node, const std::function<void(Window&)>& act) {
  inModal([&] { main.clickTreeNode(node); },
          [&](Window& w) {
            act(w);
            if (w.isOpen()) w.click("Abbrechen");
          });
}

// "Übernehmen" of "GAEB-Kopfdaten" reads the definition of dialog `target`
// into the dialog values again.
void acceptAsDefaultOf(const ProgramFolder& folder, int target) {
  execute(folder / kDialogDb, "UPDATE Dialog SET Action = 'RETDB " + std::to_string(target) + "' WHERE ID = 1834;");
}

void reloadByAccepting(Window& main) { inDialog(main, "GAEB-Kopfdaten", [](Window& w) { w.click("Übernehmen"); }); }

TEST(ReloadedDialogFlow, AComboBoxOfAModalWindowShowsItsFirstItemAndKeepsTheUsersChoice) {
  ProgramFolder folder;
  acceptAsDefaultOf(folder, 81);
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  reloadByAccepting(main);
  std::string shown, kept;
  inDialog(main, "UGL-Kopfdaten", [&](Window& w) {
    shown = Window::text(w.fieldBeside("Anfrageart:"));
    w.choose(w.fieldBeside("Anfrageart:"), "BE");
    w.click("Übernehmen");
  });
  inDialog(main, "UGL-Kopfdaten", [&](Window& w) { kept = Window::text(w.fieldBeside("Anfrageart:")); });
  EXPECT_EQ(shown, "AN");
  EXPECT_EQ(kept, "BE");
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// The same in the main window's panel: a dialog without a window of its own,
// shown by a menu command (choosing a tree node sets a dialog's defaults
// first).
TEST(ReloadedDialogFlow, AComboBoxOfTheMainPanelShowsItsFirstItemAndTheUsersChoice) {
  ProgramFolder folder;
  acceptAsDefaultOf(folder, 95);
  addRoomDialog(folder,
                "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex)"
                " VALUES (9501, 95, 'Label', 8, 8, 100, 20, 'Raumart:', 0), (9502, 95, 'Combo', 120, 8, 160, 22,"
                " 'Bad|Gäste-WC|Küche', 1);");
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  reloadByAccepting(main);
  withoutModal([&] { main.chooseMenu("Extras", "Raum"); });
  const std::string shown = Window::text(main.fieldBeside("Raumart:"));
  // The choice is stored, and the panel shows it as it refreshes.
  main.choose(main.fieldBeside("Raumart:"), "Küche");
  EXPECT_EQ(shown, "Bad");
  EXPECT_EQ(Window::text(main.fieldBeside("Raumart:")), "Küche");
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// The clerk data copied into the clerk dialog after an update; the dialog
// shown by its menu command.
TEST(ReloadedDialogFlow, AComboBoxOfTheClerkDialogAfterAnUpdateShowsItsFirstItem) {
  ProgramFolder folder;
  execute(folder / kDialogDb,
          "UPDATE Framework SET UpdateInstallation = -1;"
          "INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex)"
          " VALUES (9301, 93, 1159, 'Label', 8, 218, 140, 20, 'Anrede:', 0), (9302, 93, 1159, 'Combo', 152, 216,"
          " 160, 22, 'Frau|Herr', 9);");
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  std::string shown;
  inModal([&] { main.chooseMenu("Extras", "Sachbearbeiter"); },
          [&](Window& w) {
            shown = Window::text(w.fieldBeside("Anrede:"));
            w.click("Abbrechen");
          });
  EXPECT_EQ(shown, "Frau");
}

}  // namespace
}  // namespace kav::flow
