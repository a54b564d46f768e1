// Planning walls as a new user does: the wall configuration opens over the
// project overview for a new wall ("Neue Wand", the tree) and for the chosen
// one ("Wand bearbeiten", a double click on its row); "Übernehmen" puts the
// wall into the project grid at once, "Abbrechen" leaves the project as it
// was; copying, deleting and a standard wall show in the grid at once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

#include "platform/controls/flex_grid.h"
#include "platform/forms/picture_box.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The project grid's row of a wall as the overview shows it.
std::vector<std::string> wallRow(int row, int number, const std::string& type, const std::string& name,
                                 const std::string& width, const std::string& height = "1150",
                                 const std::string& planking = "18 mm") {
  return {std::to_string(row), std::to_string(number), type, name, "1", width, height, planking};
}

// The drop-down list of the wall types.
QComboBox* wallTypes(Window& w) {
  for (QWidget* f : w.fields()) {
    auto* c = qobject_cast<QComboBox*>(f);
    if (c && c->findText("W01  WC-Vorwand") >= 0) return c;
  }
  ADD_FAILURE() << "no list shows the wall types";
  return nullptr;
}

// The remark field of the wall.
QWidget* remark(Window& w) {
  for (QWidget* f : w.fields())
    if (qobject_cast<QPlainTextEdit*>(f)) return f;
  ADD_FAILURE() << "no remark field";
  return nullptr;
}

// What the wall sketch of the configuration (picture element 232) shows on
// the screen.
QImage sketch(Window& w) {
  for (QWidget* c : w.widget()->findChildren<QWidget*>()) {
    auto* box = dynamic_cast<forms::PictureBox*>(c);
    if (box && box->isVisible() && box->tag() == "232") return box->grab().toImage();
  }
  ADD_FAILURE() << "no wall sketch";
  return {};
}

// The overview shows its own dialog again and takes the user's commands.
void expectOverviewUsable(RunningProgram& program, Window& main) {
  EXPECT_TRUE(main.find("Neue Wand")) << "the overview went away";
  main.clickTreeNode("Projekt");
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

class WallFlow : public StartedProgramTest {
 protected:
  // One wall with the standard values, made with "Standardwand".
  void oneStandardWall() {
    withoutModal([&] { main->click("Standardwand"); });
    ASSERT_EQ(main->gridRows(), Rows{wallRow(1, 1, "W01 WC-Vorwand", "Wand 1", "1200")});
  }
};

TEST_F(WallFlow, ANewWallIsPlannedAcceptedAndShownInTheGridAtOnce) {
  inModal([&] { main->click("Neue Wand"); },
          [&](Window& w) {
            EXPECT_EQ(w.caption(), "Wandkonfiguration");
            EXPECT_TRUE(main->find("Wand bearbeiten")) << "the overview is gone under the window";
            EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), "Wand 1");
            w.choose(wallTypes(w), "W03  Urinal-Vorwand");
            w.typeOver("Wandbreite (mm):", "1500");
            w.typeOver("Bezeichnung der Wand:", "Herren-WC");
            w.click("Übernehmen");
          });
  EXPECT_EQ(main->gridRows(), Rows{wallRow(1, 1, "W03 Urinal-Vorwand", "Herren-WC", "1500")});
  expectOverviewUsable(*program, *main);
}

