// A window that is closed while it is busy: input that arrives while the
// program builds, refreshes or fills a window waits in the queue and is
// handled in the first pass of pending events, in the middle of that work.
// When it closes the window (a closing command, the main window ended), the
// work stops there, nothing of the window is touched again and no window
// stays behind; the program goes on as after any close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWindow>

#include "platform/forms/form.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

// Input the window system has queued for the window under it: posted, not
// sent, so that it waits until the program next lets pending events run.
void queueClick(QWidget* control, QPoint at) {
  ASSERT_NE(control, nullptr);
  QWidget* top = control->window();
  QWindow* target = top->windowHandle();
  ASSERT_NE(target, nullptr);
  const QPointF local = control->mapTo(top, at);
  const QPointF global = control->mapToGlobal(at);
  QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

void queueKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(window, nullptr);
  QWindow* target = window->window()->windowHandle();
  ASSERT_NE(target, nullptr);
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

// Handles everything queued, in one pass.
void deliver() { QCoreApplication::processEvents(); }

QTabBar* shownTabs(Window& w) {
  for (QTabBar* tabs : w.widget()->findChildren<QTabBar*>()) {
    if (tabs->isVisible()) return tabs;
  }
  ADD_FAILURE() << "no tab strip is showing";
  return nullptr;
}

// A click on the tab card `name`, queued.
void queueCardClick(Window& w, const std::string& name) {
  QTabBar* tabs = shownTabs(w);
  for (int i = 0; tabs && i < tabs->count(); ++i) {
    if (tabs->tabText(i).toStdString() == name) return queueClick(tabs, tabs->tabRect(i).center());
  }
  ADD_FAILURE() << "no tab card \"" << name << "\"";
}

// The names of the windows that are still loaded.
std::vector<std::string> loadedWindows() {
  std::vector<std::string> names;
  for (forms::Form* f : forms::Form::loadedForms()) names.push_back(f->name());
  return names;
}

using Names = std::vector<std::string>;

void planWall(Window& main) {
  inModal([&] { main.click("Neue Wand"); }, [&](Window& w) { w.click("Übernehmen"); });
}

// A tab card rebuilds the window from the dialog's values; "Übernehmen"
// (Ctrl+Enter) pressed right after the click closes the window during that
// build. The equipment chosen before is taken, and the window opens again
// as usual.
TEST(BusyCloseFlow, AcceptingWhileATabCardRebuildsTheWindow) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  planWall(main);
  inModal([&] { main.clickTreeNode("Ausstattung"); },
          [&](Window& w) {
            w.choose(w.fieldBeside("Betätigungsplatte:"), "Betätigungsplatte Duo, chrom matt");
            // "Anschluss" is built from the table, "Betätigung" then from the
            // values the window keeps.
            QTabBar* tabs = shownTabs(w);
            if (tabs) w.click(tabs, tabs->tabRect(1).center());
            queueCardClick(w, "Betätigung");
            queueKey(w.widget(), Qt::Key_Return, Qt::ControlModifier);
            deliver();
            EXPECT_FALSE(w.isOpen()) << "Ctrl+Enter did not close the window";
          });
  EXPECT_EQ(loadedWindows(), Names{"Framework"});
  std::string plate;
  inModal([&] { main.clickTreeNode("Ausstattung"); },
          [&](Window& w) {
            plate = Window::text(w.fieldBeside("Betätigungsplatte:"));
            EXPECT_NE(shownTabs(w), nullptr);
            w.click("Abbrechen");
          });
  EXPECT_EQ(plate, "Betätigungsplatte Duo, chrom matt");
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
