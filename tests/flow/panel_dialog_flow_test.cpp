// Dialogs without a window of their own, shown in the main window's panel
// by a command of the menu, the button bar or the tree. What the user enters
// there is that dialog's: shown again when the dialog comes back, kept by
// its "Übernehmen" (also as the defaults, where the button says so), saved
// with the project. The dialog's buttons lead back to the project overview.
// Building the panel anew never answers for the user: a combo box that has
// the focus when the panel is rebuilt is emptied without a word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include <functional>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

// The dialog `dialog` loses its window: it is shown in the panel. The UGL
// header (81) gets a command of its own in the "Extras" menu.
void inThePanel(const ProgramFolder& folder, int dialog) {
  execute(folder / kDialogDb, "UPDATE Dialog SET WindowCaption = '' WHERE DialogID = " + std::to_string(dialog) + ";");
  if (dialog != 81) return;
  execute(folder / kDialogDb,
          "INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Checked, Action,"
          " DialogID, TreeNode) VALUES (145, 130, 0, 'UGL-Kopfdaten', 'toolUglPanel', 'Extras', -1, -1, 0, 'Dialog',"
          " 81, 0);");
}

// The panel shows the project overview (the dialog with the project's walls).
bool showsTheOverview(Window& main) {
  for (QWidget* w : main.widget()->findChildren<QWidget*>()) {
    if (w->isVisible() && w->property("text").toString() == "Neue Wand") return true;
  }
  return false;
}

// A combo box of the panel that has the focus while the panel is built anew
// (a new project by its shortcut): the program empties it, and nobody is
// asked to complete it.
TEST(PanelDialogFlow, ARebuildWhileAComboBoxHasTheFocusAsksNothing) {
  struct Case {
    const char* name;
    std::function<void(Window&)> show, rebuild;
  } cases[] = {
      {"new project",
       [](Window& main) { main.clickTreeNode("UGL-Kopfdaten"); },
       [](Window& main) { main.press(Qt::Key_N, Qt::ControlModifier); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    inThePanel(folder, 81);
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    c.show(main);
    QWidget* kind = main.fieldBeside("Anfrageart:");
    main.choose(kind, "BE");
    ASSERT_TRUE(kind && kind->isAncestorOf(QApplication::focusWidget())) << "the combo box has not the focus";
    c.rebuild(main);
    EXPECT_TRUE(showsTheOverview(main));
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kav::flow