// The overview's buttons and the menu's commands for the chosen wall wait
// for a wall: in an empty project a click on "Wand löschen" asks nothing
// about a wall that is not there; once a wall is planned they work, and
// they wait again when the last wall is gone.
TEST_F(WallFlow, TheButtonsForTheChosenWallWaitForAWall) {
  const char* const buttons[] = {"Wand bearbeiten", "Wand kopieren", "Wand löschen"};
  // The buttons, then the entries of the "Bearbeiten" menu.
  auto enabled = [&] {
    std::vector<bool> states;
    for (const char* b : buttons) states.push_back(main->find(b) && main->find(b)->isEnabled());
    for (QMenuBar* bar : main->widget()->findChildren<QMenuBar*>())
      for (QAction* menu : bar->actions())
        if (menu->menu() && menu->text() == "&Bearbeiten")
          for (QAction* entry : menu->menu()->actions()) states.push_back(entry->isEnabled());
    return states;
  };
  EXPECT_EQ(enabled(), (std::vector<bool>(6, false)));
  withoutModal([&] { main->click("Wand löschen"); });
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
  oneStandardWall();
  EXPECT_EQ(enabled(), (std::vector<bool>(6, true)));
  main->clickGridRow(1);
  program->ui().queueAnswer(ui::Answer::Yes);
  main->click("Wand löschen");
  EXPECT_EQ(program->messages(), std::vector<std::string>{"Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"});
  EXPECT_EQ(main->gridRows(), Rows{{}});
  EXPECT_EQ(enabled(), (std::vector<bool>(6, false)));
}

// The wall configuration offers the stop ("Anschlag") for the wall types
// whose documents carry it, W02 and W05, and for no other.
TEST_F(WallFlow, TheStopIsOfferedForTheWallTypesThatCarryIt) {
  inModal([&] { main->click("Neue Wand"); },
          [&](Window& w) {
            QWidget* stop = w.fieldBeside("Anschlag:");
            ASSERT_NE(stop, nullptr);
            EXPECT_FALSE(stop->isEnabled()) << "a new wall is a WC wall";
            const std::pair<const char*, bool> types[] = {{"W02  Waschtisch-Vorwand", true},
                                                          {"W03  Urinal-Vorwand", false},
                                                          {"W05  WC- und Waschtisch-Vorwand, raumhoch", true},
                                                          {"W04  Bidet-Vorwand", false},
                                                          {"W01  WC-Vorwand", false}};
            for (const auto& [type, offered] : types) {
              SCOPED_TRACE(type);
              w.choose(wallTypes(w), type);
              EXPECT_EQ(stop->isEnabled(), offered);
            }
            w.click("Abbrechen");
          });
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The button bar's "Einfügen" plans a wall until the tree chooses another
// dialog.
TEST_F(WallFlow, TheInsertButtonPlansAWall) {
  QWidget* insert = nullptr;
  for (QAbstractButton* b : main->widget()->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->toolTip().startsWith("Einfügen")) insert = b;
  ASSERT_NE(insert, nullptr);
  inModal([&] { main->click(insert); },
          [&](Window& w) {
            EXPECT_EQ(w.caption(), "Wandkonfiguration");
            w.click("Übernehmen");
          });
  EXPECT_EQ(main->gridRows(), Rows{wallRow(1, 1, "W01 WC-Vorwand", "Wand 1", "1200")});
  inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) { w.click("Abbrechen"); });
  inModal([&] { main->click(insert); },
          [&](Window& w) {
            EXPECT_EQ(w.caption(), "Einzelartikel des Projekts");
            w.click("Abbrechen");
          });
}

// Each way into the wall configuration, ended with either button, from a
// project that has one standard wall (row 1, selected).
struct WayCase {
  const char* name;
  std::function<void(Window& main)> open;
  bool edits;    // the dialog shows wall 1; else a new wall 2
  bool accept;   // "Übernehmen"; else "Abbrechen"
};

