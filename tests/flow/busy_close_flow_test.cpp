// A window that is closed while it is busy: input that arrives while the
// program builds, refreshes or fills a window waits in the queue and is
// handled in the first pass of pending events, in the middle of that work.
// When it closes the window (a closing command, the main window ended), the
// work stops there, nothing of the window is touched again and no window
// stays behind; the program goes on as after any close.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <functional>

#include "platform/forms/form.h"
#include "platform/ui/recording_ui.h"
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

void queueDoubleClick(QWidget* control, QPoint at) {
  queueClick(control, at);
  QWindow* target = control->window()->windowHandle();
  const QPointF local = control->mapTo(control->window(), at);
  const QPointF global = control->mapToGlobal(at);
  QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

// A click on the entry `command` of the menu `menu`, opened with a click.
void queueMenuCommand(Window& w, const std::string& menu, const std::string& command) {
  QMenu* popup = w.openMenu(menu);
  if (!popup) return;
  for (QAction* a : popup->actions()) {
    if (a->text().remove('&').section('\t', 0, 0).trimmed().toStdString() == command) {
      return queueClick(popup, popup->actionGeometry(a).center());
    }
  }
  std::string offered;
  for (QAction* a : popup->actions()) offered += " \"" + a->text().toStdString() + "\"";
  ADD_FAILURE() << "the menu \"" << menu << "\" has no command \"" << command << "\":" << offered;
}

// Handles everything queued, in one pass.
void deliver() { QCoreApplication::processEvents(); }

// Runs `queue` once `passes` passes of pending events have gone by: each
// pass hands a relay on to the next one, so that what `queue` posts arrives
// in a later pass of the work that lets events run, not only in its first.
void queueAfterPasses(int passes, const std::function<void()>& queue) {
  if (passes == 0) return queue();
  QMetaObject::invokeMethod(
      qApp, [passes, queue] { queueAfterPasses(passes - 1, queue); }, Qt::QueuedConnection);
}

// Delivers until every relay has run out.
void deliverAll() {
  for (int i = 0; i < 12; ++i) deliver();
}

// The passes of pending events after which a close is queued.
constexpr int kPasses = 4;

// Ctrl+Enter ("Übernehmen" of the window's menu) in `w`, queued after
// `passes` passes.
void queueAcceptAfterPasses(Window& w, int passes) {
  QPointer<QWidget> window = w.widget();
  queueAfterPasses(passes, [window] {
    if (window) queueKey(window, Qt::Key_Return, Qt::ControlModifier);
  });
}

QTabBar* shownTabs(Window& w) {
  for (QTabBar* tabs : w.widget()->findChildren<QTabBar*>()) {
    if (tabs->isVisible()) return tabs;
  }
  ADD_FAILURE() << "no tab strip is showing";
  return nullptr;
}

// The view of the grid the window shows.
QTableView* shownGrid(Window& w) {
  for (QTableView* view : w.widget()->findChildren<QTableView*>()) {
    if (view->isVisible()) return view;
  }
  ADD_FAILURE() << "no grid is showing";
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
// build, in whichever of its passes of pending events it arrives. The
// equipment chosen before is taken, and the window opens again as usual.
TEST(BusyCloseFlow, AcceptingWhileATabCardRebuildsTheWindow) {
  for (int passes = 0; passes < kPasses; ++passes) {
    SCOPED_TRACE("Ctrl+Enter after " + std::to_string(passes) + " passes");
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
              queueAcceptAfterPasses(w, passes);
              deliverAll();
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
}

// In the windows over the main window, Ctrl+Enter ("Übernehmen" of the
// window's menu) pressed right after a click that refreshes the window or
// fills its grid: the window closes there and keeps what the click did.
TEST(BusyCloseFlow, AcceptingWhileAWindowRefreshesOrFillsItsGrid) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  // A check box stores its state, and the window refreshes.
  inModal([&] { main.clickTreeNode("Druckoptionen"); },
          [&](Window& w) {
            // The box has the focus; the space key checks it.
            QWidget* box = w.find("Listen ohne Preise");
            if (box) box->setFocus();
            deliver();
            queueKey(w.widget(), Qt::Key_Space);
            queueKey(w.widget(), Qt::Key_Return, Qt::ControlModifier);
            deliver();
            EXPECT_FALSE(w.isOpen()) << "Ctrl+Enter did not close the window";
          });
  EXPECT_EQ(loadedWindows(), Names{"Framework"});
  bool checked = false;
  inModal([&] { main.clickTreeNode("Druckoptionen"); },
          [&](Window& w) {
            auto* box = qobject_cast<QAbstractButton*>(w.find("Listen ohne Preise"));
            checked = box && box->isChecked();
            w.click("Abbrechen");
          });
  EXPECT_TRUE(checked) << "the check box lost its click";

  // "Aktualisieren" (F5) fills the grid of the single articles anew.
  std::vector<std::vector<std::string>> rows;
  inModal([&] { main.clickTreeNode("Einzelartikel"); },
          [&](Window& w) {
            w.clickTreeNode("OL-500.090 Bogen DN 90");
            inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) { choice.click("Übernehmen"); });
            queueKey(w.widget(), Qt::Key_F5);
            queueKey(w.widget(), Qt::Key_Return, Qt::ControlModifier);
            deliver();
            EXPECT_FALSE(w.isOpen()) << "Ctrl+Enter did not close the window";
          });
  EXPECT_EQ(loadedWindows(), Names{"Framework"});
  inModal([&] { main.clickTreeNode("Einzelartikel"); },
          [&](Window& w) {
            rows = w.gridRows();
            w.click("Schließen");
          });
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"1", "OL-500.090", "Anschlussbogen DN 90", "1", "Stück"}}));
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// A row editor without a window of its own takes the place of the window's
// dialog; Ctrl+Enter pressed right after the double click that opens it
// closes the window during that build, in whichever of its passes of
// pending events it arrives.
TEST(BusyCloseFlow, AcceptingWhileARowEditorIsBuiltInPlace) {
  for (int passes = 0; passes < kPasses; ++passes) {
    SCOPED_TRACE("Ctrl+Enter after " + std::to_string(passes) + " passes");
    ProgramFolder folder;
    execute(folder / kDialogDb, "UPDATE Dialog SET WindowCaption = '' WHERE DialogID = 60;");
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    inModal([&] { main.clickTreeNode("Einzelartikel"); },
            [&](Window& w) {
              w.clickTreeNode("OL-500.090 Bogen DN 90");
              inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) { choice.click("Übernehmen"); });
              QTableView* grid = shownGrid(w);
              if (grid) queueDoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
              queueAcceptAfterPasses(w, passes);
              deliverAll();
              EXPECT_FALSE(w.isOpen()) << "Ctrl+Enter did not close the window";
            });
    EXPECT_EQ(loadedWindows(), Names{"Framework"});
    inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) { w.click("Schließen"); });
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
  }
}

