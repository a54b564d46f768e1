// The wall the user chose in the project grid stays chosen whatever window
// closes, by every closing verb: the windows of the tree (project data,
// price settings, equipment, single articles) and those of the rows (a wall
// edited, a new wall). The next command for the chosen row acts on that
// wall. Only a new wall accepted becomes the chosen one.
//
// The single articles' row menu acts as the buttons of the same meaning.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// What a closing verb means.
enum class Meaning { Accept, AsDefault, Cancel };

struct Verb {
  const char* name;
  Meaning meaning;
};
const Verb kVerbs[] = {
    {"button", Meaning::Accept},           {"Enter", Meaning::Accept},
    {"Strg+Return", Meaning::Accept},      {"menu", Meaning::Accept},
    {"menu by keys", Meaning::Accept},     {"Als Vorgabe speichern", Meaning::AsDefault},
    {"button Abbrechen", Meaning::Cancel}, {"Escape", Meaning::Cancel},
    {"menu Abbrechen", Meaning::Cancel},   {"menu Abbrechen by keys", Meaning::Cancel},
};

// A first-level window opened from the main window with a wall chosen.
struct RowWindow {
  const char* name;
  std::function<void(Window& main)> open;
  const char* acceptButton;
  bool addsWall;  // its accept plans a new wall
};

const RowWindow kWindows[] = {
    {"project data", [](Window& m) { m.clickTreeNode("Projektdaten"); }, "Übernehmen", false},
    {"price settings", [](Window& m) { m.clickTreeNode("Kalkulationsgrundlagen"); }, "Übernehmen", false},
    {"equipment", [](Window& m) { m.clickTreeNode("Ausstattung"); }, "Übernehmen", false},
    {"single articles", [](Window& m) { m.clickTreeNode("Einzelartikel"); }, "Schließen", false},
    {"wall edited by its button", [](Window& m) { m.click("Wand bearbeiten"); }, "Übernehmen", false},
    {"wall edited by a double click", [](Window& m) { m.clickGridRow(1, true); }, "Übernehmen", false},
    {"new wall", [](Window& m) { m.click("Neue Wand"); }, "Übernehmen", true},
};

// Leaves the first-level window `w` by `verb`; false when it offers no
// such way (Enter where no field takes entries: it would act on the
// control that has the focus).
bool leave(Window& w, const RowWindow& window, const std::string& verb) {
  if (verb == "button") {
    w.click(window.acceptButton);
  } else if (verb == "Enter") {
    QLineEdit* field = nullptr;
    for (QWidget* f : w.fields())
      if (auto* edit = qobject_cast<QLineEdit*>(f); !field && edit && edit->isEnabled() && !edit->isReadOnly())
        field = edit;
    if (!field) return false;
    w.click(field);
    w.press(Qt::Key_Return);
  } else if (verb == "Strg+Return") {
    w.press(Qt::Key_Return, Qt::ControlModifier);
  } else if (verb == "menu") {
    w.chooseMenu("Dialog", "Übernehmen");
  } else if (verb == "menu by keys") {
    w.press(Qt::Key_D, Qt::AltModifier);
    w.press(Qt::Key_Return);
  } else if (verb == "Als Vorgabe speichern") {
    w.chooseMenu("Dialog", "Als Vorgabe speichern");
  } else if (verb == "button Abbrechen") {
    w.click("Abbrechen");
  } else if (verb == "Escape") {
    w.press(Qt::Key_Escape);
  } else if (verb == "menu Abbrechen") {
    w.chooseMenu("Dialog", "Abbrechen");
  } else if (verb == "menu Abbrechen by keys") {
    w.press(Qt::Key_D, Qt::AltModifier);
    w.press(Qt::Key_A);
  }
  return true;
}

// The wall numbers the project grid lists, in its order.
std::vector<std::string> wallNumbers(Window& main) {
  std::vector<std::string> numbers;
  for (const auto& row : main.gridRows())
    if (row.size() > 1 && !row[1].empty()) numbers.push_back(row[1]);
  return numbers;
}

