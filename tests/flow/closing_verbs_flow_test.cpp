// Every window of the demo closed by every closing verb, and the step the
// user takes next: a new wall ("Neue Wand"), the first wall edited ("Wand
// bearbeiten"), the window below cancelled (for a window over the single
// articles); each followed by saving the project (Strg+S) and opening the
// file again. Every way of accepting a window (its button, Enter, its
// tool's key, its menu by mouse and by keys) leaves the project as its
// button does; every way of cancelling (button, Escape, menu by mouse and by
// keys) as a cancel without a change does; "Als Vorgabe speichern" ("Als
// Vorgabe" in the article choice) ends the window as the window says. What
// the user finds is compared: the project grid, the file saved and the grid
// of the file opened again.
//
// The faults these flows were written for each have a test of their own
// below the table.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// ---- the closing verbs ----


// The level of a window: its menu and the key that opens it with Alt.
struct Level {
  int depth;
  const char* menu;
  Qt::Key menuKey;
};
const Level kFirstLevel = {1, "Dialog", Qt::Key_D};
const Level kSecondLevel = {2, "Bearbeiten", Qt::Key_B};

// A window of the demo: how the user gets to it, what the user changes in
// it, how its own button accepts, and what "Als Vorgabe speichern" does to
// the project.
struct ClosingCase {
  const char* name;
  const Level& level;
  // The first-level window (the window itself, or the one below it).
  std::function<void(Window& main)> open;
  // A second-level window: what the user does below first, and how the
  // window opens over it.
  std::function<void(Window& below)> before, openOver;
  std::function<void(Window& w)> change;
  const char* acceptButton;
  // Whether Enter is the accept's key: a field that takes entries is where
  // the user types (Enter on a button clicks that button, Enter in the grid
  // edits the row).
  bool typesIntoAField;
  // Whether an accept changes the project (the price settings change the
  // price database's instead).
  bool changesTheProject;
  // "Als Vorgabe speichern" (or the button "Als Vorgabe"): whether the
  // window offers it and whether the project keeps the change then (an
  // entry committed, a row deleted) or not (a wall, the equipment, an
  // article chosen are taken only by an accept).
  bool offersDefault;
  bool defaultKeeps;
};

// Leaves `w` the way `way` names; false when the window does not offer it.
bool leave(Window& w, const ClosingCase& c, const std::string& way) {
  const Level& level = c.level;
  if (way == "button") w.click(c.acceptButton);
  else if (way == "Enter") {
    if (!c.typesIntoAField) return false;
    // Back into the field typed in last (the change left it with Tab).
    for (int i = 0; i < 10 && !qobject_cast<QLineEdit*>(w.focused()); ++i) w.press(Qt::Key_Tab, Qt::ShiftModifier);
    w.press(Qt::Key_Return);
  }
  else if (way == "Strg+Return") {
    // The key of the first level's tool "Übernehmen"; in a memo (where the
    // change left the focus with Tab) it starts a new line: the user goes
    // back to the field typed in last.
    if (level.depth != 1) return false;
    if (qobject_cast<QPlainTextEdit*>(w.focused())) w.press(Qt::Key_Tab, Qt::ShiftModifier);
    w.press(Qt::Key_Return, Qt::ControlModifier);
  } else if (way == "menu") w.chooseMenu(level.menu, "Übernehmen");
  else if (way == "menu by keys") {
    // Its first command: "Übernehmen".
    w.press(level.menuKey, Qt::AltModifier);
    w.press(Qt::Key_Return);
  } else if (way == "Als Vorgabe") {
    if (!c.offersDefault) return false;
    if (level.depth == 1) w.chooseMenu(level.menu, "Als Vorgabe speichern");
    else w.click("Als Vorgabe");
  } else if (way == "button Abbrechen") w.click("Abbrechen");
  else if (way == "Escape") w.press(Qt::Key_Escape);
  else if (way == "menu Abbrechen") w.chooseMenu(level.menu, "Abbrechen");
  else if (way == "menu Abbrechen by keys") {
    w.press(level.menuKey, Qt::AltModifier);
    w.press(Qt::Key_A);
  }
  return true;
}

