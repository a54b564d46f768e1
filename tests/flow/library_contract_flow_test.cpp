// What a manufacturer's action library receives when the modal windows
// close, at every level and by every closing verb, with a stand-in library
// that keeps to the interface to the letter in front of the demo library
// (libkavstandin: it records every call and sets a dialog up with its
// starting values when told the dialog was built). One table: each window
// (the wall at the first level; the price overview over the wall and the
// article choice over the single articles at the second; the project's
// articles over the choice at the third) left by each verb its level offers
// (button, Enter, Escape, the action bar's tools by mouse and by keys, "Als
// Vorgabe"), the calls from the gesture on against the sequence the
// program's verbs define, and the entries of the windows below: still what
// the user entered, in the window and in the container, and taken by the
// accept that follows.
//
// Beside it, the changed-flag of the project as the verbs set it: a project
// counts as changed only when it changed.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "tests/dialogcontainer/container_fixture.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

// The second level's tool "Als Vorgabe speichern" and the third level's
// buttons "Abbrechen" and "Als Vorgabe": the verbs the demo's data do not
// offer there.
const char* kFixture = R"SQL(
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Action, Befehls_Zusatz) VALUES
  (353, 350, 2, 'Als &Vorgabe speichern', 'm1Vorgabe', 'Bearbeiten', 'Vorgabe1', 'RETDB');
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (322, 32, 0, 'Button', 384, 216, 100, 28, 'Abbrechen',   2, 'RETCA', 0, -1, '', '', ''),
  (323, 32, 0, 'Button', 276, 216, 100, 28, 'Als Vorgabe', 3, 'RETDB', 0, 0, '', '', '');
UPDATE Dialog SET ButtonCancel = 0 WHERE ID = 321;
)SQL";

// The program started in a copy of the demo program folder whose action
// library is the stand-in.
class ContractFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    library = folder / "OL" / "libkavstandin.so";
    fs::copy_file(container::testing::testBin("libkavstandin.so"), library);
    execute(folder / "OL/OL.mdb", "UPDATE Framework SET ActionDLLName = 'libkavstandin.so'");
    execute(folder / "OL/OL.mdb", kFixture);
    program = std::make_unique<RunningProgram>(folder);
    ASSERT_EQ(program->start(), program::StartupResult::Running);
    main = std::make_unique<Window>(program->mainWindow());
    // Held here, the library keeps its record until the test has read it.
    held = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(held, nullptr);
  }
  void TearDown() override {
    program.reset();
    if (held) dlclose(held);
  }
  // The program started anew in the same folder: an unchanged project, and
  // the library loaded anew.
  void restart() {
    if (held) dlclose(std::exchange(held, nullptr));
    program.reset();
    program = std::make_unique<RunningProgram>(folder);
    ASSERT_EQ(program->start(), program::StartupResult::Running);
    main = std::make_unique<Window>(program->mainWindow());
    held = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  }

  // The calls since the last time, but the database path and the store
  // handed over before each of them.
  Calls calls() {
    Calls lines;
    for (const std::string& line : container::testing::recordedCalls(library.string()))
      if (line != "SetDataBase" && line != "SetDialogData") lines.push_back(line);
    container::testing::clearRecordedCalls(library.string());
    return lines;
  }

  bool asksToSave() { return flow::asksToSave(*program, *main); }

  ProgramFolder folder;
  fs::path library;
  void* held = nullptr;
  std::unique_ptr<RunningProgram> program;
  std::unique_ptr<Window> main;
};

// ---- the closing verbs ----


// A window of the table: its level, how it opens over the windows below
// (`below` runs in the window below it; the first level's in the main
// window), what the user enters in it, and what the windows below hold.
struct Level {
  int depth;
  const char* menu;  // its action bar's menu ("" without one)
  Qt::Key menuKey;
  const char* acceptButton;
  bool enterAccepts;  // Enter clicks the accept button (the focus in a field)
};
const Level kFirst = {1, "Dialog", Qt::Key_D, "Übernehmen", true};
const Level kPriceOverview = {2, "Bearbeiten", Qt::Key_B, "Schließen", false};
const Level kChoice = {2, "Bearbeiten", Qt::Key_B, "Übernehmen", true};
const Level kProjectArticles = {3, "", Qt::Key_unknown, "Schließen", false};

// Leaves `w` as `way` says; false when the level does not offer that way.
bool leave(Window& w, const Level& level, const std::string& way) {
  const bool bar = level.menu[0] != 0;
  if (way == "button") {
    w.click(level.acceptButton);
  } else if (way == "Enter") {
    if (!level.enterAccepts) return false;
    for (int i = 0; i < 10 && !qobject_cast<QLineEdit*>(w.focused()); ++i) w.press(Qt::Key_Tab, Qt::ShiftModifier);
    w.press(Qt::Key_Return);
  } else if (way == "Strg+Return") {
    if (level.depth != 1) return false;
    w.press(Qt::Key_Return, Qt::ControlModifier);
  } else if (way == "menu") {
    if (!bar) return false;
    w.chooseMenu(level.menu, "Übernehmen");
  } else if (way == "menu by keys") {
    if (!bar) return false;
    w.press(level.menuKey, Qt::AltModifier);
    w.press(Qt::Key_Return);
  } else if (way == "Als Vorgabe") {
    if (level.depth == 3 || (level.depth == 2 && std::string(level.acceptButton) == "Übernehmen")) {
      w.click("Als Vorgabe");
    } else {
      w.chooseMenu(level.menu, "Als Vorgabe speichern");
    }
  } else if (way == "button Abbrechen") {
    if (level.depth == 2 && std::string(level.acceptButton) == "Schließen") return false;
    w.click("Abbrechen");
  } else if (way == "Escape") {
    w.press(Qt::Key_Escape);
  } else if (way == "menu Abbrechen") {
    if (!bar) return false;
    w.chooseMenu(level.menu, "Abbrechen");
  } else if (way == "menu Abbrechen by keys") {
    if (!bar) return false;
    w.press(level.menuKey, Qt::AltModifier);
    w.press(Qt::Key_A);
  }
  return true;
}

// ---- the first level: the wall ----

// Whether a way of leaving a window is one of its action bar's tools.
bool isTool(const std::string& way) { return way.rfind("menu", 0) == 0 || way == "Strg+Return"; }

// What the library receives when the wall window closes, the height typed
// (and left with Tab for the depth). An accept and "Als Vorgabe" leave the
// depth field first (its entry and action), by a tool as by a button; the
// first level's accepts and "Als Vorgabe" then initialise the main dialog
// and refresh the project grid: where the accept added a wall, the grid
// chooses it and runs its action; the same rows keep the rows chosen and
// send nothing. A cancel commits nothing and sends its action alone.
Calls firstLevelCalls(const std::string& way, Meaning meaning) {
  const bool tool = isTool(way);
  if (meaning == Meaning::Cancel) return {tool ? "Action 1 20 ActionAbbrechen" : "Action 1 20 Action226"};
  Calls expected = {"Action 1 20 Action210"};
  if (meaning == Meaning::Accept) expected.push_back(tool ? "Action 1 20 ActionUebernehmen" : "Action 1 20 Action225");
  // "Als Vorgabe speichern", a tool, runs no action. Its initialisation of
  // the main dialog is the button's: it tells the library that the window
  // has closed.
  expected.push_back("DialogInit 10");
  if (meaning == Meaning::Accept) expected.push_back("Action 1 10 Action103");
  return expected;
}