TEST(ChosenRowFlow, TheWallChosenStaysChosenWhateverWindowClosesAndTheNextCommandActsOnIt) {
  for (const RowWindow& window : kWindows) {
    for (const Verb& verb : kVerbs) {
      SCOPED_TRACE(std::string(window.name) + ", " + verb.name);
      FreshProgram fresh;
      RunningProgram& program = fresh.program;
      Window& main = fresh.main;
      planThreeWalls(main);
      ASSERT_EQ(wallNumbers(main), (std::vector<std::string>{"1", "2", "3"}));
      ASSERT_EQ(main.highlightedGridRows(), std::vector<int>{1});
      ASSERT_EQ(main.gridRows()[0][5], "1000");

      bool offered = true;
      inModal([&] { window.open(main); }, [&](Window& w) {
        offered = leave(w, window, verb.name);
        if (!offered) w.click("Abbrechen");
        EXPECT_FALSE(w.isOpen()) << "the window stays open";
      });
      if (!offered) continue;
      EXPECT_EQ(program.messages(), std::vector<std::string>{});

      // A new wall accepted is the chosen one; else the wall chosen before.
      const bool newWall = window.addsWall && verb.meaning == Meaning::Accept;
      const int chosen = newWall ? 4 : 1;
      const std::string chosenWall = newWall ? "4" : "1";
      EXPECT_EQ(wallNumbers(main).size(), newWall ? 4u : 3u);
      EXPECT_EQ(main.highlightedGridRows(), std::vector<int>{chosen});

      // "Wand löschen", "Ja": the chosen wall is gone, the others stay.
      program.ui().queueAnswer(ui::Answer::Yes);
      withoutModal([&] { main.click("Wand löschen"); });
      std::vector<std::string> left = newWall ? std::vector<std::string>{"1", "2", "3", "4"}
                                              : std::vector<std::string>{"1", "2", "3"};
      std::erase(left, chosenWall);
      EXPECT_EQ(wallNumbers(main), left);
    }
  }
}

// A step in the tree that shows the project grid again keeps the wall
// chosen: a click on the node "Wandplanung", a document of the tree shown
// and then the node "Projekt", a window of the tree left by Escape and then
// "Wandplanung", the wall's own window left by Escape and then
// "Wandplanung". Each command for the chosen wall then acts on the wall the user
// chose: "Ausstattung" opens for it, "Wand bearbeiten" opens it, "Wand
// löschen" deletes it.
TEST(ChosenRowFlow, AStepInTheTreeKeepsTheChosenWallForEveryCommand) {
  const struct {
    const char* name;
    std::function<void(Window& main)> take;
  } steps[] = {
      {"the node's text", [](Window& m) { withoutModal([&] { m.clickTreeNode("Wandplanung"); }); }},
      {"another node and back",
       [](Window& m) {
         withoutModal([&] { m.clickTreeNode("Systemübersicht"); });
         withoutModal([&] { m.clickTreeNode("Projekt"); });
       }},
      {"a window of the tree left by Escape",
       [](Window& m) {
         inModal([&] { m.clickTreeNode("Kundendaten"); }, [](Window& w) { w.press(Qt::Key_Escape); });
         withoutModal([&] { m.clickTreeNode("Wandplanung"); });
       }},
      {"the wall's window left by Escape",
       [](Window& m) {
         inModal([&] { m.click("Wand bearbeiten"); }, [](Window& w) { w.press(Qt::Key_Escape); });
         withoutModal([&] { m.clickTreeNode("Wandplanung"); });
       }},
  };
  const struct {
    const char* name;
    // What the command named or left: the equipment window's caption, the
    // width of the wall opened, the wall numbers left.
    std::function<std::vector<std::string>(RunningProgram& program, Window& main)> run;
    std::vector<std::string> wallOne;
    std::vector<std::string> asked;
  } commands[] = {
      {"Ausstattung",
       [](RunningProgram&, Window& m) {
         std::vector<std::string> caption;
         inModal([&] { m.clickTreeNode("Ausstattung"); }, [&](Window& w) {
           caption.push_back(w.caption());
           w.press(Qt::Key_Escape);
         });
         return caption;
       },
       {"Ausstattung der Wand \"Wand 1\""}},
      {"Wand bearbeiten",
       [](RunningProgram&, Window& m) {
         std::vector<std::string> width;
         inModal([&] { m.click("Wand bearbeiten"); }, [&](Window& w) {
           width.push_back(Window::text(w.fieldBeside("Wandbreite (mm):")));
           w.press(Qt::Key_Escape);
         });
         return width;
       },
       {"1000"}},
      {"Wand löschen",
       [](RunningProgram& program, Window& m) {
         program.ui().queueAnswer(ui::Answer::Yes);
         withoutModal([&] { m.click("Wand löschen"); });
         return wallNumbers(m);
       },
       {"2", "3"},
       {"Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"}},
  };
  for (const auto& step : steps) {
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(step.name) + ", " + command.name);
      FreshProgram fresh;
      Window& main = fresh.main;
      planThreeWalls(main);
      ASSERT_EQ(main.highlightedGridRows(), std::vector<int>{1});
      step.take(main);
      EXPECT_EQ(wallNumbers(main), (std::vector<std::string>{"1", "2", "3"}));
      EXPECT_EQ(main.highlightedGridRows(), std::vector<int>{1});
      EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{});
      EXPECT_EQ(command.run(fresh.program, main), command.wallOne);
      EXPECT_EQ(fresh.program.messages(), command.asked);
    }
  }
}

