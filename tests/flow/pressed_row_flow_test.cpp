// The row a press shows chosen is the row the commands act on, however the
// press ends: let go on the row, below the grid's last row or outside the
// grid, or held while a command comes (the Delete key, the grid's menu).
// While a document of the tree takes the grid's place, a delete or a copy
// leaves chosen the row the grid would then show, and the next command acts
// on that row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editions/OL/action/project_file.h"
#include "platform/ui/recording_ui.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDeleteQuestion = "Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?";

// How a press on a row ends.
struct PressEnd {
  const char* name;
  // Before the command: the button let go (or nothing, when it is held
  // through the command).
  std::function<void(Window& w)> before;
  // After the command: the button let go where it is held.
  std::function<void(Window& w)> after;
};

const PressEnd kPressEnds[] = {
    {"let go below the rows", [](Window& w) { w.releaseBelowGridRows(); }, [](Window&) {}},
    {"let go outside the grid", [](Window& w) { w.releaseOutsideGrid(); }, [](Window&) {}},
    {"held while the command comes", [](Window&) {}, [](Window& w) { w.releaseBelowGridRows(); }},
};

// The walls of the project as its file holds them (its walls list), "number
// width" each, saved with "Speichern unter..." into a file of its own.
std::vector<std::string> savedWalls(FreshProgram& fresh) {
  static int saves = 0;
  const std::filesystem::path file = fresh.folder / ("Gedrueckt" + std::to_string(++saves) + ".qdl");
  fresh.program.ui().queueFile(file.string());
  fresh.main.chooseMenu("Datei", "Speichern unter...");
  std::vector<ol::Store::Entry> entries;
  if (!ol::parseProject(fileText(file), &entries)) return {"(no project file)"};
  std::vector<std::string> walls;
  for (const ol::Store::Entry& e : entries) {
    if (e.dialog != "-2" || e.element != "0" || e.name != "OLWand") continue;
    for (const std::string& row : e.values) {
      std::vector<std::string> fields;
      for (size_t at = 0, end; at < row.size(); at = end + 1) {
        end = row.find(';', at);
        if (end == std::string::npos) end = row.size();
        fields.push_back(row.substr(at, end - at));
      }
      if (fields.size() > 3) walls.push_back(fields[0] + " " + fields[3]);
    }
  }
  return walls;
}

// The width part of a saved wall, "2 1200": "1200".
std::string widthOf(const std::string& wall) { return wall.substr(wall.find(' ') + 1); }

// What a command for the chosen wall does: it deletes it, copies it or opens
// it.
enum class Effect { Delete, Copy, Open };
struct WallCommand {
  const char* name;
  std::function<void(Window& main)> run;
  Effect effect;
  bool whileHeld;  // it can come while the left button is held
};
const WallCommand kWallCommands[] = {
    {"Entf", [](Window& m) { m.press(Qt::Key_Delete); }, Effect::Delete, true},
    {"button Wand löschen", [](Window& m) { m.click("Wand löschen"); }, Effect::Delete, false},
    {"menu Wand löschen", [](Window& m) { EXPECT_TRUE(m.chooseRowMenu(3, "Wand löschen")); }, Effect::Delete, true},
    {"menu Wand kopieren", [](Window& m) { EXPECT_TRUE(m.chooseRowMenu(3, "Wand kopieren")); }, Effect::Copy, true},
    {"menu Wand bearbeiten", [](Window& m) { EXPECT_TRUE(m.chooseRowMenu(3, "Wand bearbeiten")); }, Effect::Open,
     true},
};

// One test for each way a press ends and each command, so that the sharded
// runs share them.
class PressedRowTable : public ::testing::TestWithParam<size_t> {};

// Three walls, row 1 chosen; a press on row 3 ended in each way, then each
// command for the chosen wall: it acts on wall 3.
TEST_P(PressedRowTable, APressOnRow3EndedAnywhereIsTheRowTheCommandActsOn) {
  const PressEnd& end = kPressEnds[GetParam() / std::size(kWallCommands)];
  const WallCommand& command = kWallCommands[GetParam() % std::size(kWallCommands)];
  const bool held = std::string(end.name).starts_with("held");
  if (held && !command.whileHeld) GTEST_SKIP() << "the mouse holds the press";
  SCOPED_TRACE(std::string(end.name) + ", " + command.name);
  FreshProgram fresh;
  Window& main = fresh.main;
  planThreeWalls(main);
  const std::vector<std::string> before = savedWalls(fresh);
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(main.highlightedGridRows(), std::vector<int>{1});

  main.pressGridRow(3);
  end.before(main);
  EXPECT_EQ(main.highlightedGridRows(), std::vector<int>{3});
  std::string opened;
  if (command.effect == Effect::Open) {
    inModal([&] { command.run(main); }, [&](Window& w) {
      opened = Window::text(w.fieldBeside("Bezeichnung der Wand:"));
      w.press(Qt::Key_Escape);
    });
  } else {
    fresh.program.ui().queueAnswer(ui::Answer::Yes);
    withoutModal([&] { command.run(main); });
  }
  end.after(main);

  std::vector<std::string> walls = before;
  if (command.effect == Effect::Delete) walls.pop_back();
  if (command.effect == Effect::Copy) walls.push_back("4 " + widthOf(before[2]));
  EXPECT_EQ(savedWalls(fresh), walls);
  EXPECT_EQ(fresh.program.messages(),
            command.effect == Effect::Delete ? std::vector<std::string>{kDeleteQuestion} : std::vector<std::string>{});
  if (command.effect == Effect::Open) EXPECT_EQ(opened, "Wand 3");
}
INSTANTIATE_TEST_SUITE_P(EachEndAndCommand, PressedRowTable,
                         ::testing::Range<size_t>(0, std::size(kPressEnds) * std::size(kWallCommands)));