TEST_F(ContractFlow, TheFirstLevelsClosingVerbsSendWhatTheyDefine) {
  withoutModal([&] { main->click("Standardwand"); });
  for (const ClosingWay& way : closingWays()) {
    SCOPED_TRACE(way.name);
    main->clickGridRow(1);
    const size_t walls = main->gridRows().size();
    Calls sent;
    bool offered = true;
    inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
      w.typeOver("Wandhöhe (mm):", "2000");
      calls();
      offered = leave(w, kFirst, way.name);
      if (!offered) w.click("Abbrechen");
      EXPECT_FALSE(w.isOpen());
    });
    sent = calls();
    if (!offered) continue;
    EXPECT_EQ(sent, firstLevelCalls(way.name, way.meaning));
    const auto rows = main->gridRows();
    ASSERT_EQ(rows.size(), walls + (way.meaning == Meaning::Accept ? 1 : 0));
    if (way.meaning == Meaning::Accept) {
      EXPECT_EQ(rows.back().at(6), "2000");
    }
    EXPECT_EQ(program->messages(), std::vector<std::string>{});
  }
}

// ---- the second level ----

// The price overview over the wall: the height typed in the wall window
// stays there, in the window and in the container, whatever verb closes the
// overview, and the wall accepted then is planned with it. The second
// level sends its closing actions for the wall's dialog; "Als Vorgabe
// speichern" sends nothing, and nothing follows the overview's close.
TEST_F(ContractFlow, TheSecondLevelsClosingVerbsKeepTheWallTypedBelow) {
  withoutModal([&] { main->click("Standardwand"); });
  main->clickGridRow(1);
  for (const ClosingWay& way : closingWays()) {
    SCOPED_TRACE(way.name);
    Calls sent;
    bool offered = true;
    std::string shown, held;
    inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
      w.typeOver("Wandhöhe (mm):", "2000");
      inModal([&] { w.chooseMenu("Dialog", "Preisübersicht"); }, [&](Window& prices) {
        calls();
        offered = leave(prices, kPriceOverview, way.name);
        if (!offered) prices.click("Schließen");
        EXPECT_FALSE(prices.isOpen());
      });
      sent = calls();
      shown = Window::text(w.fieldBeside("Wandhöhe (mm):"));
      held = program::GetContainerValue(1, 20, 208, "Caption");
      w.click("Übernehmen");
    });
    if (!offered) continue;
    Calls expected;
    if (std::string(way.name) == "button" || std::string(way.name) == "Escape") expected = {"Action 1 20 Action408"};
    else if (way.meaning == Meaning::Accept) expected = {"Action 1 20 ActionUebernehmen1"};
    else if (way.meaning == Meaning::Cancel) expected = {"Action 1 20 ActionAbbrechen1"};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(shown, "2000");
    EXPECT_EQ(held, "2000");
    EXPECT_EQ(main->gridRows().back().at(6), "2000") << "the wall is not planned as typed";
    EXPECT_EQ(program->messages(), std::vector<std::string>{});
  }
}

// The article choice over the single articles: its closing actions go for
// the single articles' dialog, and nothing follows its close (the grid below
// shows its rows again without a click: the article just added chosen).
TEST_F(ContractFlow, TheArticleChoicesClosingVerbsSendTheirActionAloneForTheDialogBelow) {
  for (const ClosingWay& way : closingWays()) {
    SCOPED_TRACE(way.name);
    Calls sent;
    bool offered = true;
    std::vector<std::vector<std::string>> rows;
    inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
      w.clickTreeNode("OL-700.020 Haltegriff-Set");
      inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) {
        typeQuantity(choice, "4");
        calls();
        offered = leave(choice, kChoice, way.name);
        if (!offered) choice.click("Abbrechen");
        EXPECT_FALSE(choice.isOpen());
      });
      sent = calls();
      rows = w.gridRows();
      if (offered && way.meaning == Meaning::Accept) {
        EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{1});
      }
      w.click("Abbrechen");
    });
    if (!offered) continue;
    // An accept and "Als Vorgabe" store the quantity typed first (the field's
    // entry and action, for the choice's own dialog); a cancel drops it.
    Calls expected;
    const std::string name = way.name;
    if (way.meaning != Meaning::Cancel) expected.push_back("Action 1 31 Action313");
    if (way.meaning == Meaning::Accept)
      expected.push_back(isTool(name) ? "Action 1 30 ActionUebernehmen1" : "Action 1 30 Action314");
    else if (way.meaning == Meaning::Cancel)
      expected.push_back(isTool(name) ? "Action 1 30 ActionAbbrechen1" : "Action 1 30 Action315");
    EXPECT_EQ(sent, expected);
    ASSERT_EQ(rows.size(), 1u);
    if (way.meaning == Meaning::Accept) {
      EXPECT_EQ(rows[0].at(1), "OL-700.020");
      EXPECT_EQ(rows[0].at(3), "4");
    } else {
      // A grid without articles shows one empty row.
      EXPECT_EQ(rows[0], std::vector<std::string>{}) << "an article that was not accepted";
    }
  }
}

// ---- the third level ----

// The project's articles over the choice over the single articles: the
// quantity typed in the choice stays there, in the window and in the
// container, whatever verb closes the third level, and the article the
// choice then accepts has it. The third level sends its closing actions for
// its own dialog; "Als Vorgabe" sends nothing, and nothing follows.
TEST_F(ContractFlow, TheThirdLevelsClosingVerbsKeepTheQuantityTypedBelow) {
  for (const ClosingWay& way : closingWays()) {
    SCOPED_TRACE(way.name);
    Calls sent;
    bool offered = true;
    std::string shown, held;
    std::vector<std::vector<std::string>> rows;
    inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
      w.clickTreeNode("OL-700.020 Haltegriff-Set");
      inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) {
        typeQuantity(choice, "5");
        inModal([&] { choice.click("Im Projekt..."); }, [&](Window& articles) {
          calls();
          offered = leave(articles, kProjectArticles, way.name);
          if (!offered) articles.click("Schließen");
          EXPECT_FALSE(articles.isOpen());
        });
        sent = calls();
        shown = Window::text(choice.fieldBeside("Menge:"));
        held = program::GetContainerValue(1, 31, 313, "Caption");
        choice.click("Übernehmen");
      });
      rows = w.gridRows();
      w.click("Abbrechen");
    });
    if (!offered) continue;
    Calls expected;
    if (way.meaning == Meaning::Accept) expected = {"Action 1 32 Action321"};
    else if (way.meaning == Meaning::Cancel) expected = {"Action 1 32 Action322"};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(shown, "5");
    EXPECT_EQ(held, "5");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(1), "OL-700.020");
    EXPECT_EQ(rows[0].at(3), "5") << "the article is not added as typed";
  }
}

