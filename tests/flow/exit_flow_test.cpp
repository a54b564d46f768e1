// Ending the program: each way the user ends it ends the process, also at
// the end of a session with the calculation list open over the main window
// (planned, printed to PDF, saved), and also when a key reaches the main
// window's tree while the windows go. Escape in the overview ends nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

void expectEnded(const ChildRun& run, const std::string& scenario) {
  EXPECT_TRUE(run.ended) << scenario << ": the process kept running\n" << run.output;
  EXPECT_EQ(run.exitCode, 0) << scenario << "\n" << run.output;
  EXPECT_NE(run.output.find("sent " + scenario), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("message:"), std::string::npos) << scenario << "\n" << run.output;
}

TEST(ExitFlow, EveryWayOfEndingEndsTheProcess) {
  ProgramFolder folder;
  for (const char* scenario : {"menu-exit", "menu-keys", "shortcut", "close"}) {
    expectEnded(runChild(folder, scenario, 20000), scenario);
  }
}

// Escape in the project overview, also pressed once too often after a
// window closed by it, does not end the program: the frame's "Abbrechen"
// ends it, but is no cancel button.
TEST(ExitFlow, EscapeInTheOverviewDoesNotEndTheProgram) {
  FreshProgram fresh;
  RunningProgram& program = fresh.program;
  Window& main = fresh.main;
  for (const bool afterAWindow : {false, true}) {
    SCOPED_TRACE(afterAWindow ? "after a window" : "at start");
    if (afterAWindow) {
      inModal([&] { main.clickTreeNode("Projektdaten"); }, [](Window& w) { w.press(Qt::Key_Escape); });
    }
    main.press(Qt::Key_Escape);
    EXPECT_TRUE(program.mainWindowLoaded());
    EXPECT_TRUE(main.isOpen());
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
  }
  // The button itself still ends it.
  main.click("Abbrechen");
  EXPECT_FALSE(program.mainWindowLoaded());
}

TEST(ExitFlow, EndingWithTheListWindowOpenEndsTheProcess) {
  // "list-menu-click-key": a click on the "Datei" title, then the key B.
  for (const char* scenario : {"list-menu-exit", "list-menu-click-key", "list-close", "list-tree-key"}) {
    SCOPED_TRACE(scenario);
    ProgramFolder folder;
    ChildRun run = runChild(folder, scenario, 60000);
    expectEnded(run, scenario);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Kalkulation.pdf")) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Halle.qdl")) << run.output;
    if (std::string(scenario) == "list-tree-key") {
      EXPECT_NE(run.output.find("key to the tree"), std::string::npos) << run.output;
    }
  }
}

}  // namespace
}  // namespace kav::flow
