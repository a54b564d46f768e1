// A project at the limits of what a project holds (as many walls as it
// takes, or a wall with the highest number it takes), opened from a file as
// a client writes one: the overview shows every wall's numbers whole, and no
// way of planning a wall lets the user enter a wall the project cannot
// take: the user is told the limit before a wall window asks for anything.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "editions/OL/action/project_file.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"
#include "tests/flow/text_fit.h"

namespace kav::flow {
namespace {

std::vector<int32_t> numbersFrom(int32_t first, int32_t last) {
  std::vector<int32_t> numbers;
  for (int32_t n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// A sealed project file of standard walls numbered as `numbers`.
void writeProject(const std::filesystem::path& file, const std::vector<int32_t>& numbers) {
  std::string body = "OL-Projekt 1\n-2\t0\tOLWand\t" + std::to_string(numbers.size()) + "\n";
  for (int32_t number : numbers)
    body += std::to_string(number) + ";1;18;1200;1150;15,0;1120;1;Wand " + std::to_string(number) + ";0;\n";
  std::ofstream(file, std::ios::binary) << ol::withChecksum(body);
}

// The program started in a fresh copy of the demo folder with the project
// of walls `numbers` opened by "Datei", "Öffnen...".
struct ProjectAtLimit {
  ProgramFolder folder;
  RunningProgram program{folder};
  std::unique_ptr<Window> main;

  explicit ProjectAtLimit(const std::vector<int32_t>& numbers) {
    const std::filesystem::path file = folder / "Grenze.qdl";
    writeProject(file, numbers);
    EXPECT_EQ(program.start(), program::StartupResult::Running);
    main = std::make_unique<Window>(program.mainWindow());
    program.ui().queueFile(file.string());
    main->chooseMenu("Datei", "Öffnen...");
    program.ui().clear();
  }
};

struct Limit {
  const char* name;
  std::vector<int32_t> numbers;
  std::string told;
};

const std::string kRefused = "Die Wand kann nicht in das Projekt aufgenommen werden:\n";

std::vector<Limit> limits() {
  return {{"10000 walls", numbersFrom(1, 10000), kRefused + "Ein Projekt kann höchstens 10000 Wände enthalten."},
          {"wall number 1000000", {1, 1000000}, kRefused + "Die Wandnummern eines Projekts reichen höchstens bis 1000000."}};
}

// Whether a window of the wall configuration is on the screen.
bool wallWindowShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == "Wandkonfiguration") return true;
  return false;
}

// Every way of planning a wall, in a project that has no room for one: the
// user is told the limit once, before a window of the wall configuration
// shows, and the project keeps its walls.
TEST(WallLimitFlow, AProjectAtItsLimitsIsToldSoBeforeAWallIsEntered) {
  const struct {
    const char* name;
    std::function<void(Window& main)> plan;
    bool window;  // the way opens the wall configuration
  } ways[] = {
      {"Neue Wand", [](Window& m) { m.click("Neue Wand"); }, true},
      {"tree Wandkonfiguration", [](Window& m) { m.clickTreeNode("Wandkonfiguration"); }, true},
      {"Standardwand", [](Window& m) { m.click("Standardwand"); }, false},
      {"Wand kopieren", [](Window& m) {
         m.clickGridRow(1);
         m.click("Wand kopieren");
       }, false},
  };
  for (const Limit& limit : limits()) {
    SCOPED_TRACE(limit.name);
    ProjectAtLimit project(limit.numbers);
    Window& main = *project.main;
    const auto walls = main.gridRows();
    ASSERT_EQ(walls.size(), limit.numbers.size());
    for (const auto& way : ways) {
      SCOPED_TRACE(way.name);
      bool toldOverTheWindow = false;
      project.program.ui().onMessage([&](const ui::MessageRequest&) { toldOverTheWindow = wallWindowShown(); });
      if (way.window) {
        inModal([&] { way.plan(main); },
                [&](Window& w) {
                  EXPECT_EQ(project.program.messages(), std::vector<std::string>{limit.told});
                  w.click("Abbrechen");
                });
      } else {
        withoutModal([&] { way.plan(main); });
      }
      EXPECT_EQ(project.program.messages(), std::vector<std::string>{limit.told});
      EXPECT_FALSE(toldOverTheWindow) << "the user was told only once the window showed";
      EXPECT_EQ(main.gridRows(), walls);
      project.program.ui().onMessage(nullptr);
      project.program.ui().clear();
    }
  }
}

// The overview's columns of numbers (the row's "Nr." and the "Wand-Nr.")
// show the widest numbers a project takes whole, at the font the window
// has: also when the grid, with as many rows as a project takes, needs a
// scroll bar and no longer has room for all its columns side by side.
TEST(WallLimitFlow, TheGridShowsTheWidestNumbersWhole) {
  const std::regex numberColumns(" cell [0-9]+,[01] ");
  for (const Limit& limit : limits()) {
    SCOPED_TRACE(limit.name);
    ProjectAtLimit project(limit.numbers);
    Window& main = *project.main;
    const auto rows = main.gridRows();
    ASSERT_EQ(rows.size(), limit.numbers.size());
    EXPECT_EQ(rows.back()[0], std::to_string(rows.size()));
    EXPECT_EQ(rows.back()[1], std::to_string(limit.numbers.back()));
    std::vector<std::string> cut;
    for (const std::string& line : textsThatDoNotFit(main.widget()))
      if (std::regex_search(line, numberColumns)) cut.push_back(line);
    EXPECT_EQ(cut, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kav::flow