// The ways into the single articles' windows over dialog 30.
void openSingleArticles(Window& main) { main.clickTreeNode("Einzelartikel"); }
void deleteTheRow(Window& below) {
  below.clickGridRow(1);
  below.click("Zeile löschen");
}

std::vector<ClosingCase> closingCases() {
  auto first = [](const char* name, bool defaultKeeps) {
    const DemoWindow* w = demoWindow(name);
    return ClosingCase{name, kFirstLevel, w ? w->open : nullptr, nullptr, nullptr, w ? w->change : nullptr,
                       "Übernehmen", true, std::string(name) != "price settings", true, defaultKeeps};
  };
  const DemoWindow* rowDeleted = demoWindow("single article's row deleted");
  return {
      first("new wall", false),
      first("edited wall", false),
      first("equipment", false),
      {"single articles", kFirstLevel, openSingleArticles, nullptr, nullptr, rowDeleted ? rowDeleted->change : nullptr,
       "Schließen", false, true, true, true},
      {"article choice", kSecondLevel, openSingleArticles, deleteTheRow,
       [](Window& below) { below.doubleClickTreeNode("OL-700.020 Haltegriff-Set"); },
       [](Window& w) { typeQuantity(w, "4"); }, "Übernehmen", true, true, true, false},
      {"row editor", kSecondLevel, openSingleArticles, nullptr, [](Window& below) { editRow(below, 1); },
       [](Window& w) { typeQuantity(w, "7"); }, "Übernehmen", true, true, false, false},
      first("price settings", true),
      first("project data", true),
      first("GAEB header", true),
      first("UGL header", true),
  };
}

// ---- the next steps ----

enum class Next { NewWall, EditWall, BelowCancelled };
const char* nameOf(Next n) {
  return n == Next::NewWall ? "Neue Wand" : n == Next::EditWall ? "Wand bearbeiten" : "window below cancelled";
}

// What the user finds after the step and the save.
struct Found {
  Rows grid;      // the project grid
  std::string file;  // the file Strg+S wrote
  Rows reopened;  // the grid once the file is opened again
};

class ClosingVerbsFlow : public SavedProjectTest {
 protected:
  // Opens the case's window, changes it when `change`, leaves it by `way`;
  // a window over the single articles is followed by theirs: "Schließen",
  // or "Abbrechen" when `cancelBelow`. False when the window does not offer
  // the way.
  bool close(const ClosingCase& c, const std::string& way, bool change, bool cancelBelow) {
    bool offered = true;
    auto inWindow = [&](Window& w) {
      if (change) c.change(w);
      offered = leave(w, c, way);
      if (!offered) w.click("Abbrechen");
      EXPECT_FALSE(w.isOpen()) << "the window stays open";
    };
    if (c.level.depth == 1) {
      inModal([&] { c.open(*main); }, inWindow);
      return offered;
    }
    inModal([&] { c.open(*main); }, [&](Window& below) {
      if (c.before) c.before(below);
      inModal([&] { c.openOver(below); }, inWindow);
      below.click(cancelBelow ? "Abbrechen" : "Schließen");
    });
    return offered;
  }

  // The numbers of the walls the grid shows.
  std::vector<int> wallNumbers() {
    std::vector<int> numbers;
    for (const auto& row : main->gridRows())
      if (row.size() > 1 && !row[1].empty()) numbers.push_back(std::stoi(row[1]));
    return numbers;
  }

