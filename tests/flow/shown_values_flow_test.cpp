// What the demo's wall dialog shows is values, not the data behind them: a
// combo box whose entries its caption lists starts with the first entry,
// also after the tree has reset the dialog's entries.
#include <gtest/gtest.h>

#include <QComboBox>

#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

class ShownValuesFlow : public StartedProgramTest {};

TEST_F(ShownValuesFlow, AComboBoxShowsItsFirstEntryNotItsList) {
  for (int visit = 0; visit < 2; ++visit) {
    inModal([&] { main->clickTreeNode("Wandkonfiguration"); },
            [&](Window& w) {
              auto* height = qobject_cast<QComboBox*>(w.fieldBeside("Bauhöhe Element (mm):"));
              ASSERT_NE(height, nullptr);
              EXPECT_EQ(Window::text(height), "1120") << "visit " << visit;
              EXPECT_EQ(height->count(), 3);
              EXPECT_NE(w.find("Tragprofil 40 x 40 mm"), nullptr);
              w.click("Abbrechen");
            });
    main->clickTreeNode("Projekt");
  }
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