// While a document of the tree takes the grid's place, the commands for the
// chosen wall (by the menu, and the Delete key) act on the wall the user
// chose: "Wand bearbeiten" opens it, "Wand löschen" deletes it.
TEST(ChosenRowFlow, WhileADocumentIsShownTheCommandsActOnTheChosenWall) {
  const char* const question = "Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?";
  const struct {
    const char* name;
    std::function<void(RunningProgram& program, Window& main)> run;
    std::vector<std::string> walls;  // left
    std::vector<std::string> asked;
  } commands[] = {
      {"menu Wand bearbeiten",
       [](RunningProgram&, Window& m) {
         inModal([&] { m.chooseMenu("Bearbeiten", "Wand bearbeiten"); }, [&](Window& w) {
           EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), "Wand 2");
           w.press(Qt::Key_Escape);
         });
       },
       {"1", "2", "3"},
       {}},
      {"menu Wand löschen",
       [](RunningProgram& program, Window& m) {
         program.ui().queueAnswer(ui::Answer::Yes);
         withoutModal([&] { m.chooseMenu("Bearbeiten", "Wand löschen"); });
       },
       {"1", "3"},
       {question}},
      {"Entf",
       [](RunningProgram& program, Window& m) {
         program.ui().queueAnswer(ui::Answer::Yes);
         withoutModal([&] { m.press(Qt::Key_Delete); });
       },
       {"1", "3"},
       {question}},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    FreshProgram fresh;
    Window& main = fresh.main;
    planThreeWalls(main);
    main.clickGridRow(2);
    withoutModal([&] { main.clickTreeNode("Systemübersicht"); });
    command.run(fresh.program, main);
    EXPECT_EQ(fresh.program.messages(), command.asked);
    withoutModal([&] { main.clickTreeNode("Projekt"); });
    EXPECT_EQ(wallNumbers(main), command.walls);
  }
}