  // The step after the window, then the project saved and opened again.
  Found next(Next step) {
    if (step == Next::EditWall) {
      const Rows rows = main->gridRows();
      main->clickGridRow(1);
      inModal([&] { main->click("Wand bearbeiten"); }, [&](Window& w) {
        EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), rows.at(0).at(3)) << "not the first wall";
        EXPECT_EQ(Window::text(w.fieldBeside("Wandbreite (mm):")), rows.at(0).at(5)) << "not the first wall";
        w.typeOver("Wandbreite (mm):", "1020");
        w.click("Übernehmen");
      });
    } else {
      const std::vector<int> numbers = wallNumbers();
      const int expected = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
      inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
        EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), "Wand " + std::to_string(expected))
            << "not a new wall";
        // A wall kept as the default ("Als Vorgabe speichern") gives the new
        // wall its dimensions and count: the user types the ones the cases
        // change.
        w.typeOver("Wandbreite (mm):", "1010");
        w.typeOver("Anzahl gleicher Wände:", "1");
        w.click("Übernehmen");
      });
    }
    Found found;
    found.grid = main->gridRows();
    main->press(Qt::Key_S, Qt::ControlModifier);
    found.file = fileText(file);
    program->ui().queueFile(file.string());
    main->press(Qt::Key_O, Qt::ControlModifier);
    found.reopened = main->gridRows();
    return found;
  }

  Found after(const ClosingCase& c, const std::string& way, bool change, Next step, bool* offered = nullptr) {
    openTheProject();
    const bool shown = close(c, way, change, step == Next::BelowCancelled);
    if (offered) *offered = shown;
    return next(step);
  }
};

// The entries in which two saved projects differ, besides the fields of
// the windows that show a part of the project to be taken by an accept (a
// wall, the equipment, an article and its quantity): what they show is not
// the project until it is taken, and the file keeps what they showed last.
// The price settings (92) are the project's: they count.
std::vector<std::string> projectDifferences(const std::string& a, const std::string& b) {
  static const std::set<std::string> kShowing = {"20", "31", "50", "52", "53", "60"};
  std::vector<std::string> differ = differences(a, b);
  std::erase_if(differ, [&](const std::string& key) { return kShowing.count(key.substr(0, key.find(' '))) > 0; });
  return differ;
}

void expectSame(const Found& found, const Found& expected) {
  EXPECT_EQ(found.grid, expected.grid);
  EXPECT_EQ(found.reopened, found.grid) << "the file opens to another project";
  EXPECT_EQ(projectDifferences(expected.file, found.file), std::vector<std::string>{});
}

// One test for each window, so that the sharded runs share them.
class ClosingVerbsTable : public ClosingVerbsFlow, public ::testing::WithParamInterface<size_t> {};

TEST_P(ClosingVerbsTable, EachClosingVerbOfEachWindowHasOneEffectAndTheNextStepFollowsFromIt) {
  const std::vector<ClosingCase> cases = closingCases();
  const ClosingCase& c = cases.at(GetParam());
  std::vector<Next> steps = {Next::NewWall, Next::EditWall};
  if (c.level.depth == 2) steps.push_back(Next::BelowCancelled);
  for (Next step : steps) {
    SCOPED_TRACE(std::string(c.name) + ", then " + nameOf(step));
    const Found untouched = after(c, "button Abbrechen", false, step);
    const Found accepted = after(c, "button", true, step);
    if (step == Next::BelowCancelled) {
      expectSame(accepted, untouched);
    } else if (c.changesTheProject) {
      EXPECT_NE(projectDifferences(untouched.file, accepted.file), std::vector<std::string>{})
          << "the accepted change is not in the project";
    }
    for (const ClosingWay& way : closingWays()) {
      SCOPED_TRACE(way.name);
      bool offered = true;
      const Found found = after(c, way.name, true, step, &offered);
      if (!offered) continue;
      EXPECT_EQ(program->messages(), std::vector<std::string>{});
      if (step == Next::BelowCancelled || way.meaning == Meaning::Cancel) {
        expectSame(found, untouched);
      } else if (way.meaning == Meaning::Accept) {
        expectSame(found, accepted);
      } else {
        expectSame(found, c.defaultKeeps ? accepted : untouched);
      }
    }
  }
}
INSTANTIATE_TEST_SUITE_P(EachWindow, ClosingVerbsTable, ::testing::Range<size_t>(0, closingCases().size()));

