// Working with the keyboard only: the arrow keys move through the tree and
// open each node's dialog as a click does; Tab goes through a dialog in the
// order of its elements' TabIndex; Enter presses the default button and
// Escape the cancel button.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

std::string tableCaption(const ProgramFolder& folder, int element) {
  return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = " + std::to_string(element));
}

// The control that holds the focus (a combo box for its edit part).
QWidget* focusedControl(Window& w) {
  QWidget* f = w.focused();
  if (f && qobject_cast<QComboBox*>(f->parentWidget())) return f->parentWidget();
  return f;
}

// From the start: Down through the tree, closing the dialogs on the way
// with Escape, to the price settings; `act` runs in them.
void toPriceSettingsByKeys(Window& main, const std::function<void(Window&)>& act) {
  EXPECT_EQ(main.currentTreeNode(), "Projekt");
  for (const char* passed : {"Projektdaten", "Kundendaten"}) {
    inModal([&] { main.press(Qt::Key_Down); },
            [&](Window& w) {
              EXPECT_EQ(main.currentTreeNode(), passed);
              w.press(Qt::Key_Escape);
              EXPECT_FALSE(w.isOpen()) << "Escape left " << passed << " open";
            });
  }
  withoutModal([&] { main.press(Qt::Key_Down); });
  EXPECT_EQ(main.currentTreeNode(), "Wandplanung");
  inModal([&] { main.press(Qt::Key_Down); }, act);
}

TEST(KeyboardFlow, EnterAcceptsAndEscapeCancelsThePriceSettingsOpenedFromTheTreeByKeys) {
  struct Case {
    Qt::Key key;
    const char* stored;
  } cases[] = {{Qt::Key_Return, "75"}, {Qt::Key_Escape, "52"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key == Qt::Key_Return ? "Enter" : "Escape");
    ProgramFolder folder;
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    toPriceSettingsByKeys(main, [&](Window& w) {
      QWidget* rate = w.fieldBeside("Stundensatz (EUR):");
      for (int i = 0; i < 12 && focusedControl(w) != rate; ++i) w.press(Qt::Key_Tab);
      ASSERT_EQ(focusedControl(w), rate);
      w.type("75");
      w.press(c.key);
      EXPECT_FALSE(w.isOpen()) << "the key did not close the window";
    });
    EXPECT_EQ(tableCaption(folder, 1017), c.stored);
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
  }
}

TEST(KeyboardFlow, TabVisitsTheControlsOfADialogInTabIndexOrder) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& w) {
            std::vector<QWidget*> order = {
                w.fieldBeside("Preisdatenbank:"), w.fieldBeside("aktuelle Datenbank:"),
                w.fieldBeside("Stundensatz (EUR):"), w.fieldBeside("Mehrwertsteuer (%):"), w.fieldBeside("Rabatt (%):"),
                w.find("Preisübersicht..."),      w.find("Preiseditor..."),
                w.find("Übernehmen"),             w.find("Abbrechen")};
            for (int i = 0; i < 12 && focusedControl(w) != order[0]; ++i) w.press(Qt::Key_Tab);
            std::vector<QWidget*> visited{focusedControl(w)};
            for (size_t i = 1; i <= order.size(); ++i) {
              w.press(Qt::Key_Tab);
              visited.push_back(focusedControl(w));
            }
            order.push_back(order[0]);  // and round again
            EXPECT_EQ(visited, order);
            w.press(Qt::Key_Escape);
          });
}

TEST(KeyboardFlow, TabReachesTheTreeAndTheTreeShowsItsCurrentNode) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  EXPECT_EQ(main.currentTreeNode(), "Projekt");
  EXPECT_TRUE(main.treeNodeSelected("Projekt"));
  QWidget* start = focusedControl(main);
  ASSERT_NE(start, nullptr) << "nothing has the focus at start";
  bool left = false, back = false;
  for (int i = 0; i < 60 && !back; ++i) {
    main.press(Qt::Key_Tab);
    if (focusedControl(main) != start) left = true;
    else if (left) back = true;
  }
  EXPECT_TRUE(back) << "Tab did not come round to the tree";
}

}  // namespace
}  // namespace kav::flow