TEST_F(WallFlow, EveryWayIntoTheWallConfigurationEndsAsItsButtonSays) {
  const WayCase cases[] = {
      {"Neue Wand, Übernehmen", [](Window& m) { m.click("Neue Wand"); }, false, true},
      {"Neue Wand, Abbrechen", [](Window& m) { m.click("Neue Wand"); }, false, false},
      {"tree, Übernehmen", [](Window& m) { m.clickTreeNode("Wandkonfiguration"); }, false, true},
      {"tree, Abbrechen", [](Window& m) { m.clickTreeNode("Wandkonfiguration"); }, false, false},
      {"Wand bearbeiten, Übernehmen", [](Window& m) { m.click("Wand bearbeiten"); }, true, true},
      {"Wand bearbeiten, Abbrechen", [](Window& m) { m.click("Wand bearbeiten"); }, true, false},
      {"double click, Übernehmen", [](Window& m) { m.clickGridRow(1, true); }, true, true},
  };
  oneStandardWall();
  Rows expected = {wallRow(1, 1, "W01 WC-Vorwand", "Wand 1", "1200")};
  int width = 1300;
  for (const WayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string typed = std::to_string(width++);
    inModal([&] { c.open(*main); },
            [&](Window& w) {
              EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")),
                        c.edits ? "Wand 1" : "Wand " + std::to_string(expected.size() + 1));
              EXPECT_EQ(Window::text(w.fieldBeside("Wandbreite (mm):")),
                        c.edits ? expected[0][5] : std::string("1200"));
              w.typeOver("Wandbreite (mm):", typed);
              w.click(c.accept ? "Übernehmen" : "Abbrechen");
            });
    if (c.accept && c.edits) expected[0][5] = typed;
    if (c.accept && !c.edits) {
      const int n = static_cast<int>(expected.size()) + 1;
      expected.push_back(wallRow(n, n, "W01 WC-Vorwand", "Wand " + std::to_string(n), typed));
    }
    EXPECT_EQ(main->gridRows(), expected);
    expectOverviewUsable(*program, *main);
    main->clickGridRow(1);
  }
}

TEST_F(WallFlow, CopyingAndDeletingAWallShowInTheGridAtOnce) {
  oneStandardWall();
  main->clickGridRow(1);
  withoutModal([&] { main->click("Wand kopieren"); });
  EXPECT_EQ(main->gridRows(), (Rows{wallRow(1, 1, "W01 WC-Vorwand", "Wand 1", "1200"),
                                    wallRow(2, 2, "W01 WC-Vorwand", "Wand 1", "1200")}));
  main->clickGridRow(1);
  program->ui().queueAnswer(ui::Answer::Yes);
  main->click("Wand löschen");
  EXPECT_EQ(program->messages(), std::vector<std::string>{"Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"});
  EXPECT_EQ(main->gridRows(), Rows{wallRow(1, 2, "W01 WC-Vorwand", "Wand 1", "1200")});
}

// The same commands from the "Bearbeiten" menu and the grid's context menu.
TEST_F(WallFlow, TheMenuAndTheContextMenuEditCopyAndDeleteWalls) {
  oneStandardWall();
  main->clickGridRow(1);
  main->chooseMenu("Bearbeiten", "Wand kopieren");
  EXPECT_EQ(main->gridRows().size(), 2u);
  main->clickGridRow(2);
  inModal([&] { main->chooseMenu("Bearbeiten", "Wand bearbeiten"); },
          [&](Window& w) {
            w.typeOver("Bezeichnung der Wand:", "Kopie");
            w.click("Übernehmen");
          });
  EXPECT_EQ(main->gridRows(), (Rows{wallRow(1, 1, "W01 WC-Vorwand", "Wand 1", "1200"),
                                    wallRow(2, 2, "W01 WC-Vorwand", "Kopie", "1200")}));
  main->clickGridRow(1);
  program->ui().queueAnswer(ui::Answer::Yes);
  EXPECT_TRUE(main->chooseContextMenu("Wand löschen"));
  EXPECT_EQ(main->gridRows(), Rows{wallRow(1, 2, "W01 WC-Vorwand", "Kopie", "1200")});
}