// ---- the faults, each where the user met it ----

// Opens the single articles, runs `act` in them and closes them with
// "Schließen".
void inSingleArticles(Window& main, const std::function<void(Window&)>& act) {
  inModal([&] { openSingleArticles(main); }, [&](Window& w) {
    act(w);
    w.click("Schließen");
  });
}

// The entries of the menu `menu` of `w`, as it offers them (only those it
// offers enabled when `enabledOnly`).
std::vector<std::string> menuEntries(Window& w, const std::string& menu, bool enabledOnly = false) {
  std::vector<std::string> entries;
  QMenu* popup = w.openMenu(menu);
  if (!popup) return entries;
  for (QAction* a : popup->actions())
    if (!a->isSeparator() && a->isVisible() && (a->isEnabled() || !enabledOnly))
      entries.push_back(a->text().remove('&').trimmed().toStdString());
  popup->hide();
  return entries;
}

// Whether the entry `entry` of the menu `menu` of `w` is offered enabled.
bool menuEntryEnabled(Window& w, const std::string& menu, const std::string& entry) {
  const std::vector<std::string> enabled = menuEntries(w, menu, true);
  return std::find(enabled.begin(), enabled.end(), entry) != enabled.end();
}

// "Artikel einfügen" opens the dialog of the node chosen in the window's
// tree: greyed in every window without a tree and in the single articles
// until an article is chosen; then it opens the article choice.
TEST_F(ClosingVerbsFlow, ACommandThatCannotActInAWindowIsGreyed) {
  for (const DemoWindow& d : demoWindows()) {
    SCOPED_TRACE(d.name);
    inModal([&] { d.open(*main); }, [&](Window& w) {
      const std::vector<std::string> offered = menuEntries(w, "Dialog");
      EXPECT_NE(std::find(offered.begin(), offered.end(), "Artikel einfügen"), offered.end());
      EXPECT_FALSE(menuEntryEnabled(w, "Dialog", "Artikel einfügen"));
      w.press(Qt::Key_Escape);
    });
  }
  inSingleArticles(*main, [&](Window& w) {
    w.clickTreeNode("OL-400.100 Duo, weiß");
    EXPECT_TRUE(menuEntryEnabled(w, "Dialog", "Artikel einfügen"));
    bool opened = false;
    inModal([&] { w.chooseMenu("Dialog", "Artikel einfügen"); }, [&](Window& choice) {
      opened = true;
      EXPECT_NE(Window::text(choice.fieldBeside("Artikel:")).find("OL-400.100"), std::string::npos);
      choice.click("Abbrechen");
    });
    EXPECT_TRUE(opened);
  });
}