// The window's close box, as the window system reports a click on it:
// queued, and no user input (a pass that lets only other events run lets it
// run).
void queueCloseBox(QWidget* window) {
  ASSERT_NE(window, nullptr);
  QCoreApplication::postEvent(window, new QCloseEvent);
}

// The main window ended right after a command that fills its grid or builds
// a dialog in its panel, or after the "Übernehmen" of a dialog in the panel,
// which builds the overview with its grid again: with its close box as the
// next input or in whichever pass of pending events of that work it
// arrives. The program's windows are gone, and stay gone.
TEST(BusyCloseFlow, EndingWhileTheMainWindowFillsItsGridOrBuildsItsPanel) {
  struct Case {
    const char* name;
    const char* menu;
    const char* command;
    int passes;
  };
  std::vector<Case> cases;
  for (int passes = 0; passes < kPasses; ++passes) {
    cases.push_back({"grid", "Bearbeiten", "Wand kopieren", passes});
    cases.push_back({"panel", "Extras", "Notizen", passes});
    cases.push_back({"back from the panel's dialog", "Extras", "UGL-Kopfdaten", passes});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", close box after " + std::to_string(c.passes) + " passes");
    const bool back = std::string(c.command) == "UGL-Kopfdaten";
    ProgramFolder folder;
    // Dialogs of the panel (they have no window of their own), known to the
    // dialogs' values from the start, and menu commands that show them: the
    // UGL header and the notes.
    execute(folder / kDialogDb,
            "UPDATE Dialog SET WindowCaption = '' WHERE DialogID = 81;"
            "INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Checked, Action,"
            " DialogID, TreeNode) VALUES (146, 130, 0, 'UGL-Kopfdaten', 'toolUglPanel', 'Extras', -1, -1, 0,"
            " 'Dialog', 81, 0);"
            "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex)"
            " VALUES (9501, 95, 'Label', 8, 8, 160, 20, 'Notiz:', 0), (9502, 95, 'Edit', 180, 8, 200, 22, '', 1);"
            "INSERT INTO Tree (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID, BMPFilename, BMPFilenameEx,"
            " Info, Dateiname, RTF, PDF, DoLoad) VALUES (19, 0, 'Notizen', 0, 0, 0, 95, '', '', '', '', 0, 0, -1);"
            "INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Checked,"
            " Action, DialogID, TreeNode) VALUES (145, 130, 0, 'Notizen', 'toolNotizen', 'Extras', -1, -1, 0,"
            " 'Dialog', 95, 0);");
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    planWall(main);
    program.ui().queueAnswer(ui::Answer::Yes);
    program.ui().queueFile((folder / "Projekt.qdl").string());
    if (std::string(c.name) == "grid") main.clickGridRow(1);
    if (back) {
      withoutModal([&] { main.chooseMenu(c.menu, c.command); });
      queueClick(main.find("Übernehmen"), QPoint(4, 4));
    } else {
      queueMenuCommand(main, c.menu, c.command);
    }
    QPointer<QWidget> window = main.widget();
    queueAfterPasses(c.passes, [window] {
      if (window) queueCloseBox(window);
    });
    deliverAll();
    EXPECT_FALSE(program.mainWindowLoaded());
    EXPECT_EQ(loadedWindows(), Names{});
  }
}