// ---- the project's changed-flag ----

// A project counts as changed only when it changed: "Als Vorgabe speichern"
// of a wall (new or edited, by mouse and by keys, a width typed too: it
// becomes the next wall's default, the walls stay as they were) and the
// equipment of an empty project, which offers no "Übernehmen" (greyed; its
// tool is refused with a message), leave an unchanged project unchanged:
// "Öffnen" asks nothing; so does the first window after the start, left by
// its cancel (its menus are the program's own). A new wall accepted by the
// tool's key and the saved entries of the GAEB header do change it.
TEST_F(ContractFlow, AProjectCountsAsChangedOnlyWhenItChanged) {
  const auto asDefault = [](bool byKeys) {
    return [byKeys](Window& w) {
      if (byKeys) {
        w.press(Qt::Key_D, Qt::AltModifier);
        w.press(Qt::Key_V);
      } else {
        w.chooseMenu("Dialog", "Als Vorgabe speichern");
      }
    };
  };
  const auto savedWithAWall = [&](Window& main) {
    withoutModal([&] { main.click("Standardwand"); });
    program->ui().queueFile((folder / "Projekt.qdl").string());
    main.chooseMenu("Datei", "Speichern unter...");
    main.clickGridRow(1);
  };
  const auto editWall = [](Window& main) { main.click("Wand bearbeiten"); };
  const auto newWall = [](Window& main) { main.click("Neue Wand"); };
  const auto equipment = [](Window& main) { main.clickTreeNode("Ausstattung"); };
  const auto refusedAccept = [](bool byMenu) {
    return [byMenu](Window& w) {
      QWidget* accept = w.find("Übernehmen");
      EXPECT_TRUE(accept && !accept->isEnabled()) << "\"Übernehmen\" is offered";
      w.press(Qt::Key_Return);
      if (!w.isOpen()) return ADD_FAILURE() << "Enter accepted";
      if (byMenu) {
        w.chooseMenu("Dialog", "Übernehmen");
      } else {
        w.press(Qt::Key_Return, Qt::ControlModifier);
      }
    };
  };
  struct Case {
    const char* name;
    std::function<void(Window&)> before, open, act;
    bool changes;
    std::vector<std::string> messages;
  } const cases[] = {
      {"a new wall, Als Vorgabe speichern", nullptr, newWall, asDefault(false), false, {}},
      {"a new wall, Als Vorgabe speichern by keys", nullptr, newWall, asDefault(true), false, {}},
      {"an edited wall, Als Vorgabe speichern", savedWithAWall, editWall, asDefault(false), false, {}},
      {"the equipment of an empty project, Strg+Return", nullptr, equipment, refusedAccept(false), false,
       {"Die Ausstattung gehört zu einer Wand. Bitte planen Sie zuerst eine Wand."}},
      {"the equipment of an empty project, the menu", nullptr, equipment, refusedAccept(true), false,
       {"Die Ausstattung gehört zu einer Wand. Bitte planen Sie zuerst eine Wand."}},
      {"the first window after the start from the Extras menu, Escape", nullptr,
       [](Window& main) { main.chooseMenu("Extras", "Kalkulationsgrundlagen"); },
       [](Window& w) { w.press(Qt::Key_Escape); }, false, {}},
      {"the first window after the start from the button bar, Abbrechen", nullptr,
       [](Window& main) { main.click(main.barButton("Kalkulationsgrundlagen")); },
       [](Window& w) { w.click("Abbrechen"); }, false, {}},
      {"a wall typed, Als Vorgabe speichern", nullptr, newWall,
       [&](Window& w) {
         w.typeOver("Wandbreite (mm):", "1800");
         asDefault(false)(w);
       },
       false, {}},
      {"a new wall, Strg+Return", nullptr, newWall, [](Window& w) { w.press(Qt::Key_Return, Qt::ControlModifier); },
       true, {}},
      {"the GAEB header typed, Als Vorgabe speichern", nullptr, [](Window& main) { main.clickTreeNode("GAEB-Kopfdaten"); },
       [&](Window& w) {
         w.typeOver("Leistungsverzeichnis:", "LV Halle");
         asDefault(false)(w);
       },
       true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    if (c.before) c.before(*main);
    inModal([&] { c.open(*main); }, [&](Window& w) {
      c.act(w);
      EXPECT_FALSE(w.isOpen());
    });
    EXPECT_EQ(program->messages(), c.messages);
    EXPECT_EQ(asksToSave(), c.changes);
  }
}

// A window whose button runs "RETDE" (it deletes, refreshes the grid and
// marks the project changed) cancelled by the action bar's tool: the project
// still counts as changed (the tool's cancel leaves the mark, for a library
// that does not undo what the window did); cancelled by the window's button
// it counts as it did when the window opened (the button's cancel never
// clears a change made before the window opened).
TEST_F(ContractFlow, ACancelLeavesTheProjectCountedAsChangedByTheWindow) {
  execute(folder / "OL/OL.mdb",
          "INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex, "
          "Action) VALUES (324, 30, 0, 'Button', 8, 446, 120, 28, 'Entfernen', 10, 'RETDE')");
  struct Case {
    const char* name;
    bool changedBefore;
    std::function<void(Window&)> cancel;
    bool asks;
  } const cases[] = {
      {"tool", false, [](Window& w) { w.chooseMenu("Dialog", "Abbrechen"); }, true},
      {"button", false, [](Window& w) { w.click("Abbrechen"); }, false},
      {"button, changed before", true, [](Window& w) { w.click("Abbrechen"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    if (c.changedBefore) withoutModal([&] { main->click("Standardwand"); });
    inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
      w.click("Entfernen");
      c.cancel(w);
    });
    EXPECT_EQ(asksToSave(), c.asks);
  }
}

// ---- the grids' gestures ----

using Rows = std::vector<std::vector<std::string>>;

// The price overview's row menu, which the demo's data do not offer: one
// command that hands the chosen row on to the library.
const char* kPriceRowMenu = R"SQL(
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Action, DialogID,
  ShortCut, Befehls_Zusatz, BMPFilename) VALUES
  (360, 0,   2, 'Kontextmenü Preise', 'ctxPreise',   'Kontext', -1, -1, 'KontextMenu', 40, '', '', ''),
  (361, 360, 2, 'Artikel vormerken',  'ctxVormerken', 'Kontext', -1, -1, 'Vormerken',   0,  '', '', '');
)SQL";

// The rows of `before` but those numbered in `acted` (from 1).
Rows without(const Rows& before, const std::vector<int>& acted) {
  Rows left;
  for (size_t i = 0; i < before.size(); ++i)
    if (std::find(acted.begin(), acted.end(), static_cast<int>(i) + 1) == acted.end()) left.push_back(before[i]);
  return left;
}