// A manufacturer's delete question is asked whole, also when it holds a
// "|": by the button, the menu and the context menu, for one chosen wall and
// for two.
TEST(DeleteQuestionFlow, TheManufacturersQuestionIsAskedWhole) {
  ProgramFolder folder;
  const std::string question = "Wand löschen? | Alle Angaben der Wand gehen verloren.";
  execute(folder / "OL/OL.mdb", "UPDATE Dialog SET ErrorMsg = '" + question + "' WHERE Action = 'RETDE'");
  execute(folder / "OL/OL.mdb", "UPDATE MenuBar SET ErrorMsg = '" + question + "' WHERE Befehls_Zusatz = 'RETDE'");
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  for (int i = 0; i < 4; ++i) withoutModal([&] { main.click("Standardwand"); });
  main.clickGridRow(1);
  program.ui().queueAnswer(ui::Answer::Yes);
  main.click("Wand löschen");
  main.clickGridRow(1);
  main.press(Qt::Key_Down, Qt::ShiftModifier);
  program.ui().queueAnswer(ui::Answer::Yes);
  main.chooseMenu("Bearbeiten", "Wand löschen");
  main.clickGridRow(1);
  program.ui().queueAnswer(ui::Answer::Yes);
  EXPECT_TRUE(main.chooseContextMenu("Wand löschen"));
  EXPECT_EQ(program.messages(), std::vector<std::string>(3, question));
  EXPECT_EQ(main.gridRows(), Rows{{}});
}

// What the user enters for a wall besides its dimensions (a remark) is the
// wall's own: another wall does not take it over. The planning date is the
// day the wall was planned, on every way in.
TEST_F(WallFlow, AWallKeepsItsOwnRemarkAndDate) {
  std::string planned;
  inModal([&] { main->click("Neue Wand"); },
          [&](Window& w) {
            planned = Window::text(w.fieldBeside("Geplant am:"));
            EXPECT_FALSE(planned.empty());
            w.click(remark(w));
            w.type("Zwei Spuelkaesten");
            w.click("Übernehmen");
          });
  inModal([&] { main->clickTreeNode("Wandkonfiguration"); },
          [&](Window& w) {
            EXPECT_EQ(Window::text(w.fieldBeside("Geplant am:")), planned);
            EXPECT_EQ(Window::text(remark(w)), "");
            w.click("Übernehmen");
          });
  main->clickGridRow(1);
  inModal([&] { main->click("Wand bearbeiten"); },
          [&](Window& w) {
            EXPECT_EQ(Window::text(w.fieldBeside("Geplant am:")), planned);
            EXPECT_EQ(Window::text(remark(w)), "Zwei Spuelkaesten");
            w.click("Abbrechen");
          });
}

// A button whose action changes the dialog's values shows them at once.
TEST_F(WallFlow, StandardValuesShowAtOnce) {
  inModal([&] { main->click("Neue Wand"); },
          [&](Window& w) {
            w.choose(wallTypes(w), "W05  WC- und Waschtisch-Vorwand, raumhoch");
            w.click("Standardwerte");
            EXPECT_EQ(Window::text(w.fieldBeside("Wandbreite (mm):")), "2400");
            EXPECT_EQ(Window::text(w.fieldBeside("Wandhöhe (mm):")), "2600");
            w.click("Übernehmen");
          });
  EXPECT_EQ(main->gridRows(),
            Rows{wallRow(1, 1, "W05 WC- und Waschtisch-Vorwand", "Wand 1", "2400", "2600")});
}

