// "Als Vorgabe speichern" in the wall window keeps what the user sees: the
// window closes without planning a wall, the dialog database keeps the
// dimensions, and every new wall starts from them, "Neue Wand", the tree's
// "Wandkonfiguration", the main window's "Einfügen" and "Standardwand", also
// after the program started anew.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

std::string tableCaption(const ProgramFolder& folder, int element) {
  return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = " + std::to_string(element));
}

// The ways a new wall is planned: each shows the wall window (but
// "Standardwand", which plans the wall at once); what it offers is read and
// the wall accepted.
struct NewWall {
  const char* name;
  std::function<void(Window& main)> open;  // nullptr: "Standardwand"
};
const NewWall kNewWalls[] = {
    {"Neue Wand", [](Window& m) { m.click("Neue Wand"); }},
    {"tree Wandkonfiguration", [](Window& m) { m.clickTreeNode("Wandkonfiguration"); }},
    {"Einfügen", [](Window& m) { m.click(m.barButton("Einfügen: eine Wand, oder was im Baum gewählt ist")); }},
    {"Standardwand", nullptr},
};

// The width and count the wall planned the way `way` has, as the project
// grid shows it; the window's offer in `offered`.
std::vector<std::string> planned(Window& main, const NewWall& way, std::string* offered) {
  if (way.open) {
    inModal([&] { way.open(main); }, [&](Window& w) {
      *offered = Window::text(w.fieldBeside("Wandbreite (mm):")) + " x " +
                 Window::text(w.fieldBeside("Wandhöhe (mm):")) + ", " +
                 Window::text(w.fieldBeside("Anzahl gleicher Wände:"));
      w.click("Übernehmen");
    });
  } else {
    withoutModal([&] { main.click("Standardwand"); });
  }
  const auto rows = main.gridRows();
  if (rows.empty() || rows.back().size() < 7) return {};
  return {rows.back()[5], rows.back()[6], rows.back()[4]};
}

TEST(DefaultsFlow, TheWallKeptAsDefaultIsWhereEveryNewWallStarts) {
  const std::pair<const char*, std::function<void(Window&)>> keeps[] = {
      {"menu", [](Window& w) { w.chooseMenu("Dialog", "Als Vorgabe speichern"); }},
      {"menu by keys",
       [](Window& w) {
         w.press(Qt::Key_D, Qt::AltModifier);
         w.press(Qt::Key_V);
       }},
  };
  for (const auto& [name, keep] : keeps) {
    SCOPED_TRACE(name);
    ProgramFolder folder;
    auto program = std::make_unique<RunningProgram>(folder);
    ASSERT_EQ(program->start(), program::StartupResult::Running);
    auto main = std::make_unique<Window>(program->mainWindow());
    inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
      w.typeOver("Wandbreite (mm):", "1800");
      w.typeOver("Wandhöhe (mm):", "2100");
      w.typeOver("Anzahl gleicher Wände:", "2");
      keep(w);
      EXPECT_FALSE(w.isOpen());
    });
    EXPECT_EQ(main->gridRows(), (std::vector<std::vector<std::string>>{{}})) << "a wall was planned";
    EXPECT_EQ(tableCaption(folder, 206), "1800");
    EXPECT_EQ(tableCaption(folder, 208), "2100");
    EXPECT_EQ(tableCaption(folder, 214), "2");
    for (const bool restarted : {false, true}) {
      if (restarted) {
        main.reset();
        program = std::make_unique<RunningProgram>(folder);
        ASSERT_EQ(program->start(), program::StartupResult::Running);
        main = std::make_unique<Window>(program->mainWindow());
      }
      for (const NewWall& way : kNewWalls) {
        SCOPED_TRACE(std::string(way.name) + (restarted ? ", restarted" : ""));
        std::string offered;
        EXPECT_EQ(planned(*main, way, &offered), (std::vector<std::string>{"1800", "2100", "2"}));
        if (way.open) {
          EXPECT_EQ(offered, "1800 x 2100, 2");
        }
      }
    }
    EXPECT_EQ(program->messages(), std::vector<std::string>{});
  }
}

// The name of a wall is no default: every new wall is numbered, whatever
// name the wall kept as default had.
TEST(DefaultsFlow, ANewWallIsNumberedWhateverNameTheDefaultHad) {
  FreshProgram fresh;
  ProgramFolder& folder = fresh.folder;
  Window& main = fresh.main;
  const std::string shipped = tableCaption(folder, 223);
  inModal([&] { main.click("Neue Wand"); }, [&](Window& w) {
    w.typeOver("Bezeichnung der Wand:", "Küche");
    w.chooseMenu("Dialog", "Als Vorgabe speichern");
  });
  EXPECT_EQ(tableCaption(folder, 223), shipped);
  inModal([&] { main.click("Neue Wand"); }, [&](Window& w) {
    EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), "Wand 1");
    w.click("Abbrechen");
  });
}

}  // namespace
}  // namespace kav::flow