// "Als Vorgabe speichern" of an edited wall keeps the wall as it was and
// ends its edit: the next "Neue Wand" plans a wall of its own, which joins
// the project beside the others, and the calculation has all three (by the
// menu's mouse and by its keys).
TEST_F(ClosingVerbsFlow, AWallSavedAsDefaultStaysAndTheNextNewWallIsANewOne) {
  for (const bool byKeys : {false, true}) {
    SCOPED_TRACE(byKeys ? "Alt+D, V" : "mouse");
    // A new project (the walls of the round before not saved).
    if (byKeys) program->ui().queueAnswer(ui::Answer::No);
    main->press(Qt::Key_N, Qt::ControlModifier);
    // A standard wall is as wide as the wall window's default (the round
    // before kept 2400).
    const std::string standard = queryValue(folder / "OL/OL.mdb", "SELECT Caption FROM Dialog WHERE ID = 206");
    withoutModal([&] { main->click("Standardwand"); });
    withoutModal([&] { main->click("Standardwand"); });
    main->clickGridRow(1);
    inModal([&] { main->click("Wand bearbeiten"); }, [&](Window& w) {
      w.typeOver("Wandbreite (mm):", "2400");
      if (byKeys) {
        w.press(Qt::Key_D, Qt::AltModifier);
        w.press(Qt::Key_V);
      } else {
        w.chooseMenu("Dialog", "Als Vorgabe speichern");
      }
    });
    inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
      EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), "Wand 3");
      w.typeOver("Wandbreite (mm):", "1000");
      w.click("Übernehmen");
    });
    std::vector<std::string> widths;
    for (const auto& row : main->gridRows()) widths.push_back(row.at(5));
    EXPECT_EQ(widths, (std::vector<std::string>{standard, standard, "1000"}));
    EXPECT_EQ(standard, byKeys ? "2400" : "1200");
    const std::string calculation = savedList("Kalkulation");
    for (const char* wall : {"Wand 1", "Wand 2", "Wand 3"})
      EXPECT_NE(calculation.find(wall), std::string::npos) << wall << " is not calculated";
  }
}

// The single articles' row deleted, an article chosen and its quantity
// kept as the default ("Als Vorgabe"), then the single articles cancelled
// from their menu (by mouse, by keys): the row is back, as after their
// button "Abbrechen", and the project counts as unchanged with its article.
TEST_F(ClosingVerbsFlow, ACancelAfterAWindowLeftByAlsVorgabePutsBackWhatItsWindowFound) {
  const std::pair<const char*, std::function<void(Window&)>> cancels[] = {
      {"button", [](Window& w) { w.click("Abbrechen"); }},
      {"menu", [](Window& w) { w.chooseMenu("Dialog", "Abbrechen"); }},
      {"menu by keys",
       [](Window& w) {
         w.press(Qt::Key_D, Qt::AltModifier);
         w.press(Qt::Key_A);
       }},
  };
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    openTheProject();
    inModal([&] { openSingleArticles(*main); }, [&](Window& w) {
      deleteTheRow(w);
      inModal([&] { w.doubleClickTreeNode("OL-700.020 Haltegriff-Set"); }, [](Window& choice) {
        typeQuantity(choice, "5");
        choice.click("Als Vorgabe");
      });
      EXPECT_EQ(w.gridRows(), Rows{{}});
      cancel(w);
      EXPECT_FALSE(w.isOpen());
    });
    EXPECT_FALSE(asksToSave()) << "the project counts as changed";
    main->press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(differences(start, fileText(file)), std::vector<std::string>{}) << "the article is gone";
  }
}

// An article accepted from the choice's menu "Bearbeiten" (by mouse, by
// Alt+B and Enter) is added as by the button, also to a line it has already,
// and billed alike; the row editor's menu takes the quantity as its button.
// The menu offers what acts there.
TEST_F(ClosingVerbsFlow, TheSecondLevelMenuAcceptsAsTheButtonDoes) {
  const std::pair<const char*, std::function<void(Window&)>> accepts[] = {
      {"button", [](Window& w) { w.click("Übernehmen"); }},
      {"menu", [](Window& w) { w.chooseMenu("Bearbeiten", "Übernehmen"); }},
      {"menu by keys",
       [](Window& w) {
         w.press(Qt::Key_B, Qt::AltModifier);
         w.press(Qt::Key_Return);
       }},
  };
  std::string billedByButton;
  for (const auto& [name, accept] : accepts) {
    SCOPED_TRACE(name);
    openTheProject();
    inSingleArticles(*main, [&](Window& w) {
      for (const char* quantity : {"4", "6"}) {
        w.clickTreeNode("OL-400.100 Duo, weiß");
        inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) {
          EXPECT_EQ(menuEntries(choice, "Bearbeiten"), (std::vector<std::string>{"Übernehmen", "Abbrechen"}));
          typeQuantity(choice, quantity);
          accept(choice);
          EXPECT_FALSE(choice.isOpen());
        });
      }
      ASSERT_EQ(w.gridRows().size(), 2u);
      EXPECT_EQ(w.gridRows()[1][1], "OL-400.100");
      EXPECT_EQ(w.gridRows()[1][3], "10");
      inModal([&] { editRow(w, 2); }, [&](Window& row) {
        typeQuantity(row, "9");
        accept(row);
      });
      EXPECT_EQ(w.gridRows()[1][3], "9");
    });
    const std::string billed = materialList();
    EXPECT_NE(billed.find("OL-400.100"), std::string::npos);
    if (billedByButton.empty()) billedByButton = billed;
    EXPECT_TRUE(billed == billedByButton) << "billed otherwise than by the button";
    main->press(Qt::Key_S, Qt::ControlModifier);
  }
}