// A wall's depth is a decimal field: the comma key types a point, and the
// action library reads what the field holds. Opened again for editing, the
// wall shows its depth as the user typed it, in that form and without
// decimals it has none of; the standard values show the depth as a new wall
// does.
TEST_F(WallFlow, AnEditedWallShowsItsDepthAsTyped) {
  const struct {
    const char* typed;
    const char* shown;  // in the field and in the container alike
  } depths[] = {{"15", "15"}, {"12,5", "12.5"}, {"40.5", "40.5"}};
  const auto depthField = [](Window& w) { return w.fieldBeside("Wandtiefe (cm):"); };
  const auto depthHeld = [] {
    return program::GetContainerValue(program::app().CurrentProductIndex, 20, 210, "Caption");
  };
  int row = 0;
  for (const auto& depth : depths) {
    SCOPED_TRACE(depth.typed);
    inModal([&] { main->click("Neue Wand"); },
            [&](Window& w) {
              EXPECT_EQ(Window::text(depthField(w)), "15");
              w.typeOver("Wandtiefe (cm):", depth.typed);
              EXPECT_EQ(Window::text(depthField(w)), depth.shown);
              w.click("Übernehmen");
            });
    main->clickGridRow(++row);
    inModal([&] { main->click("Wand bearbeiten"); },
            [&](Window& w) {
              EXPECT_EQ(Window::text(depthField(w)), depth.shown);
              EXPECT_EQ(depthHeld(), depth.shown);
              EXPECT_EQ(Window::text(w.fieldBeside("Wandbreite (mm):")), "1200");
              EXPECT_EQ(Window::text(w.fieldBeside("Anzahl gleicher Wände:")), "1");
              w.click("Standardwerte");
              EXPECT_EQ(Window::text(depthField(w)), "15");
              w.click("Abbrechen");
            });
  }
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// A wall planned before the user chose a row of the project grid: the
// library is told of no row, and the grid shows none highlighted, nor after
// each further new wall. A project without walls shows its empty row
// without a highlighted bar.
TEST_F(WallFlow, ANewWallIsTheHighlightedRowOfTheGrid) {
  EXPECT_EQ(main->gridRows(), Rows{{}});
  EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{}) << "an empty bar";
  for (int wall = 1; wall <= 2; ++wall) {
    inModal([&] { main->click("Neue Wand"); }, [&](Window& w) { w.click("Übernehmen"); });
    ASSERT_EQ(main->gridRows().size(), static_cast<size_t>(wall));
    EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{});
  }
  // A click on a row shows it chosen; the next new wall is highlighted
  // (the library is told of it).
  main->clickGridRow(1);
  EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{1});
  inModal([&] { main->click("Neue Wand"); }, [&](Window& w) { w.click("Übernehmen"); });
  EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{3});
}

// However the user accepts a wall (the button, Enter, the menu by mouse or
// by keys, its shortcut), the grid shows the wall just planned or edited as
// the chosen row, and "Wand löschen" deletes that one: the standard walls
// planned before stay.
TEST_F(WallFlow, EveryWayOfAcceptingAWallLeavesItTheChosenRow) {
  const struct {
    const char* name;
    std::function<void(Window& w)> accept;
  } ways[] = {
      {"button", [](Window& w) { w.click("Übernehmen"); }},
      {"Enter", [](Window& w) { w.press(Qt::Key_Return); }},
      {"menu", [](Window& w) { w.chooseMenu("Dialog", "Übernehmen"); }},
      {"menu by keys",
       [](Window& w) {
         w.press(Qt::Key_D, Qt::AltModifier);
         w.press(Qt::Key_Return);
       }},
      {"shortcut", [](Window& w) { w.press(Qt::Key_Return, Qt::ControlModifier); }},
  };
  for (int i = 0; i < 2; ++i) withoutModal([&] { main->click("Standardwand"); });
  Rows walls = main->gridRows();
  ASSERT_EQ(walls.size(), 2u);
  int width = 1300;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    const std::string typed = std::to_string(width++);
    inModal([&] { main->click("Neue Wand"); },
            [&](Window& w) {
              w.typeOver("Wandbreite (mm):", typed);
              way.accept(w);
              EXPECT_FALSE(w.isOpen()) << "the wall was not accepted";
            });
    const Rows planned = main->gridRows();
    ASSERT_EQ(planned.size(), 3u);
    EXPECT_EQ(planned[2][5], typed);
    EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{3});
    program->ui().queueAnswer(ui::Answer::Yes);
    main->click("Wand löschen");
    EXPECT_EQ(main->gridRows(), walls) << "not the wall just planned was deleted";

    main->clickGridRow(2);
    inModal([&] { main->click("Wand bearbeiten"); },
            [&](Window& w) {
              w.typeOver("Wandbreite (mm):", typed);
              way.accept(w);
            });
    walls[1][5] = typed;
    EXPECT_EQ(main->gridRows(), walls);
    EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{2});
  }
}