class PressedArticleTable : public ::testing::TestWithParam<size_t> {};

// The single articles of the project, three of them, row 1 chosen: a press
// on row 3 ended in each way, then the grid's menu "Artikel löschen" deletes
// the article of row 3.
TEST_P(PressedArticleTable, APressOnRow3EndedAnywhereIsTheArticleTheRowMenuDeletes) {
  const PressEnd& end = kPressEnds[GetParam()];
  SCOPED_TRACE(end.name);
  FreshProgram fresh;
  Window& main = fresh.main;
  keepThreeArticles(main);
  Rows before;
  inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
    before = w.gridRows();
    ASSERT_EQ(before.size(), 3u);
    w.clickGridRow(1);
    w.pressGridRow(3);
    end.before(w);
    EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{3});
    EXPECT_TRUE(w.chooseRowMenu(3, "Artikel löschen"));
    end.after(w);
    EXPECT_EQ(w.gridRows(), (Rows{before[0], before[1]}));
    w.click("Schließen");
  });
  EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{});
  inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
    EXPECT_EQ(w.gridRows(), (Rows{before[0], before[1]}));
    w.press(Qt::Key_Escape);
  });
}
INSTANTIATE_TEST_SUITE_P(EachEnd, PressedArticleTable, ::testing::Range<size_t>(0, std::size(kPressEnds)));

using Walls = std::vector<std::string>;

void deleteByMenu(FreshProgram& f) {
  f.program.ui().queueAnswer(ui::Answer::Yes);
  withoutModal([&] { f.main.chooseMenu("Bearbeiten", "Wand löschen"); });
}
void deleteByKey(FreshProgram& f) {
  f.program.ui().queueAnswer(ui::Answer::Yes);
  withoutModal([&] { f.main.press(Qt::Key_Delete); });
}
void copyByMenu(FreshProgram& f) { withoutModal([&] { f.main.chooseMenu("Bearbeiten", "Wand kopieren"); }); }
// "Wand bearbeiten" by the menu, the width 1750 typed and taken.
void editByMenu(FreshProgram& f) {
  inModal([&] { f.main.chooseMenu("Bearbeiten", "Wand bearbeiten"); }, [](Window& w) {
    w.typeOver("Wandbreite (mm):", "1750");
    w.click("Übernehmen");
  });
}

// Two commands in a row, and the walls saved after them (from the walls 1 to
// 4 saved before, "number width" each).
const struct {
  const char* name;
  void (*first)(FreshProgram&);
  void (*second)(FreshProgram&);
  Walls (*after)(const Walls& before);
  size_t questions;
} kTwoCommands[] = {
    {"löschen + löschen", deleteByMenu, deleteByKey, [](const Walls& b) { return Walls{b[0], b[2]}; }, 2},
    {"löschen + bearbeiten", deleteByKey, editByMenu, [](const Walls& b) { return Walls{b[0], b[2], "4 1750"}; },
     1},
    {"kopieren + bearbeiten", copyByMenu, editByMenu,
     [](const Walls& b) { return Walls{b[0], b[1], b[2], b[3], "5 1750"}; }, 0},
};

class DocumentShownTable : public ::testing::TestWithParam<size_t> {};

// Four walls, row 2 chosen, then the document "Systemübersicht" in the
// grid's place. After a delete the grid would choose its last row, after a
// copy the copy's: the second command acts on that wall ("Wand bearbeiten"
// opens it, and the width typed there goes to it).
TEST_P(DocumentShownTable, TheSecondCommandActsOnTheRowTheGridWouldShow) {
  const auto& c = kTwoCommands[GetParam()];
  SCOPED_TRACE(c.name);
  FreshProgram fresh;
  Window& main = fresh.main;
  planThreeWalls(main);
  withoutModal([&] { main.click("Standardwand"); });
  main.clickGridRow(2);
  const Walls before = savedWalls(fresh);
  ASSERT_EQ(before.size(), 4u);
  withoutModal([&] { main.clickTreeNode("Systemübersicht"); });
  c.first(fresh);
  c.second(fresh);
  EXPECT_EQ(fresh.program.messages(), std::vector<std::string>(c.questions, kDeleteQuestion));
  EXPECT_EQ(savedWalls(fresh), c.after(before));
}
INSTANTIATE_TEST_SUITE_P(EachPair, DocumentShownTable, ::testing::Range<size_t>(0, std::size(kTwoCommands)));

}  // namespace
}  // namespace kav::flow