// The rows the container holds as a grid's chosen ones (its "Value" list).
std::vector<std::string> chosenValues(int32_t dialog, int32_t element) {
  auto count = program::app().DialogContainer.tryCall("GetDialogDataCount", {1, dialog, element, std::string("Value")});
  std::vector<std::string> values;
  for (int32_t i = 0; count.ok() && i < count.value.toInt(); ++i)
    values.push_back(program::GetContainerValue(1, dialog, element, "Value", i));
  return values;
}

// The rows a grid shows highlighted are the ones the library holds as
// chosen (of those the grid has).
void expectTheLibrarysRowsShown(const Window& w, int32_t dialog, int32_t element) {
  std::vector<std::string> shown, held;
  for (int r : w.highlightedGridRows()) shown.push_back(std::to_string(r));
  for (const std::string& r : chosenValues(dialog, element))
    if (std::stoul(r) >= 1 && std::stoul(r) <= w.gridRows().size()) held.push_back(r);
  EXPECT_EQ(held, shown) << "the rows highlighted are not the library's";
}

// Walls of the widths `widths` planned in the project grid with "Neue Wand".
void planWalls(Window& main, const std::vector<const char*>& widths) {
  for (const char* width : widths) {
    inModal([&] { main.click("Neue Wand"); }, [&](Window& w) {
      w.typeOver("Wandbreite (mm):", width);
      w.click("Übernehmen");
    });
  }
}

// The widths of the project grid's walls.
std::vector<std::string> wallWidths(const Window& main) {
  std::vector<std::string> widths;
  for (const auto& row : main.gridRows()) widths.push_back(row.size() > 5 ? row[5] : "");
  return widths;
}

// A right click on a row of a grid outside the rows chosen, on any of its
// cells (its number too), chooses that row as a left click on it does: the
// library receives the same calls, nothing more, and finds the same row
// chosen; then the menu's command acts on that row. A right click on a row
// among those chosen keeps them chosen, sends nothing, and makes that row
// the current one: the command acts on the rows chosen, and one that acts
// on a single row ("Wand bearbeiten") on the row right-clicked. Each grid
// (the project's walls, the single articles at the first level, the price
// overview at the second) x outside / inside the chosen rows x a data cell /
// the number cell x each command of its row menu.
TEST_F(ContractFlow, ARightClickOnARowChoosesItAsAClickDoesAndItsMenuActsOnIt) {
  execute(folder / "OL/OL.mdb", kPriceRowMenu);
  // The column of the cell right-clicked: 1 a data cell, 0 the row's number.
  int cell = 1;
  // A command of a row menu, given the window, the row right-clicked, the
  // rows before and the rows the command acts on; it checks what it did.
  using Command = std::function<void(Window& w, int row, const Rows& before, const std::vector<int>& acted)>;
  struct Grid {
    const char* name;
    // Runs `act` in the window of the grid, which shows at least three rows.
    std::function<void(const std::function<void(Window&)>& act)> inWindow;
    int32_t dialog, element;
    bool severalRows;  // the grid chooses ranges of rows
    // Each command: its entry, its check, and the call it ends with ("" when
    // it shows or asks something first).
    std::vector<std::tuple<const char*, Command, const char*>> commands;
  };
  constexpr size_t kWidth = 5;
  const Grid grids[] = {
      {"project grid",
       [&](const std::function<void(Window&)>& act) {
         planWalls(*main, {"1000", "1500", "2000"});
         act(*main);
       },
       10, 103, true,
       {{"Wand bearbeiten",
         [&](Window& w, int row, const Rows& before, const std::vector<int>& acted) {
           std::string width;
           inModal([&] { EXPECT_TRUE(w.chooseRowMenu(row, "Wand bearbeiten", cell)); }, [&](Window& edit) {
             width = Window::text(edit.fieldBeside("Wandbreite (mm):"));
             edit.press(Qt::Key_Escape);
           });
           EXPECT_EQ(width, before.at(static_cast<size_t>(row - 1)).at(kWidth));
           EXPECT_EQ(w.gridRows(), before);
         },
         ""},
        {"Wand kopieren",
         [&](Window& w, int row, const Rows& before, const std::vector<int>& acted) {
           EXPECT_TRUE(w.chooseRowMenu(row, "Wand kopieren", cell));
           const Rows after = w.gridRows();
           ASSERT_EQ(after.size(), before.size() + 1);
           EXPECT_EQ(after.back().at(kWidth), before.at(static_cast<size_t>(acted.front() - 1)).at(kWidth));
         },
         "Action 1 10 ActionWandKopieren"},
        {"Wand löschen",
         [&](Window& w, int row, const Rows& before, const std::vector<int>& acted) {
           program->ui().queueAnswer(ui::Answer::Yes);
           EXPECT_TRUE(w.chooseRowMenu(row, "Wand löschen", cell));
           std::vector<std::string> widths, expected;
           for (const auto& r : w.gridRows()) widths.push_back(r.at(kWidth));
           for (const auto& r : without(before, acted)) expected.push_back(r.at(kWidth));
           EXPECT_EQ(widths, expected);
         },
         ""}}},
      {"single articles",
       [&](const std::function<void(Window&)>& act) {
         inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
           addThreeArticles(w);
           act(w);
           w.click("Abbrechen");
         });
       },
       30, 301, false,
       {{"Artikel bearbeiten",
         [&](Window& w, int row, const Rows& before, const std::vector<int>&) {
           EXPECT_TRUE(w.chooseRowMenu(row, "Artikel bearbeiten", cell));
           EXPECT_EQ(w.gridRows(), before);
         },
         "Action 1 30 ActionArtikelBearbeiten"},
        {"Artikel löschen",
         [&](Window& w, int row, const Rows& before, const std::vector<int>& acted) {
           EXPECT_TRUE(w.chooseRowMenu(row, "Artikel löschen", cell));
           EXPECT_EQ(w.gridRows(), without(before, acted));
         },
         "Action 1 30 ActionArtikelLoeschen"}}},
      {"price overview",
       [&](const std::function<void(Window&)>& act) {
         inModal([&] { main->clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& first) {
           inModal([&] { first.click("Preisübersicht..."); }, [&](Window& w) {
             act(w);
             w.click("Schließen");
           });
           first.click("Abbrechen");
         });
       },
       40, 400, false,
       {{"Artikel vormerken",
         [&](Window& w, int row, const Rows& before, const std::vector<int>& acted) {
           EXPECT_TRUE(w.chooseRowMenu(row, "Artikel vormerken", cell));
           EXPECT_EQ(program::GetContainerValue(0, -2, 0, "DatenbankEdit_Artikelnummer"),
                     before.at(static_cast<size_t>(acted.front() - 1)).at(1));
         },
         "Action 1 40 ActionVormerken"}}},
  };
  for (const Grid& grid : grids) {
    for (const bool inside : {false, true}) {
      for (const int column : {1, 0}) {
        for (const auto& [entry, command, firstCall] : grid.commands) {
          cell = column;
          SCOPED_TRACE(std::string(grid.name) + (inside ? ", inside the chosen rows, " : ", outside them, ") +
                       (cell == 0 ? "the number cell, " : "a data cell, ") + entry);
          restart();
          grid.inWindow([&](Window& w) {
            // Outside: row 1 chosen, row 3 right-clicked. Inside: rows 1 and
            // 2 chosen, row 2 right-clicked (a grid of single rows: row 3
            // chosen and right-clicked).
            auto chooseBefore = [&] {
              w.clickGridRow(inside && !grid.severalRows ? 3 : 1);
              if (inside && grid.severalRows) w.press(Qt::Key_Down, Qt::ShiftModifier);
            };
            chooseBefore();
            const std::vector<int> chosenBefore = w.highlightedGridRows();
            const int row = inside ? chosenBefore.back() : 3;
            const std::vector<int> acted = inside ? chosenBefore : std::vector<int>{row};
            // What a left click on the row sends; then the rows chosen before
            // again.
            Calls click;
            if (!inside) {
              calls();
              w.clickGridRow(row);
              click = calls();
              EXPECT_FALSE(click.empty());
              chooseBefore();
            }
            const Rows before = w.gridRows();
            ASSERT_GE(before.size(), 3u);

            calls();
            EXPECT_TRUE(w.chooseRowMenu(row, "", cell)) << "no menu";
            EXPECT_EQ(calls(), click);
            EXPECT_EQ(w.highlightedGridRows(), acted);
            std::vector<std::string> values;
            for (int r : acted) values.push_back(std::to_string(r));
            EXPECT_EQ(chosenValues(grid.dialog, grid.element), values);
            EXPECT_EQ(w.gridRows(), before);

            // The command, from the rows chosen before: the library receives
            // the click's calls, then the command's.
            chooseBefore();
            calls();
            command(w, row, before, acted);
            const Calls sent = calls();
            expectTheLibrarysRowsShown(w, grid.dialog, grid.element);
            ASSERT_GE(sent.size(), click.size() + 1);
            EXPECT_EQ(Calls(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(click.size())), click);
            if (*firstCall) {
              EXPECT_EQ(sent[click.size()], firstCall);
            }
          });
        }
      }
    }
  }
}