// Runs `then` once `window` has been hidden (a window that closes is hidden
// first).
class OnHide : public QObject {
 public:
  OnHide(QWidget* window, std::function<void()> then) : then_(std::move(then)) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && then_) {
      watched->removeEventFilter(this);
      std::exchange(then_, nullptr)();
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

// "Übernehmen" of a new wall, and the main window's close box right after
// it: the close comes while the overview fills its grid again with the
// wall, in whichever pass of pending events of that work. The wall is a
// change of the project: ending asks to save it, and "Ja" saves it.
TEST(BusyCloseFlow, EndingRightAfterAWallIsAcceptedAsksToSaveIt) {
  for (int passes = 0; passes < kPasses; ++passes) {
    SCOPED_TRACE("close box after " + std::to_string(passes) + " passes");
    ProgramFolder folder;
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    const std::filesystem::path file = folder / "Projekt.qdl";
    program.ui().queueAnswer(ui::Answer::Yes);
    program.ui().queueFile(file.string());
    inModal([&] { main.click("Neue Wand"); },
            [&](Window& w) {
              w.typeOver("Wandbreite (mm):", "1777");
              QPointer<QWidget> window = main.widget();
              OnHide closeAfterwards(w.widget(), [window, passes] {
                queueAfterPasses(passes, [window] {
                  if (window) queueCloseBox(window);
                });
              });
              w.click("Übernehmen");
              deliverAll();
            });
    EXPECT_FALSE(program.mainWindowLoaded());
    EXPECT_EQ(loadedWindows(), Names{});
    EXPECT_EQ(program.messages(), std::vector<std::string>{"Wollen Sie die Änderungen speichern ?"});
    EXPECT_NE(fileText(file).find(";1777;"), std::string::npos) << "the wall was not saved";
  }
}

// A click on the shown tree node `node`, queued.
void queueTreeNodeClick(Window& w, const std::string& node) {
  auto* tree = w.widget()->findChild<QTreeWidget*>();
  ASSERT_NE(tree, nullptr);
  const QList<QTreeWidgetItem*> items = tree->findItems(QString::fromStdString(node), Qt::MatchExactly);
  ASSERT_FALSE(items.isEmpty()) << "no tree node \"" << node << "\"";
  queueClick(tree->viewport(), tree->visualItemRect(items.front()).center());
}

// The main window ended while a command opens a modal window over it: a
// button of the panel ("Neue Wand"), a tree node, a menu command. The modal
// window lets pending events run while it loads, before it shows; the close
// box lands in whichever pass of them (or once the window shows). The
// program's windows are gone, and stay gone.
TEST(BusyCloseFlow, EndingWhileACommandOpensAModalWindow) {
  struct Opening {
    const char* name;
    std::function<void(Window&)> queue;
  } openings[] = {
      {"panel button Neue Wand", [](Window& m) { queueClick(m.find("Neue Wand"), QPoint(4, 4)); }},
      {"tree node Kalkulationsgrundlagen", [](Window& m) { queueTreeNodeClick(m, "Kalkulationsgrundlagen"); }},
      {"menu Extras, Kalkulationsgrundlagen",
       [](Window& m) { queueMenuCommand(m, "Extras", "Kalkulationsgrundlagen"); }},
  };
  for (const Opening& o : openings) {
    for (int passes = 0; passes <= 5; ++passes) {
      SCOPED_TRACE(std::string(o.name) + ", close box after " + std::to_string(passes) + " passes");
      ProgramFolder folder;
      RunningProgram program(folder);
      ASSERT_EQ(program.start(), program::StartupResult::Running);
      Window main = program.mainWindow();
      o.queue(main);
      QPointer<QWidget> window = main.widget();
      queueAfterPasses(passes, [window] {
        if (window) queueCloseBox(window);
      });
      deliverAll();
      EXPECT_FALSE(program.mainWindowLoaded());
      EXPECT_EQ(loadedWindows(), Names{});
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
    }
  }
}

// The button of the tool `name` on the window's tool bar.
QWidget* toolButton(Window& w, const std::string& name) {
  for (QToolBar* bar : w.widget()->findChildren<QToolBar*>()) {
    for (QAction* a : bar->actions()) {
      if (bar->isVisible() && a->text().remove('&').trimmed().toStdString() == name) return bar->widgetForAction(a);
    }
  }
  ADD_FAILURE() << "no tool \"" << name << "\" is showing";
  return nullptr;
}

// The tender's "Speichern" (as RTF): once the file is chosen, pending events
// run; a close among them (the list's Escape, the tender opened anew from
// the button bar, the main window's close box) ends the export there: no
// file, no half-closed window, and the program goes on as after that close.
TEST(BusyCloseFlow, ClosingWhileAListIsSavedAsRtf) {
  enum class Close { ListEscape, ListAgain, MainCloseBox };
  struct Case {
    const char* name;
    Close close;
    Names windowsAfter;
  } cases[] = {
      {"Escape in the list", Close::ListEscape, {"Framework"}},
      {"the list opened again", Close::ListAgain, {"Framework", "frmListenOL"}},
      {"the main window's close box", Close::MainCloseBox, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    planWall(main);
    main.chooseMenu("Listen", "Ausschreibung");
    Window tender = listWindow();
    const std::filesystem::path file = folder / "Ausschreibung.rtf";
    program.ui().queueFile(file.string());
    program.ui().queueAnswer(ui::Answer::No);  // the changed project is not saved
    queueClick(toolButton(tender, "Speichern"), QPoint(4, 4));
    switch (c.close) {
      case Close::ListEscape: queueKey(tender.widget(), Qt::Key_Escape); break;
      case Close::ListAgain: queueClick(main.barButton("Ausschreibung"), QPoint(4, 4)); break;
      case Close::MainCloseBox: queueCloseBox(main.widget()); break;
    }
    deliver();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(loadedWindows(), c.windowsAfter);
  }
}

// The main window's close box clicked while a list is built: the build
// stops there, and neither the list nor the main window comes back.
TEST(BusyCloseFlow, ClosingTheMainWindowWhileAListIsBuilt) {
  for (const char* list : {"Ausschreibung", "Kalkulation", "Materialliste", "Detailliste"}) {
    SCOPED_TRACE(list);
    ProgramFolder folder;
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    planWall(main);
    program.ui().queueAnswer(ui::Answer::No);  // the changed project is not saved
    queueMenuCommand(main, "Listen", list);
    queueCloseBox(main.widget());
    deliver();
    EXPECT_FALSE(program.mainWindowLoaded());
    EXPECT_EQ(loadedWindows(), Names{});
  }
}

}  // namespace
}  // namespace kav::flow