// An edit of a wall that the user cancels leaves nothing of that wall's row
// behind: the next wall made (in the window and accepted, as a copy, as a
// standard wall) is the highlighted row, and "Wand löschen" deletes that
// one, however the cancelled edit was opened and closed.
TEST_F(WallFlow, ACancelledEditLeavesTheNextNewWallTheChosenRow) {
  const struct {
    const char* name;
    std::function<void(Window& main)> open;
    std::function<void(Window& w)> cancel;
  } cancelledEdits[] = {
      {"Wand bearbeiten, Escape", [](Window& m) { m.click("Wand bearbeiten"); },
       [](Window& w) { w.press(Qt::Key_Escape); }},
      {"double click, Abbrechen", [](Window& m) { m.clickGridRow(1, true); }, [](Window& w) { w.click("Abbrechen"); }},
      {"menu Bearbeiten, menu Dialog Abbrechen", [](Window& m) { m.chooseMenu("Bearbeiten", "Wand bearbeiten"); },
       [](Window& w) { w.chooseMenu("Dialog", "Abbrechen"); }},
  };
  const struct {
    const char* name;
    std::function<void(Window& main)> make;
    std::vector<std::string> made;  // the new row
  } newWalls[] = {
      {"Neue Wand, Übernehmen",
       [](Window& m) {
         inModal([&] { m.click("Neue Wand"); }, [](Window& w) {
           w.typeOver("Wandbreite (mm):", "1777");
           w.click("Übernehmen");
         });
       },
       wallRow(4, 4, "W01 WC-Vorwand", "Wand 4", "1777")},
      {"Wand kopieren", [](Window& m) { withoutModal([&] { m.click("Wand kopieren"); }); },
       wallRow(4, 4, "W01 WC-Vorwand", "Wand 1", "1200")},
      {"Standardwand", [](Window& m) { withoutModal([&] { m.click("Standardwand"); }); },
       wallRow(4, 4, "W01 WC-Vorwand", "Wand 4", "1200")},
  };
  for (int i = 0; i < 3; ++i) withoutModal([&] { main->click("Standardwand"); });
  const Rows walls = main->gridRows();
  ASSERT_EQ(walls.size(), 3u);
  for (const auto& edit : cancelledEdits) {
    for (const auto& made : newWalls) {
      SCOPED_TRACE(std::string(edit.name) + ", then " + made.name);
      main->clickGridRow(1);
      inModal([&] { edit.open(*main); },
              [&](Window& w) {
                EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), "Wand 1");
                edit.cancel(w);
              });
      ASSERT_EQ(main->gridRows(), walls);
      made.make(*main);
      Rows expected = walls;
      expected.push_back(made.made);
      EXPECT_EQ(main->gridRows(), expected);
      EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{4});
      program->ui().queueAnswer(ui::Answer::Yes);
      main->click("Wand löschen");
      EXPECT_EQ(main->gridRows(), walls) << "not the new wall was deleted";
      EXPECT_EQ(program->messages(),
                std::vector<std::string>{"Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"});
      program->ui().clear();
    }
  }
}