// A double click on a row of the project grid opens that row's wall, on a
// data cell as on the row's number: the library receives the same calls
// for both (the click's, then the row edit's).
TEST_F(ContractFlow, ADoubleClickOnAnyCellOfARowOpensThatRowsWall) {
  Calls onADataCell;
  for (const int cell : {1, 0}) {
    SCOPED_TRACE(cell == 0 ? "the number cell" : "a data cell");
    restart();
    planWalls(*main, {"1000", "1500", "2000"});
    main->clickGridRow(1);
    calls();
    Calls sent;
    std::string width;
    inModal([&] { main->clickGridRow(3, true, cell); }, [&](Window& edit) {
      sent = calls();
      width = Window::text(edit.fieldBeside("Wandbreite (mm):"));
      edit.press(Qt::Key_Escape);
    });
    EXPECT_EQ(width, "2000");
    expectTheLibrarysRowsShown(*main, 10, 103);
    if (cell == 1) {
      onADataCell = sent;
      EXPECT_NE(std::find(sent.begin(), sent.end(), "Action 1 10 ActionEdit103"), sent.end());
    } else {
      EXPECT_EQ(sent, onADataCell);
    }
  }
}

// A press that hits no row (a click below the rows, a right click there or
// on the caption row, whose menu is then closed) chooses none: the grid
// keeps showing the row chosen before, the library receives nothing, and
// each command then acts on that row. Each such press x each command (the
// wall buttons, the Delete key, the grid's menu on the caption row).
TEST_F(ContractFlow, APressBesideTheRowsKeepsTheChosenRowForEveryCommand) {
  struct Press {
    const char* name;
    std::function<void(Window&)> press;
  } const presses[] = {
      {"a click below the rows", [](Window& w) { w.clickBelowGridRows(); }},
      {"a right click below the rows", [](Window& w) { EXPECT_TRUE(w.chooseMenuBelowGridRows("")) << "no menu"; }},
      {"a right click on the caption row", [](Window& w) { EXPECT_TRUE(w.chooseCaptionMenu("")) << "no menu"; }},
      {"a right click on the number's caption", [](Window& w) { EXPECT_TRUE(w.chooseCaptionMenu("", 0)) << "no menu"; }},
  };
  // Each command gives the widths of the walls it left, or of the wall it
  // opened.
  struct Command {
    const char* name;
    std::function<std::vector<std::string>(Window&)> run;
    std::vector<std::string> widths;
  };
  const auto opened = [](const std::function<void(Window&)>& open) {
    return [open](Window& w) {
      std::vector<std::string> widths;
      inModal([&] { open(w); }, [&](Window& edit) {
        widths.push_back(Window::text(edit.fieldBeside("Wandbreite (mm):")));
        edit.press(Qt::Key_Escape);
      });
      return widths;
    };
  };
  const auto left = [&](const std::function<void(Window&)>& command, bool asks) {
    return [&, command, asks](Window& w) {
      if (asks) program->ui().queueAnswer(ui::Answer::Yes);
      command(w);
      return wallWidths(w);
    };
  };
  const Command commands[] = {
      {"Wand bearbeiten", opened([](Window& w) { w.click("Wand bearbeiten"); }), {"1500"}},
      {"Wand kopieren", left([](Window& w) { w.click("Wand kopieren"); }, false), {"1000", "1500", "2000", "1500"}},
      {"Wand löschen", left([](Window& w) { w.click("Wand löschen"); }, true), {"1000", "2000"}},
      {"Entf", left([](Window& w) { w.press(Qt::Key_Delete); }, true), {"1000", "2000"}},
      {"the caption's menu, Wand bearbeiten",
       opened([](Window& w) { EXPECT_TRUE(w.chooseCaptionMenu("Wand bearbeiten")); }), {"1500"}},
      {"the caption's menu, Wand kopieren",
       left([](Window& w) { EXPECT_TRUE(w.chooseCaptionMenu("Wand kopieren")); }, false),
       {"1000", "1500", "2000", "1500"}},
      {"the caption's menu, Wand löschen",
       left([](Window& w) { EXPECT_TRUE(w.chooseCaptionMenu("Wand löschen")); }, true), {"1000", "2000"}},
  };
  for (const Press& press : presses) {
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(press.name) + ", " + command.name);
      restart();
      planWalls(*main, {"1000", "1500", "2000"});
      main->clickGridRow(2);
      calls();
      press.press(*main);
      EXPECT_EQ(calls(), Calls{});
      EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{2});
      EXPECT_EQ(chosenValues(10, 103), std::vector<std::string>{"2"});
      EXPECT_EQ(command.run(*main), command.widths);
      expectTheLibrarysRowsShown(*main, 10, 103);
    }
  }
}

