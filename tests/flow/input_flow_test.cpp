// What the user enters in the modal dialogs is kept: typed into the fields,
// committed by the closing buttons, written back into the dialog database
// and shown again after reopening and after a restart.
#include <gtest/gtest.h>

#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

std::string caption(const ProgramFolder& folder, int element) {
  return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = " + std::to_string(element));
}

TEST(InputFlow, CancelClosesThePriceSettingsAndKeepsTheTable) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& w) {
            QWidget* rate = w.fieldBeside("Stundensatz (EUR):");
            EXPECT_EQ(Window::text(rate), "52");
            w.click(rate);
            w.press(Qt::Key_Home);
            w.press(Qt::Key_End, Qt::ShiftModifier);
            w.type("60");
            EXPECT_EQ(Window::text(rate), "60");
            w.click("Abbrechen");
          });
  EXPECT_EQ(caption(folder, 1017), "52");
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
