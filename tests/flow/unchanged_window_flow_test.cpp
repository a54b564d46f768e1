// A window left without a change leaves the project as it was from the
// first one after the program starts: no save question, and the file saved
// then is the file as it was, byte for byte. What the program sets up for a
// window (its menus, the defaults of a dialog chosen in the tree, the notes
// of "Als Vorgabe speichern") is no change of the user's, and an edit the
// user left by "Als Vorgabe speichern" leaves the wall as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

// A project saved into its file and opened from it, as a user finds it after
// a start: the file's text.
std::string openedProject(FreshProgram& fresh, const fs::path& file) {
  fresh.program.ui().queueFile(file.string());
  fresh.main.chooseMenu("Datei", "Speichern unter...");
  const std::string saved = fileText(file);
  fresh.program.ui().queueFile(file.string());
  fresh.main.press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{});
  return saved;
}

// "Speichern" (Strg+S) writes the file as `before` has it.
void expectSavedAsBefore(FreshProgram& fresh, const fs::path& file, const std::string& before) {
  fresh.main.press(Qt::Key_S, Qt::ControlModifier);
  const std::string after = fileText(file);
  EXPECT_EQ(differences(before, after), std::vector<std::string>{});
  EXPECT_TRUE(after == before) << "the file is not written as it was";
}

// The first window after the start, from the Extras menu or the button bar,
// left by Escape or its "Abbrechen": opening another project asks nothing,
// and "Speichern" writes the file the project was opened from.
TEST(FirstWindowFlow, TheFirstWindowLeftUnchangedLeavesTheProjectUnchanged) {
  const struct {
    const char* name;
    std::function<void(Window& main)> open;
  } windows[] = {
      {"Extras, Kalkulationsgrundlagen", [](Window& m) { m.chooseMenu("Extras", "Kalkulationsgrundlagen"); }},
      {"Extras, Druckoptionen", [](Window& m) { m.chooseMenu("Extras", "Druckoptionen"); }},
      {"Extras, Sachbearbeiter", [](Window& m) { m.chooseMenu("Extras", "Sachbearbeiter"); }},
      {"Extras, Exporteinstellungen, GAEB-Kopfdaten",
       [](Window& m) { m.chooseSubMenu("Extras", "Exporteinstellungen", "GAEB-Kopfdaten"); }},
      {"Extras, Exporteinstellungen, UGL-Kopfdaten",
       [](Window& m) { m.chooseSubMenu("Extras", "Exporteinstellungen", "UGL-Kopfdaten"); }},
      {"button bar, Kalkulationsgrundlagen", [](Window& m) { m.click(m.barButton("Kalkulationsgrundlagen")); }},
      {"button bar, Einfügen",
       [](Window& m) { m.click(m.barButton("Einfügen: eine Wand, oder was im Baum gewählt ist")); }},
  };
  const struct {
    const char* name;
    std::function<void(Window& w)> leave;
  } gestures[] = {
      {"Escape", [](Window& w) { w.press(Qt::Key_Escape); }},
      {"Abbrechen", [](Window& w) { w.click("Abbrechen"); }},
  };
  for (const auto& window : windows) {
    for (const auto& gesture : gestures) {
      SCOPED_TRACE(std::string(window.name) + ", " + gesture.name);
      FreshProgram fresh;
      const fs::path file = fresh.folder / "Projekt.qdl";
      const std::string saved = openedProject(fresh, file);
      inModal([&] { window.open(fresh.main); },
              [&](Window& w) {
                gesture.leave(w);
                EXPECT_FALSE(w.isOpen());
              });
      EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{});
      EXPECT_FALSE(asksToSave(fresh.program, fresh.main));
      expectSavedAsBefore(fresh, file, saved);
    }
  }
}

// A dialog chosen in the tree starts from its defaults (a drop-down list
// shows its first entry, written as one value where the start wrote several):
// each settings and project window opened from the tree and left by Escape
// leaves the file as it was.
TEST(FirstWindowFlow, AWindowOfTheTreeLeftByEscapeLeavesTheFileAsItWas) {
  FreshProgram fresh;
  const fs::path file = fresh.folder / "Projekt.qdl";
  const std::string saved = openedProject(fresh, file);
  for (const char* node : {"Kalkulationsgrundlagen", "Druckoptionen", "Sachbearbeiter", "Projektdaten", "Kundendaten",
                           "GAEB-Kopfdaten", "UGL-Kopfdaten"}) {
    SCOPED_TRACE(node);
    inModal([&] { fresh.main.clickTreeNode(node); }, [](Window& w) { w.press(Qt::Key_Escape); });
    EXPECT_FALSE(asksToSave(fresh.program, fresh.main));
    expectSavedAsBefore(fresh, file, saved);
  }
  EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{});
}

// A wall (the project's, a new one) or its equipment shown, a width typed or
// a box ticked, then "Dialog, Als Vorgabe speichern": the window closes
// without taking it into the project, which is as it was: no save question,
// the file as before. The next new wall starts from the width typed.
TEST(FirstWindowFlow, AsDefaultAfterAnEntryLeavesTheWallAsItWas) {
  const auto width = [](Window& w) { w.typeOver("Wandbreite (mm):", "2400"); };
  const struct {
    const char* name;
    const char* window;  // the demo window, opened as demoWindows() opens it
    std::function<void(Window& w)> change;
  } cases[] = {
      {"the wall edited, its width", "edited wall", width},
      {"the wall edited, its width and count", "edited wall",
       [&](Window& w) {
         width(w);
         w.typeOver("Anzahl gleicher Wände:", "3");
       }},
      {"a new wall, its width", "new wall", width},
      {"the equipment, a box ticked", "equipment",
       [](Window& w) {
         clickCard(w, "Anschluss");
         tick(w, "Schallschutz-Set");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProgram fresh;
    const fs::path file = fresh.folder / "Projekt.qdl";
    withoutModal([&] { fresh.main.click("Standardwand"); });
    const std::string saved = openedProject(fresh, file);
    const auto walls = fresh.main.gridRows();
    const DemoWindow* window = demoWindow(c.window);
    ASSERT_NE(window, nullptr);
    inModal([&] { window->open(fresh.main); },
            [&](Window& w) {
              c.change(w);
              w.chooseMenu("Dialog", "Als Vorgabe speichern");
              EXPECT_FALSE(w.isOpen());
            });
    EXPECT_EQ(fresh.main.gridRows(), walls);
    EXPECT_FALSE(asksToSave(fresh.program, fresh.main));
    expectSavedAsBefore(fresh, file, saved);
    if (c.window == std::string("new wall")) {
      inModal([&] { fresh.main.click("Neue Wand"); },
              [](Window& w) {
                EXPECT_EQ(Window::text(w.fieldBeside("Wandbreite (mm):")), "2400");
                w.press(Qt::Key_Escape);
              });
    }
    EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kav::flow