// Walls planned from a fresh start ("Neue Wand", or the first
// "Standardwand", whose fill only readies the grid's clicks): the fill
// chooses no row for the library (it is told of none), and none shows
// highlighted. Each command for the chosen row (by its button, the menu, the
// grid's menu on its caption row, and for "Wand löschen" the Delete key)
// tells the user that no row is marked, asks nothing and sends the library
// nothing: the walls stay, none is chosen. So while the grid is shown and
// while a document of the tree takes its place: whether a row is chosen is
// the library's. "Wand kopieren" copies the current product and reads no
// row: it reaches the library, which tells the user that it has no wall to
// copy. The same in a project without walls. A right click on a row, on a
// data cell or on its number, then chooses it as a click does (the library
// receives the same calls), and each command of the menu acts on it.
TEST_F(ContractFlow, AfterAFreshFillNoRowShowsChosenUntilTheUserChoosesOne) {
  const std::vector<std::string> told{"Bitte markieren Sie zuerst eine Zeile."};
  const struct {
    const char* name;
    std::function<void(Window&)> plan;
    std::vector<std::string> widths;
  } fills[] = {
      {"Neue Wand", [](Window& m) { planWalls(m, {"1000", "1500", "2000"}); }, {"1000", "1500", "2000"}},
      {"Standardwand", [](Window& m) { withoutModal([&] { m.click("Standardwand"); }); }, {"1200"}},
      {"no walls", [](Window&) {}, {""}},
  };
  // Without walls the demo library greys the wall buttons and the menu's
  // wall commands (and so the Delete key): those commands are not offered.
  // While a document is shown, the panel's buttons and the grid are not.
  const struct {
    const char* name;
    std::function<void(Window&)> run;
    const char* button;  // the wall button it clicks
    bool offeredWithoutWalls;
    bool besideADocument;
    const char* copy;  // the action of a copy ("" for the commands for the chosen row)
  } commands[] = {
      {"button Wand bearbeiten", [](Window& m) { m.click("Wand bearbeiten"); }, "Wand bearbeiten", false, false, ""},
      {"button Wand kopieren", [](Window& m) { m.click("Wand kopieren"); }, "Wand kopieren", false, false,
       "Action106"},
      {"button Wand löschen", [](Window& m) { m.click("Wand löschen"); }, "Wand löschen", false, false, ""},
      {"menu Wand bearbeiten", [](Window& m) { m.chooseMenu("Bearbeiten", "Wand bearbeiten"); }, nullptr, false, true,
       ""},
      {"menu Wand kopieren", [](Window& m) { m.chooseMenu("Bearbeiten", "Wand kopieren"); }, nullptr, false, true,
       "ActionWandKopieren"},
      {"menu Wand löschen", [](Window& m) { m.chooseMenu("Bearbeiten", "Wand löschen"); }, nullptr, false, true, ""},
      {"the caption's menu, Wand bearbeiten", [](Window& m) { EXPECT_TRUE(m.chooseCaptionMenu("Wand bearbeiten")); },
       nullptr, true, false, ""},
      {"the caption's menu, Wand kopieren", [](Window& m) { EXPECT_TRUE(m.chooseCaptionMenu("Wand kopieren")); },
       nullptr, true, false, "ActionWandKopieren"},
      {"the caption's menu, Wand löschen", [](Window& m) { EXPECT_TRUE(m.chooseCaptionMenu("Wand löschen")); },
       nullptr, true, false, ""},
      {"Entf in the grid",
       [](Window& m) {
         m.clickBelowGridRows();
         m.press(Qt::Key_Delete);
       },
       nullptr, false, false, ""},
      {"Entf", [](Window& m) { m.press(Qt::Key_Delete); }, nullptr, false, true, ""},
  };
  for (const bool document : {false, true}) {
    for (const auto& fill : fills) {
      for (const auto& command : commands) {
        if (document && !command.besideADocument) continue;
        SCOPED_TRACE(std::string(document ? "a document shown, " : "the grid shown, ") + fill.name + ", " +
                     command.name);
        restart();
        fill.plan(*main);
        ASSERT_EQ(wallWidths(*main), fill.widths);
        ASSERT_EQ(main->highlightedGridRows(), std::vector<int>{});
        const std::vector<std::string> heldBefore = chosenValues(10, 103);
        const bool walls = fill.widths != std::vector<std::string>{""};
        const bool offered = command.offeredWithoutWalls || walls;
        if (command.button) {
          QWidget* button = main->find(command.button);
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(button->isEnabled(), offered);
        }
        if (document) withoutModal([&] { main->clickTreeNode("Systemübersicht"); });
        program->ui().clear();
        calls();
        withoutModal([&] { command.run(*main); });
        const Calls sent = calls();
        if (!offered) {
          EXPECT_EQ(program->messages(), std::vector<std::string>{});
          EXPECT_EQ(sent, Calls{});
        } else if (*command.copy) {
          EXPECT_EQ(program->messages(),
                    std::vector<std::string>{walls ? "Bitte markieren Sie zuerst die Wand, die kopiert werden soll."
                                                   : "Das Projekt enthält noch keine Wand, die kopiert werden könnte."});
          EXPECT_FALSE(sent.empty()) << "the copy did not reach the library";
          if (!sent.empty()) EXPECT_TRUE(sent.front().ends_with(std::string(" ") + command.copy)) << sent.front();
        } else {
          EXPECT_EQ(program->messages(), told) << "not told, or asked";
          EXPECT_EQ(sent, Calls{});
        }
        // The copy's refresh of the grid chooses its row as after any copy
        // when a product is current.
        if (!*command.copy) EXPECT_EQ(chosenValues(10, 103), heldBefore);
        if (document) withoutModal([&] { main->clickTreeNode("Projekt"); });
        EXPECT_EQ(wallWidths(*main), fill.widths);
        if (document) continue;
        if (!*command.copy) EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{});
        expectTheLibrarysRowsShown(*main, 10, 103);
      }
    }
  }
  struct Command {
    const char* entry;
    std::vector<std::string> widths;  // of the walls left, or of the wall opened
  } const commands2[] = {
      {"Wand bearbeiten", {"1500"}},
      {"Wand kopieren", {"1000", "1500", "2000", "1500"}},
      {"Wand löschen", {"1000", "2000"}},
  };
  restart();
  planWalls(*main, {"1000", "1500", "2000"});
  EXPECT_EQ(program::app().CurrentProductIndex, 0);
  EXPECT_EQ(chosenValues(10, 103), std::vector<std::string>{"0"});

  // What a click on row 2 sends after the fill.
  calls();
  main->clickGridRow(2);
  const Calls click = calls();
  EXPECT_FALSE(click.empty());
  for (const int cell : {1, 0}) {
    for (const Command& command : commands2) {
      SCOPED_TRACE(std::string(cell == 0 ? "the number cell, " : "a data cell, ") + command.entry);
      restart();
      planWalls(*main, {"1000", "1500", "2000"});
      calls();
      ASSERT_TRUE(main->chooseRowMenu(2, "", cell)) << "no menu";
      EXPECT_EQ(calls(), click);
      EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{2});
      EXPECT_EQ(chosenValues(10, 103), std::vector<std::string>{"2"});
      std::vector<std::string> widths;
      if (std::string(command.entry) == "Wand bearbeiten") {
        inModal([&] { EXPECT_TRUE(main->chooseRowMenu(2, command.entry, cell)); }, [&](Window& edit) {
          widths.push_back(Window::text(edit.fieldBeside("Wandbreite (mm):")));
          edit.press(Qt::Key_Escape);
        });
      } else {
        program->ui().queueAnswer(ui::Answer::Yes);
        EXPECT_TRUE(main->chooseRowMenu(2, command.entry, cell));
        widths = wallWidths(*main);
      }
      EXPECT_EQ(widths, command.widths);
      expectTheLibrarysRowsShown(*main, 10, 103);
    }
  }
}

