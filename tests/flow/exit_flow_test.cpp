// Ending the program: each way the user ends it ends the process.
#include <gtest/gtest.h>

#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

TEST(ExitFlow, EveryWayOfEndingEndsTheProcess) {
  ProgramFolder folder;
  for (const char* scenario : {"escape", "menu-exit", "menu-keys", "shortcut", "close"}) {
    ChildRun run = runChild(folder, scenario, 20000);
    EXPECT_TRUE(run.ended) << scenario << ": the process kept running\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << scenario << "\n" << run.output;
    EXPECT_NE(run.output.find(std::string("sent ") + scenario), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("message:"), std::string::npos) << scenario << "\n" << run.output;
  }
}

}  // namespace
}  // namespace kav::flow