// The equipment accepted goes to the wall chosen, and the chosen wall stays
// chosen: "Ausstattung" opened again shows that wall's equipment, in a
// window named after it.
TEST(ChosenRowFlow, TheEquipmentGoesToTheChosenWallWhichStaysChosen) {
  FreshProgram fresh;
  RunningProgram& program = fresh.program;
  Window& main = fresh.main;
  planThreeWalls(main);
  withoutModal([&] { main.click("Standardwand"); });
  main.clickGridRow(2);
  std::string caption;
  inModal([&] { main.clickTreeNode("Ausstattung"); }, [&](Window& w) {
    caption = w.caption();
    w.choose(w.fieldBeside("Betätigungsplatte:"), "Betätigungsplatte Duo, chrom matt");
    w.press(Qt::Key_Return, Qt::ControlModifier);
  });
  EXPECT_EQ(main.highlightedGridRows(), std::vector<int>{2});
  inModal([&] { main.clickTreeNode("Ausstattung"); }, [&](Window& w) {
    EXPECT_EQ(w.caption(), caption);
    EXPECT_EQ(Window::text(w.fieldBeside("Betätigungsplatte:")), "Betätigungsplatte Duo, chrom matt");
    w.press(Qt::Key_Escape);
  });
  main.clickGridRow(4);
  inModal([&] { main.clickTreeNode("Ausstattung"); }, [&](Window& w) {
    EXPECT_NE(w.caption(), caption);
    EXPECT_NE(Window::text(w.fieldBeside("Betätigungsplatte:")), "Betätigungsplatte Duo, chrom matt");
    w.press(Qt::Key_Escape);
  });
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// The single articles' row menu: "Artikel löschen" deletes the chosen row as
// "Zeile löschen" does (the grid's refresh then chooses its first row: the
// row after the one deleted, the last when the last was deleted),
// "Artikel bearbeiten" takes the row as "Zeile übernehmen" does;
// "Abbrechen" of the window puts every row back.
TEST(SingleArticlesFlow, TheRowMenuActsAsTheButtonsOfTheSameMeaning) {
  const struct {
    const char* name;
    // On the chosen row `row`.
    std::function<void(Window& w, int row)> remove, take;
  } ways[] = {
      {"buttons", [](Window& w, int) { w.click("Zeile löschen"); },
       [](Window& w, int) { w.click("Zeile übernehmen"); }},
      {"row menu", [](Window& w, int row) { EXPECT_TRUE(w.chooseRowMenu(row, "Artikel löschen")); },
       [](Window& w, int row) { EXPECT_TRUE(w.chooseRowMenu(row, "Artikel bearbeiten")); }},
  };
  for (const auto& way : ways) {
    for (const bool cancel : {false, true}) {
      SCOPED_TRACE(std::string(way.name) + (cancel ? ", Abbrechen" : ", Schließen"));
      FreshProgram fresh;
      RunningProgram& program = fresh.program;
      Window& main = fresh.main;
      keepThreeArticles(main);
      Rows before;
      inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
        before = w.gridRows();
        ASSERT_EQ(before.size(), 3u);
        w.clickGridRow(1);
        way.take(w, 1);
        EXPECT_EQ(w.gridRows(), before);
        EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{1});
        way.remove(w, 1);
        const Rows after = w.gridRows();
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[0][1], before[1][1]);
        EXPECT_EQ(after[1][1], before[2][1]);
        EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{1}) << "not the row after the one deleted";
        w.clickGridRow(2);
        way.remove(w, 2);
        ASSERT_EQ(w.gridRows().size(), 1u);
        EXPECT_EQ(w.gridRows()[0][1], before[1][1]);
        EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{1}) << "not the last row";
        w.click(cancel ? "Abbrechen" : "Schließen");
      });
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
      inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
        EXPECT_EQ(w.gridRows().size(), cancel ? 3u : 1u);
        w.press(Qt::Key_Escape);
      });
    }
  }
}

// "Artikel hinzufügen" adds the article chosen in the tree: without one it
// is greyed, as the menu entry "Artikel einfügen"; an article chosen
// enables both, and a group chosen greys them again.
TEST(SingleArticlesFlow, AddingAnArticleIsGreyedUntilAnArticleIsChosen) {
  FreshProgram fresh;
  RunningProgram& program = fresh.program;
  Window& main = fresh.main;
  inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
    EXPECT_FALSE(w.find("Artikel hinzufügen")->isEnabled());
    withoutModal([&] { w.click("Artikel hinzufügen"); });
    w.clickTreeNode("OL-400.100 Duo, weiß");
    EXPECT_TRUE(w.find("Artikel hinzufügen")->isEnabled());
    inModal([&] { w.click("Artikel hinzufügen"); }, [](Window& choice) {
      EXPECT_NE(Window::text(choice.fieldBeside("Artikel:")).find("OL-400.100"), std::string::npos);
      choice.click("Übernehmen");
    });
    // The grid's refresh after the article leaves the button as the tree
    // says.
    EXPECT_TRUE(w.find("Artikel hinzufügen")->isEnabled());
    w.clickTreeNode("Betätigungsplatten");
    EXPECT_FALSE(w.find("Artikel hinzufügen")->isEnabled());
    w.click("Schließen");
  });
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