// A press held on a row inside the rows chosen chooses nothing yet: the
// library receives nothing and the grid shows the rows chosen before, on
// which a command while the button is held (the Delete key) acts. Let go on
// the row, the press is a click on it: the library then receives what a
// click on that row sends.
TEST_F(ContractFlow, APressHeldInsideTheChosenRowsSendsNothingUntilItIsLetGo) {
  const auto chooseAll = [&] {
    main->clickGridRow(1);
    main->press(Qt::Key_Down, Qt::ShiftModifier);
    main->press(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(main->highlightedGridRows(), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(chosenValues(10, 103), (std::vector<std::string>{"1", "2", "3"}));
  };
  for (const bool deleteWhileHeld : {false, true}) {
    SCOPED_TRACE(deleteWhileHeld ? "Entf while held" : "let go");
    restart();
    planWalls(*main, {"1000", "1500", "2000"});
    // What a click on row 2 sends, from the three rows chosen.
    chooseAll();
    calls();
    main->clickGridRow(2);
    const Calls click = calls();
    ASSERT_FALSE(click.empty());

    chooseAll();
    program->ui().clear();
    calls();
    main->pressGridRow(2);
    EXPECT_EQ(calls(), Calls{});
    EXPECT_EQ(main->highlightedGridRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(chosenValues(10, 103), (std::vector<std::string>{"1", "2", "3"}));
    if (deleteWhileHeld) {
      program->ui().queueAnswer(ui::Answer::Yes);
      main->press(Qt::Key_Delete);
      EXPECT_EQ(wallWidths(*main), std::vector<std::string>{""}) << "not the walls shown chosen were deleted";
      EXPECT_EQ(program->messages(),
                std::vector<std::string>{"Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"});
      main->releaseGridRow(1);
      continue;
    }
    main->releaseGridRow(2);
    EXPECT_EQ(calls(), click);
    EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{2});
    EXPECT_EQ(chosenValues(10, 103), std::vector<std::string>{"2"});
    EXPECT_EQ(program->messages(), std::vector<std::string>{});
  }
}

// A manufacturer's library may add the panel's product as a new row by a
// button that copies the current product ("COPYR"): on a grid without rows
// too, the button reaches the library, as the copy reads no row of the
// grid; the program does not refuse it for want of a chosen row.
TEST_F(ContractFlow, ACopyOfTheCurrentProductReachesTheLibraryOnAnEmptyGrid) {
  execute(folder / "OL/OL.mdb", R"SQL(
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (111, 10, 0, 'Button', 738, 480, 44, 28, 'Neu', 6, 'COPYR', 0, 0, '', '', '');
)SQL");
  restart();
  ASSERT_EQ(wallWidths(*main), std::vector<std::string>{""});
  program->ui().clear();
  calls();
  withoutModal([&] { main->click("Neu"); });
  const Calls sent = calls();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "Action 0 10 Action111");
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// Enter with the focus in the grid of a window whose level edits no rows
// (the first, the third) clicks the window's default button: the library
// receives what a click on that button sends, and the window closes.
TEST_F(ContractFlow, EnterInAGridWithoutRowEditingClicksTheDefaultButton) {
  auto addArticle = [](Window& articles, const char* node) {
    inModal([&] { articles.doubleClickTreeNode(node); }, [](Window& choice) { choice.click("Übernehmen"); });
  };
  struct Case {
    const char* name;
    // Runs `act` in the window, whose grid shows one row.
    std::function<void(const std::function<void(Window&)>& act)> inWindow;
    const char* defaultButton;
    Calls sent;
  } const cases[] = {
      {"single articles, first level",
       [&](const std::function<void(Window&)>& act) {
         inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
           addArticle(w, "OL-600.100 Wannenträger");
           act(w);
         });
       },
       "Schließen", {"Action 1 30 Action305", "DialogInit 10"}},
      {"the project's articles, third level",
       [&](const std::function<void(Window&)>& act) {
         inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
           addArticle(w, "OL-600.100 Wannenträger");
           w.clickTreeNode("OL-700.020 Haltegriff-Set");
           inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) {
             inModal([&] { choice.click("Im Projekt..."); }, act);
             choice.click("Abbrechen");
           });
           w.click("Abbrechen");
         });
       },
       "Schließen", {"Action 1 32 Action321"}},
  };
  for (const Case& c : cases) {
    for (const bool enter : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (enter ? ", Enter in the grid" : ", the button"));
      restart();
      Calls sent;
      c.inWindow([&](Window& w) {
        w.clickGridRow(1);
        calls();
        if (enter) {
          EXPECT_NE(qobject_cast<QTableView*>(w.focused()), nullptr) << "the grid has not the focus";
          w.press(Qt::Key_Return);
        } else {
          w.click(c.defaultButton);
        }
        sent = calls();
        EXPECT_FALSE(w.isOpen());
      });
      EXPECT_EQ(sent, c.sent);
      EXPECT_EQ(program->messages(), std::vector<std::string>{});
    }
  }
}

// A library may answer FALSE to every action whatever it did: the save
// before a project is left is not asked for its answer. With the stand-in
// answering so (the demo library behind it saves), "Ja" to the question
// saves the changed project and leaves it, by the close box and by "Neu".
TEST_F(ContractFlow, TheSaveBeforeLeavingIsNotAskedForItsAnswer) {
  auto answerFalse = reinterpret_cast<void (*)(int32_t)>(dlsym(held, "AnswerFalse"));
  ASSERT_NE(answerFalse, nullptr);
  const struct {
    const char* name;
    std::function<void(Window& main)> leave;
    bool ends;
  } leavings[] = {
      {"Datei, Neu", [](Window& main) { main.chooseMenu("Datei", "Neu"); }, false},
      {"close box", [](Window& main) { main.widget()->close(); }, true},
  };
  for (const auto& leaving : leavings) {
    SCOPED_TRACE(leaving.name);
    answerFalse(0);
    withoutModal([&] { main->click("Standardwand"); });
    const std::string wall = main->gridRows().at(0).at(3);
    const fs::path file = folder / (std::string(leaving.ends ? "Ende" : "Neu") + ".qdl");
    answerFalse(1);
    program->ui().clear();
    program->ui().queueAnswer(ui::Answer::Yes);
    program->ui().queueFile(file.string());
    leaving.leave(*main);
    answerFalse(0);
    EXPECT_EQ(program->messages().size(), 1u) << "asked more than whether to save";
    EXPECT_NE(fileText(file).find(wall), std::string::npos) << "the project was not saved";
    EXPECT_EQ(program->mainWindowLoaded(), !leaving.ends) << "the user could not leave";
    if (!leaving.ends) EXPECT_EQ(main->gridRows(), (Rows{{}})) << "no new project";
  }
}