// "Als Vorgabe" in the article choice makes its quantity the one the choice
// offers from then on: opened again from the tree or by "Artikel suchen",
// after another article accepted with another quantity, and after the
// program started anew.
TEST_F(ClosingVerbsFlow, TheQuantityKeptAsDefaultIsOfferedFromThenOn) {
  const auto offered = [&](Window& w, bool search) {
    std::string quantity;
    inModal([&] { search ? w.click("Artikel suchen") : w.doubleClickTreeNode("OL-700.010 Ablage 600 mm"); },
            [&](Window& choice) {
              quantity = Window::text(choice.fieldBeside("Menge:"));
              choice.click("Abbrechen");
            });
    return quantity;
  };
  inSingleArticles(*main, [&](Window& w) {
    EXPECT_EQ(offered(w, false), "1");
    inModal([&] { w.doubleClickTreeNode("OL-700.010 Ablage 600 mm"); }, [](Window& choice) {
      typeQuantity(choice, "7");
      choice.click("Als Vorgabe");
    });
    EXPECT_EQ(offered(w, false), "7");
    EXPECT_EQ(offered(w, true), "7");
    inModal([&] { w.doubleClickTreeNode("OL-700.010 Ablage 600 mm"); }, [](Window& choice) {
      typeQuantity(choice, "5");
      choice.click("Übernehmen");
    });
    EXPECT_EQ(offered(w, false), "7");
  });
  program.reset();
  program = std::make_unique<RunningProgram>(folder);
  ASSERT_EQ(program->start(), program::StartupResult::Running);
  main = std::make_unique<Window>(program->mainWindow());
  inSingleArticles(*main, [&](Window& w) { EXPECT_EQ(offered(w, false), "7"); });
}

// The single article just added by "Artikel hinzufügen" is the grid's
// chosen row, as the wall just accepted is the project grid's: once the
// article choice has closed, the grid shows its rows again with the row the
// action library chose (and sends nothing), so that "Zeile löschen" right
// after deletes that article; an article added to its line chooses that
// line.
TEST_F(ClosingVerbsFlow, TheArticleJustAddedIsTheChosenRow) {
  openTheProject();
  inSingleArticles(*main, [&](Window& w) {
    const auto add = [&](const char* node) {
      w.clickTreeNode(node);
      inModal([&] { w.click("Artikel hinzufügen"); }, [](Window& choice) { choice.click("Übernehmen"); });
    };
    add("OL-700.020 Haltegriff-Set");
    EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{2});
    add("OL-600.100 Wannenträger");
    EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{1});
    add("OL-700.020 Haltegriff-Set");
    EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{2});
    w.click("Zeile löschen");
    ASSERT_EQ(w.gridRows().size(), 1u);
    EXPECT_EQ(w.gridRows()[0][1], "OL-600.100");
    EXPECT_EQ(w.gridRows()[0][3], "4");
  });
}

}  // namespace
}  // namespace kav::flow