// A cancel (Escape, the menu) takes nothing typed: a width below its range
// is neither told nor checked, and no wall is planned.
TEST_F(WallFlow, ACancelLeavesAWidthBelowItsRangeUnchecked) {
  const struct {
    const char* name;
    std::function<void(Window& w)> cancel;
  } ways[] = {
      {"Escape", [](Window& w) { w.press(Qt::Key_Escape); }},
      {"menu", [](Window& w) { w.chooseMenu("Dialog", "Abbrechen"); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    inModal([&] { main->click("Neue Wand"); },
            [&](Window& w) {
              w.click(w.fieldBeside("Wandbreite (mm):"));
              w.press(Qt::Key_Home);
              w.press(Qt::Key_End, Qt::ShiftModifier);
              w.type("00");
              way.cancel(w);
              EXPECT_FALSE(w.isOpen());
            });
    EXPECT_EQ(main->gridRows(), Rows{{}});
    EXPECT_EQ(program->messages(), std::vector<std::string>{});
  }
}

// The sketch is a drawing of the wall being entered: it follows its width,
// height and type as soon as the user has entered them.
TEST_F(WallFlow, TheSketchFollowsTheWallAsTheUserEntersIt) {
  inModal([&] { main->click("Neue Wand"); },
          [&](Window& w) {
            const QImage first = sketch(w);
            const QImage designed((folder / "OL/pic/wc.bmp").string().c_str());
            EXPECT_NE(first.convertToFormat(QImage::Format_RGB32), designed.convertToFormat(QImage::Format_RGB32))
                << "the dialog's designed picture, not the wall";
            w.typeOver("Wandbreite (mm):", "2400");
            const QImage wider = sketch(w);
            EXPECT_NE(wider, first) << "width";
            w.typeOver("Wandhöhe (mm):", "2600");
            const QImage higher = sketch(w);
            EXPECT_NE(higher, wider) << "height";
            w.choose(wallTypes(w), "W05  WC- und Waschtisch-Vorwand, raumhoch");
            EXPECT_NE(sketch(w), higher) << "type";
            // The same wall again, the same sketch.
            w.choose(wallTypes(w), "W01  WC-Vorwand");
            w.typeOver("Wandbreite (mm):", "1200");
            w.typeOver("Wandhöhe (mm):", "1150");
            EXPECT_EQ(sketch(w), first);
            w.click("Abbrechen");
          });
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The project grid belongs to the overview: a window that closes over
// another dialog of the panel leaves that dialog as it is.
TEST(WallFlowPanel, TheGridStaysWithTheOverview) {
  ProgramFolder folder;
  addSavedListsDialog(folder);
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  withoutModal([&] { main.click("Standardwand"); });
  main.clickTreeNode("Gespeicherte Listen");
  inModal([&] { main.clickTreeNode("Wandkonfiguration"); }, [&](Window& w) { w.click("Übernehmen"); });
  bool gridShown = false;
  for (QWidget* c : main.widget()->findChildren<QWidget*>()) {
    if (dynamic_cast<controls::FlexGrid*>(c) && c->isVisible()) gridShown = true;
  }
  EXPECT_FALSE(gridShown) << "the grid lies over the saved lists";
  EXPECT_TRUE(main.find("Listen des Projekts:"));
  main.clickTreeNode("Projekt");
  EXPECT_EQ(main.gridRows().size(), 2u);
}

// The demo keeps no saved lists: its tree offers none.
TEST_F(WallFlow, TheTreeOffersNoSavedLists) {
  for (QTreeWidget* tree : main->widget()->findChildren<QTreeWidget*>()) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      EXPECT_NE((*it)->text(0).toStdString(), "Gespeicherte Listen");
  }
}

// With the project overview chosen in the tree, "Einfügen" plans a wall,
// also after another dialog was chosen before it.
TEST_F(WallFlow, TheInsertButtonOverTheProjectPlansAWall) {
  QWidget* insert = nullptr;
  for (QAbstractButton* b : main->widget()->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->toolTip().startsWith("Einfügen")) insert = b;
  ASSERT_NE(insert, nullptr);
  inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) { w.click("Abbrechen"); });
  main->clickTreeNode("Projekt");
  inModal([&] { main->click(insert); },
          [&](Window& w) {
            EXPECT_EQ(w.caption(), "Wandkonfiguration");
            w.click("Übernehmen");
          });
  EXPECT_EQ(main->gridRows(), Rows{wallRow(1, 1, "W01 WC-Vorwand", "Wand 1", "1200")});
}

}  // namespace
}  // namespace kav::flow