// ---- the roles of a window's buttons ----

// A button that accepts ("RETOK") commits what the user typed into the field
// that keeps the focus before its action reaches the library, whatever its
// role: also when it is the window's cancel button (the one Escape clicks),
// as the demo's "Schließen" of the project's articles and of the price
// overview are. The cancel role says only which button Escape clicks; a
// button that cancels ("RETCA") commits nothing, whichever key clicks it.
// Each window (the wall at the first level, its width typed; the article
// choice at the second, its quantity typed) x its accept given the cancel
// role, its plain accept, its cancel with the cancel role (and the default
// role, for Enter) x a click on the button, Escape, Enter: the calls the
// library receives up to the button's action, and what the window took.
struct RoleWindow {
  const char* name;
  int32_t accept, cancel;  // the elements of its buttons
  const char* entryCall;   // the typed field's action
  const char* acceptCall;
  const char* cancelCall;
};
const RoleWindow kRoleWindows[] = {
    {"wall", 225, 226, "Action 1 20 Action206", "Action 1 20 Action225", "Action 1 20 Action226"},
    {"article choice", 314, 315, "Action 1 31 Action313", "Action 1 30 Action314", "Action 1 30 Action315"},
};

enum class Roles { AcceptIsCancelButton, PlainAccept, CancelIsCancelButton };
enum class Gesture { Click, Escape, Enter };

struct RoleCase {
  const RoleWindow* window;
  Roles roles;
  Gesture gesture;
};

std::vector<RoleCase> roleCases() {
  std::vector<RoleCase> cases;
  for (const RoleWindow& w : kRoleWindows)
    for (Roles r : {Roles::AcceptIsCancelButton, Roles::PlainAccept, Roles::CancelIsCancelButton})
      for (Gesture g : {Gesture::Click, Gesture::Escape, Gesture::Enter}) cases.push_back({&w, r, g});
  return cases;
}

class ButtonRoleTable : public ContractFlow, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    const RoleCase c = roleCases().at(GetParam());
    const std::string accept = std::to_string(c.window->accept), cancel = std::to_string(c.window->cancel);
    // Which button is the default (Enter) and which the cancel button
    // (Escape); the demo's: the accept the default, the cancel the cancel.
    std::string roles;
    if (c.roles == Roles::AcceptIsCancelButton) {
      roles = "UPDATE Dialog SET ButtonCancel = -1 WHERE ID = " + accept +
              "; UPDATE Dialog SET ButtonCancel = 0 WHERE ID = " + cancel + ";";
    } else if (c.roles == Roles::CancelIsCancelButton) {
      roles = "UPDATE Dialog SET ButtonDefault = -1 WHERE ID = " + cancel +
              "; UPDATE Dialog SET ButtonDefault = 0 WHERE ID = " + accept + ";";
    }
    if (!roles.empty()) execute(folder / "OL/OL.mdb", roles);
    ContractFlow::SetUp();
  }
};

TEST_P(ButtonRoleTable, AnAcceptCommitsWhatWasTypedWhateverItsRoleAndACancelNothing) {
  const RoleCase c = roleCases().at(GetParam());
  const bool wall = c.window->accept == 225;
  // The button the gesture clicks, and whether it accepts.
  const bool accepts = c.roles == Roles::AcceptIsCancelButton ||
                       (c.roles == Roles::PlainAccept && c.gesture != Gesture::Escape);
  const char* const typed = wall ? "2000" : "5";
  const auto gesture = [&](Window& w) {
    switch (c.gesture) {
      case Gesture::Click:
        w.click(c.roles == Roles::CancelIsCancelButton ? "Abbrechen" : "Übernehmen");
        break;
      case Gesture::Escape: w.press(Qt::Key_Escape); break;
      case Gesture::Enter: w.press(Qt::Key_Return); break;
    }
    EXPECT_FALSE(w.isOpen());
  };
  // The field keeps the focus: the gesture commits what it holds.
  const auto typeKept = [&](Window& w, const char* label) {
    w.click(w.fieldBeside(label));
    w.press(Qt::Key_Home);
    w.press(Qt::Key_End, Qt::ShiftModifier);
    w.type(typed);
  };
  Calls sent;
  std::string taken;
  if (wall) {
    // A standard wall chosen: the project's product 1.
    withoutModal([&] { main->click("Standardwand"); });
    main->clickGridRow(1);
    inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
      typeKept(w, "Wandbreite (mm):");
      calls();
      gesture(w);
    });
    sent = calls();
    const Rows rows = main->gridRows();
    taken = rows.size() == 2 && rows[1].size() > 5 ? rows[1][5] : "";
  } else {
    inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
      w.clickTreeNode("OL-700.020 Haltegriff-Set");
      inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) {
        typeKept(choice, "Menge:");
        calls();
        gesture(choice);
      });
      sent = calls();
      const Rows rows = w.gridRows();
      taken = rows.size() == 1 && rows[0].size() > 3 ? rows[0][3] : "";
      w.click("Abbrechen");
    });
  }
  // The calls up to the button's action.
  const std::string action = accepts ? c.window->acceptCall : c.window->cancelCall;
  const auto end = std::find(sent.begin(), sent.end(), action);
  const Calls before = Calls(sent.begin(), end == sent.end() ? end : end + 1);
  if (accepts) {
    EXPECT_EQ(before, (Calls{c.window->entryCall, action})) << "the typed entry was not committed first";
    EXPECT_EQ(taken, typed) << "the window did not take what was typed";
  } else {
    EXPECT_EQ(before, Calls{action}) << "a cancel committed what was typed";
    EXPECT_EQ(taken, "");
  }
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

std::string roleCaseName(const ::testing::TestParamInfo<size_t>& info) {
  const RoleCase c = roleCases().at(info.param);
  std::string name = c.window->accept == 225 ? "Wall" : "ArticleChoice";
  name += c.roles == Roles::AcceptIsCancelButton ? "_AcceptWithCancelRole"
          : c.roles == Roles::PlainAccept        ? "_PlainAccept"
                                                 : "_CancelWithCancelRole";
  name += c.gesture == Gesture::Click ? "_Click" : c.gesture == Gesture::Escape ? "_Escape" : "_Enter";
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachWindowRoleAndGesture, ButtonRoleTable, ::testing::Range<size_t>(0, roleCases().size()),
                         roleCaseName);

}  // namespace
}  // namespace kav::flow
