// The program on the screen it is given (the test runs under several screen
// sizes, scales and locales; tests/flow/CMakeLists.txt lists them): every
// window the user opens lies inside the screen's available area, its
// controls apart and its texts whole (a window that cannot show all its
// controls at once scrolls them); every menu and tool of the main window is
// within reach; a planner works through the main path with the keyboard
// alone, seeing the control that has the focus; the main window made
// smaller keeps its controls apart and grows back as it was; a long field
// opens showing its start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/controls/flex_grid.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_canvas.h"
#include "platform/controls/bar.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"
#include "program/mainwindow/framework.h"
#include "platform/ui/qt/qt_host_ui.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"
#include "tests/flow/text_fit.h"
#include "tests/textdoc/external_tools.h"

namespace kav::flow {
namespace {

std::string rectText(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

program::Framework* framework() {
  for (forms::Form* f : forms::Form::loadedForms()) {
    if (auto* frame = dynamic_cast<program::Framework*>(f)) return frame;
  }
  return nullptr;
}

class ScreenFlow : public StartedProgramTest {
 protected:
  // A window lies inside the available area.
  void inside(QWidget* window, const std::string& what) {
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (area.contains(frame)) return;
    problems.push_back(what + ": the window (" + rectText(frame) + ") reaches past the screen's area (" +
                       rectText(area) + ")");
  }

  // What the user sees wrongly in a window: outside the screen, controls on
  // each other, texts cut.
  void measure(QWidget* window, const std::string& what) {
    inside(window, what);
    for (const std::string& overlap : controlsOverEachOther(window)) problems.push_back(what + ": " + overlap);
    for (const std::string& misfit : textsThatDoNotFit(window)) problems.push_back(what + ": " + misfit);
  }

  // Every button of a dialog shows whole on the screen as the window opens:
  // a window that scrolls keeps its action buttons in sight.
  void buttonsInSight(QWidget* window, const std::string& what);

  void report() {
    for (const std::string& p : problems) ADD_FAILURE() << p;
    problems.clear();
  }

  std::vector<std::string> problems;
};

TEST_F(ScreenFlow, EveryWindowOpensInsideTheScreenWithItsControlsApart) {
  measure(main->widget(), "main window");
  for (const char* node : {"Projektdaten", "Kundendaten", "Wandkonfiguration", "Ausstattung", "Einzelartikel",
                           "Kalkulationsgrundlagen", "Druckoptionen", "GAEB-Kopfdaten", "UGL-Kopfdaten",
                           "Sachbearbeiter"}) {
    inModal([&] { main->clickTreeNode(node); },
            [&](Window& w) {
              measure(w.widget(), node);
              buttonsInSight(w.widget(), node);
              w.press(Qt::Key_Escape);
            });
  }
  inModal([&] { main->clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& settings) {
            inModal([&] { settings.click("Preiseditor..."); },
                    [&](Window& editor) {
                      inside(editor.widget(), "price editor");
                      editor.click("Beenden");
                    });
            settings.click("Abbrechen");
          });
  main->clickTreeNode("Projekt");
  main->click("Standardwand");
  program::Framework* frame = framework();
  ASSERT_NE(frame, nullptr);
  main->click(frame->cmdButtonBar()[4]);
  Window list = listWindow();
  ASSERT_TRUE(list.widget());
  // The list window lies docked over the main window's lower part, as wide
  // as the main window.
  const QRect docked = list.widget()->frameGeometry();
  const QRect below = main->widget()->frameGeometry();
  inside(list.widget(), "wall-list window");
  if (docked.left() == below.left() && docked.width() == below.width() && !below.contains(docked)) {
    problems.push_back("wall-list window: not over the main window");
  }
  const QRect status(frame->sbStatus()->mapToGlobal(QPoint(0, 0)), frame->sbStatus()->size());
  if (docked.intersects(status)) {
    problems.push_back("wall-list window (" + rectText(docked) + "): covers the status bar (" + rectText(status) + ")");
  }
  list.press(Qt::Key_Escape);
  inModal([&] { main->clickTreeNode("Projektdaten"); },
          [&](Window& data) {
            inModal([&] { data.click("Projektvorschau"); },
                    [&](Window& preview) {
                      inside(preview.widget(), "project preview");
                      preview.press(Qt::Key_Escape);
                    });
            data.press(Qt::Key_Escape);
          });
  report();
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The part of `w` its window shows on the screen now, in w's coordinates:
// its rectangle clipped by every container up to the window (a scrolled
// view included) and by the screen's available area.
QRect seenPart(QWidget* w) {
  QRect seen = w->rect();
  QPoint offset(0, 0);
  for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
    offset += c->pos();
    seen &= c->parentWidget()->rect().translated(-offset);
  }
  const QRect area = w->screen()->availableGeometry();
  return seen & QRect(w->mapFromGlobal(area.topLeft()), area.size());
}

// What the user must see of the control that has the focus: a list or
// grid's current entry, the menu bar's open menu, else the whole control.
QRect focusPart(QWidget* w) {
  if (auto* bar = qobject_cast<QMenuBar*>(w); bar && bar->activeAction()) return bar->actionGeometry(bar->activeAction());
  if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->currentIndex().isValid()) {
    return view->visualRect(view->currentIndex()).translated(view->viewport()->pos()) & w->rect();
  }
  return w->rect();
}

void ScreenFlow::buttonsInSight(QWidget* window, const std::string& what) {
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(window) || !dynamic_cast<forms::CommandButton*>(b)) continue;
    if (seenPart(b) != b->rect()) {
      problems.push_back(what + ": the button \"" + b->text().toStdString() + "\" is not in sight");
    }
  }
}

std::string nameOf(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) return "\"" + b->text().toStdString() + "\"";
  if (!w->toolTip().isEmpty()) return "\"" + w->toolTip().toStdString() + "\"";
  return w->metaObject()->className();
}

// Every entry of the main window's menu bar shows on the screen, and every
// tool of its button bar shows there or comes into view when the Tab key
// gives it the focus.
TEST_F(ScreenFlow, EveryMenuAndToolOfTheMainWindowIsWithinReach) {
  program::Framework* frame = framework();
  ASSERT_NE(frame, nullptr);
  int menus = 0;
  for (QMenuBar* bar : main->widget()->findChildren<QMenuBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* title : bar->actions()) {
      ++menus;
      const QRect r = bar->actionGeometry(title);
      if (r.isEmpty() || !seenPart(bar).contains(r)) {
        problems.push_back("menu \"" + title->text().toStdString() + "\" does not show on the screen");
      }
    }
  }
  EXPECT_GE(menus, 5);
  std::vector<QWidget*> tools;
  for (int i = 1; i <= frame->cmdButtonBar().count(); ++i)
    if (auto* b = frame->cmdButtonBar()[i]; b && b->widget()->isVisible()) tools.push_back(b->widget());
  for (int i = 1; i <= frame->cmdButtonCheck().count(); ++i)
    if (auto* b = frame->cmdButtonCheck()[i]; b && b->widget()->isVisible()) tools.push_back(b->widget());
  ASSERT_GE(tools.size(), 17u);
  std::set<QWidget*> reached;
  for (QWidget* tool : tools)
    if (seenPart(tool) == tool->rect()) reached.insert(tool);
  for (int i = 0; i < 80 && reached.size() < tools.size(); ++i) {
    main->press(Qt::Key_Tab);
    QWidget* f = main->focused();
    if (f && std::count(tools.begin(), tools.end(), f) && seenPart(f) == f->rect()) reached.insert(f);
  }
  for (QWidget* tool : tools)
    if (!reached.count(tool)) problems.push_back("the tool " + nameOf(tool) + " never shows on the screen");
  report();
}

// The screen's own size in device pixels, as the test's registration gives
// it (KAV_SCREEN, "1024x768"); empty where it gives none.
QSize screenPixels() {
  const QStringList parts = qEnvironmentVariable("KAV_SCREEN").split('x');
  if (parts.size() != 2) return {};
  return QSize(parts[0].toInt(), parts[1].toInt());
}

// A window's frame in the screen's device pixels, rounded as the window
// system places it.
QRect devicePixels(QWidget* window) {
  const qreal ratio = window->devicePixelRatioF();
  const QRect frame = window->frameGeometry();
  return QRect(qRound(frame.x() * ratio), qRound(frame.y() * ratio), qRound(frame.width() * ratio),
               qRound(frame.height() * ratio));
}

// On a screen too small for it the main window fills the screen to its
// last pixel and no further; when the user scrolls its content (here by
// tabbing to the button in its bottom right corner), the menu bar, the
// tools and the status bar stay where they are, in sight.
TEST_F(ScreenFlow, TheMainWindowFillsASmallScreenAndKeepsItsBarsInSight) {
  program::Framework* frame = framework();
  ASSERT_NE(frame, nullptr);
  QWidget* w = main->widget();
  const QSize screen = screenPixels();
  if (!screen.isEmpty()) {
    const QRect placed = devicePixels(w);
    if (!QRect(QPoint(0, 0), screen).contains(placed)) {
      problems.push_back("the main window (" + rectText(placed) + " device pixels) reaches past the screen");
    }
    // Where the content scrolls, the window is as large as the screen lets it be.
    const int slack = static_cast<int>(std::ceil(w->devicePixelRatioF()));
    const QScrollBar* across = frame->canvasView()->horizontalScrollBar();
    const QScrollBar* down = frame->canvasView()->verticalScrollBar();
    if (across->maximum() > 0 && placed.right() + 1 < screen.width() - slack) {
      problems.push_back("the main window (" + rectText(placed) + ") leaves the screen's right part unused");
    }
    if (down->maximum() > 0 && placed.bottom() + 1 < screen.height() - slack) {
      problems.push_back("the main window (" + rectText(placed) + ") leaves the screen's lower part unused");
    }
  }
  QMenuBar* menus = frame->ActiveBar21()->menuBar();
  std::vector<QWidget*> fixed{menus, frame->sbStatus()};
  for (int i = 1; i <= frame->cmdButtonBar().count(); ++i)
    if (auto* b = frame->cmdButtonBar()[i]; b && b->widget()->isVisible()) fixed.push_back(b->widget());
  auto heights = [&] {
    std::vector<int> ys;
    for (QWidget* f : fixed) ys.push_back(f->mapToGlobal(QPoint(0, 0)).y());
    return ys;
  };
  const std::vector<int> before = heights();
  const QPoint menusAt = menus->mapToGlobal(QPoint(0, 0));
  for (int i = 0; i < 80 && !(main->focused() && nameOf(main->focused()) == "\"Weiter >\""); ++i) main->press(Qt::Key_Tab);
  ASSERT_TRUE(main->focused() && nameOf(main->focused()) == "\"Weiter >\"") << "Tab never reaches \"Weiter >\"";
  EXPECT_EQ(seenPart(main->focused()), main->focused()->rect()) << "\"Weiter >\" is out of sight";
  EXPECT_EQ(heights(), before) << "the bars scrolled up or down with the content";
  EXPECT_EQ(menus->mapToGlobal(QPoint(0, 0)), menusAt) << "the menu bar scrolled sideways";
  for (QAction* title : menus->actions()) {
    const QRect r = menus->actionGeometry(title);
    if (r.isEmpty() || !seenPart(menus).contains(r)) {
      problems.push_back("after scrolling, the menu \"" + title->text().toStdString() + "\" is out of sight");
    }
  }
  if (seenPart(frame->sbStatus()) != frame->sbStatus()->rect()) problems.push_back("the status bar is out of sight");
  report();
}

// The user's keys and what they must see: after each key the control that
// has the focus shows on the screen, and the windows that open lie inside
// it. No mouse event reaches the program meanwhile.
class KeyboardOnly : public QObject {
 public:
  explicit KeyboardOnly(std::vector<std::string>& problems) : problems_(problems) {
    qApp->installEventFilter(this);
  }
  ~KeyboardOnly() override { qApp->removeEventFilter(this); }
  int mouseEvents() const { return mouseEvents_; }

  void press(Window& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    w.press(key, modifiers);
    check();
  }
  void type(Window& w, const std::string& text) {
    w.type(text);
    check();
  }
  // Tab until `pick` accepts the control that has the focus.
  bool tabTo(Window& w, const std::function<bool(QWidget*)>& pick) {
    for (int i = 0; i < 80; ++i) {
      if (w.focused() && pick(w.focused())) return true;
      press(w, Qt::Key_Tab);
    }
    return false;
  }
  bool tabToButton(Window& w, const std::string& caption) {
    return tabTo(w, [&](QWidget* f) {
      auto* b = qobject_cast<QAbstractButton*>(f);
      return b && b->text().remove('&').toStdString() == caption;
    });
  }
  bool tabToTool(Window& w, const std::string& tip) {
    return tabTo(w, [&](QWidget* f) { return f->toolTip().toStdString() == tip; });
  }
  bool tabToField(Window& w, const std::string& label) {
    QWidget* field = w.fieldBeside(label);
    return field && tabTo(w, [&](QWidget* f) { return f == field || f->parentWidget() == field; });
  }
  // The focus and every window and menu the user has open.
  void check() {
    QWidget* f = QApplication::focusWidget();
    if (f && f->isVisible() && !seenPart(f).contains(focusPart(f))) {
      problems_.push_back("the focus is on " + nameOf(f) + " in \"" + f->window()->windowTitle().toStdString() +
                          "\", which does not show on the screen");
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible() || top->frameGeometry().isEmpty()) continue;
      const QRect area = top->screen()->availableGeometry();
      if (area.contains(top->frameGeometry())) continue;
      problems_.push_back("the window \"" + top->windowTitle().toStdString() + "\" (" +
                          rectText(top->frameGeometry()) + ") reaches past the screen's area");
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel: ++mouseEvents_; break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::vector<std::string>& problems_;
  int mouseEvents_ = 0;
};

std::vector<std::string> wallNames(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> names;
  for (const auto& row : rows) names.push_back(row.size() > 3 ? row[3] : "");
  return names;
}

// A planner's main path with the keyboard alone: a new project, three walls
// named as they are planned, the second deleted after the program's
// question, the tender printed to a PDF, the project saved, the program
// ended. The PDF holds the walls left; the saved project opened again
// after a restart shows them.
TEST_F(ScreenFlow, APlannerWorksThroughTheMainPathWithTheKeyboardAlone) {
  namespace fs = std::filesystem;
  const fs::path pdf = folder / "Ausschreibung.pdf";
  const fs::path saved = folder / "Tastatur.qdl";
  KeyboardOnly keys(problems);

  keys.press(*main, Qt::Key_D, Qt::AltModifier);
  if (QApplication::activePopupWidget()) {
    keys.check();
    keys.press(*main, Qt::Key_N);
  } else {
    ADD_FAILURE() << "Alt+D opened no menu";
  }
  ASSERT_EQ(main->gridRows(), (std::vector<std::vector<std::string>>{{}}));

  for (const char* name : {"Nordbad", "Mittelflur", "Suedkueche"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(keys.tabToButton(*main, "Neue Wand"));
    inModal([&] { keys.press(*main, Qt::Key_Space); },
            [&](Window& w) {
              keys.check();
              ASSERT_TRUE(keys.tabToField(w, "Bezeichnung der Wand:"));
              keys.press(w, Qt::Key_A, Qt::ControlModifier);
              keys.type(w, name);
              keys.press(w, Qt::Key_Return);
              EXPECT_FALSE(w.isOpen()) << "Enter did not accept the wall";
            });
  }
  ASSERT_EQ(wallNames(main->gridRows()), (std::vector<std::string>{"Nordbad", "Mittelflur", "Suedkueche"}));

  ASSERT_TRUE(keys.tabTo(*main, [](QWidget* f) {
    return f->parentWidget() && dynamic_cast<controls::FlexGrid*>(f->parentWidget());
  })) << "Tab never reaches the wall grid";
  keys.press(*main, Qt::Key_Home, Qt::ControlModifier);
  keys.press(*main, Qt::Key_Down);
  ASSERT_EQ(main->highlightedGridRows(), std::vector<int>{2});
  ASSERT_TRUE(keys.tabToButton(*main, "Wand löschen"));
  {
    // The program's question in the message box the user sees.
    ui::QtHostUi real;
    ui::ScopedHostUi scope(real);
    inModal([&] { keys.press(*main, Qt::Key_Space); },
            [&](Window& box) {
              keys.check();
              EXPECT_TRUE(qobject_cast<QMessageBox*>(box.widget())) << "no question was asked";
              ASSERT_TRUE(keys.tabTo(box, [](QWidget* f) {
                auto* b = qobject_cast<QMessageBox*>(f->window());
                return b && b->buttonRole(qobject_cast<QAbstractButton*>(f)) == QMessageBox::YesRole;
              }));
              keys.press(box, Qt::Key_Space);
            });
  }
  ASSERT_EQ(wallNames(main->gridRows()), (std::vector<std::string>{"Nordbad", "Suedkueche"}));

  ASSERT_TRUE(keys.tabToTool(*main, "Ausschreibung"));
  keys.press(*main, Qt::Key_Space);
  Window list = listWindow();
  ASSERT_TRUE(list.isOpen());
  keys.check();
  program->ui().queuePdfPrinter(pdf.string());
  keys.press(list, Qt::Key_P, Qt::ControlModifier);
  keys.press(list, Qt::Key_Escape);
  EXPECT_FALSE(list.isOpen()) << "Escape left the list window open";
  // The keys go to the main window again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return main->widget()->isActiveWindow(); }, kEventWaitMs))
      << "closing the list window left no window active";

  program->ui().queueFile(saved.string());
  keys.press(*main, Qt::Key_S, Qt::ControlModifier);
  keys.press(*main, Qt::Key_D, Qt::AltModifier);
  keys.press(*main, Qt::Key_B);
  EXPECT_FALSE(program->mainWindowLoaded()) << "the program did not end";
  EXPECT_EQ(keys.mouseEvents(), 0) << "the flow needed the mouse";
  report();

  ASSERT_TRUE(fs::exists(pdf)) << "the tender was not printed";
  if (!textdoc::test::findProgram("pdftotext").empty()) {
    std::string text;
    for (int p = 1, n = textdoc::test::pdfPageCount(pdf.string()); p <= n; ++p)
      text += textdoc::test::pdfPageText(pdf.string(), p);
    EXPECT_NE(text.find("Nordbad"), std::string::npos) << text;
    EXPECT_NE(text.find("Suedkueche"), std::string::npos) << text;
    EXPECT_EQ(text.find("Mittelflur"), std::string::npos) << "the deleted wall is in the tender";
  }
  main.reset();
  program.reset();
  program = std::make_unique<RunningProgram>(folder);
  ASSERT_EQ(program->start(), program::StartupResult::Running);
  main = std::make_unique<Window>(program->mainWindow());
  program->ui().queueFile(saved.string());
  main->press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(wallNames(main->gridRows()), (std::vector<std::string>{"Nordbad", "Suedkueche"}));
}

// A click on the wall grid, and the host's file dialogs over the main
// window after it ("Öffnen", "Speichern unter", each also cancelled), leave
// its content where the user left it: the tree shows where it showed. The
// grid reached with the Tab key shows its chosen row from its start.
TEST_F(ScreenFlow, TheMainWindowKeepsItsContentInPlaceAcrossTheFileDialogs) {
  namespace fs = std::filesystem;
  program::Framework* frame = framework();
  ASSERT_NE(frame, nullptr);
  controls::Tree* tree = frame->trvDialogSS();
  controls::FlexGrid* grid = frame->Grid();
  ASSERT_TRUE(tree && grid);
  const fs::path saved = folder / "Verschoben.qdl";
  for (const char* width : {"1000", "2000"}) {
    inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
      w.typeOver("Wandbreite (mm):", width);
      w.click("Übernehmen");
    });
  }
  ASSERT_EQ(seenPart(tree).width(), tree->width()) << "the tree does not show whole";
  struct Dialog {
    const char* name;
    std::function<void()> open;
    std::string typed;  // "" cancels it with Escape
  } const dialogs[] = {
      {"Speichern unter", [&] { main->chooseMenu("Datei", "Speichern unter..."); }, saved.string()},
      {"Speichern unter, cancelled", [&] { main->chooseMenu("Datei", "Speichern unter..."); }, ""},
      {"Öffnen, cancelled", [&] { main->press(Qt::Key_O, Qt::ControlModifier); }, ""},
      {"Öffnen", [&] { main->press(Qt::Key_O, Qt::ControlModifier); }, saved.string()},
      {"Öffnen by the menu, cancelled", [&] { main->chooseMenu("Datei", "Öffnen..."); }, ""},
  };
  ui::QtHostUi real;
  ui::ScopedHostUi scope(real);
  for (const Dialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    main->clickGridRow(1);
    ASSERT_EQ(main->focused(), grid->view()) << "the grid has not the focus";
    const QPoint treeAt = tree->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(seenPart(tree).width(), tree->width()) << "the click on the grid took the tree out of sight";
    inModal(dialog.open, [&](Window& w) {
      if (!dialog.typed.empty()) {
        w.type(dialog.typed);
        w.press(Qt::Key_Return);
      } else {
        w.press(Qt::Key_Escape);
      }
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->widget()->isActiveWindow(); }, kEventWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->mapToGlobal(QPoint(0, 0)), treeAt) << "the content moved";
    EXPECT_EQ(seenPart(tree).width(), tree->width()) << "the tree does not show whole";
  }
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(main->gridRows().size(), 2u);

  main->clickTreeNode("Projekt");
  for (int i = 0; i < 60 && main->focused() != grid->view(); ++i) main->press(Qt::Key_Tab);
  ASSERT_EQ(main->focused(), grid->view()) << "Tab never reaches the grid";
  const std::vector<int> chosen = main->highlightedGridRows();
  ASSERT_EQ(chosen.size(), 1u);
  for (const int column : {0, 1}) {
    const QRect cell = grid->view()->visualRect(grid->view()->model()->index(chosen[0] - 1, column));
    EXPECT_TRUE(seenPart(grid->view()->viewport()).contains(cell)) << "column " << column << " of the row is out of sight";
  }
}

// The first message box or file dialog after the start leaves the main
// window's content where the user left it, as every later one does: with
// the wall buttons in sight (which a small screen shows scrolled sideways),
// after a click on "Standardwand" (whose fill chooses no row) the menu's
// "Wand löschen", whose message is answered with Enter, and "Speichern
// unter" by the menu, cancelled; with the buttons reached by the Tab key,
// "Öffnen" by its key, cancelled. The command gives the wall grid the focus
// without scrolling it into view.
TEST(FirstDialogFlow, TheFirstDialogAfterTheStartKeepsTheMainWindowsContentInPlace) {
  const auto standardWall = [](Window& m) { withoutModal([&] { m.click("Standardwand"); }); };
  const auto tabToStandardWall = [](Window& m) {
    for (int i = 0; i < 80 && !(m.focused() && nameOf(m.focused()) == "\"Standardwand\""); ++i) m.press(Qt::Key_Tab);
    ASSERT_EQ(nameOf(m.focused()), "\"Standardwand\"") << "Tab never reaches the button";
  };
  const struct {
    const char* name;
    std::function<void(Window& main)> before, open;
    Qt::Key answer;
  } dialogs[] = {
      {"Wand löschen", standardWall, [](Window& m) { m.chooseMenu("Bearbeiten", "Wand löschen"); }, Qt::Key_Return},
      {"Speichern unter", standardWall, [](Window& m) { m.chooseMenu("Datei", "Speichern unter..."); },
       Qt::Key_Escape},
      {"Öffnen", tabToStandardWall, [](Window& m) { m.press(Qt::Key_O, Qt::ControlModifier); }, Qt::Key_Escape},
  };
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    FreshProgram fresh;
    Window& main = fresh.main;
    dialog.before(main);
    program::Framework* frame = framework();
    ASSERT_NE(frame, nullptr);
    const controls::Tree* tree = frame->trvDialogSS();
    const QPoint treeAt = tree->mapToGlobal(QPoint(0, 0));
    ui::QtHostUi real;
    ui::ScopedHostUi scope(real);
    inModal([&] { dialog.open(main); }, [&](Window& w) {
      EXPECT_EQ(tree->mapToGlobal(QPoint(0, 0)), treeAt) << "the content moved as the dialog opened";
      QTest::keyClick(w.widget(), dialog.answer);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.widget()->isActiveWindow(); }, kEventWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->mapToGlobal(QPoint(0, 0)), treeAt) << "the content moved";
  }
}

// Where the main window's content scrolls sideways (a small, scaled
// screen), the user moves it by its scroll bar (a click on the bar's
// track); then a menu opened and closed, by the mouse (a second click on
// its title) or by Alt and its key (closed with Escape), and the first
// window of "Extras" ("Kalkulationsgrundlagen") left by Escape, leave the
// content where he left it: the focus that comes back to the control that
// had it moves nothing.
TEST(ScrolledContentFlow, AMenuOrAWindowLeavesTheContentWhereTheUserScrolledIt) {
  const auto closeMenuByItsTitle = [](Window& m, const std::string& title) {
    QMenu* popup = m.openMenu(title);
    if (!popup) return;
    // The open menu has the mouse: the second click on the title reaches it.
    QMenuBar* bar = framework()->ActiveBar21()->menuBar();
    for (QAction* a : bar->actions()) {
      if (a->menu() != popup) continue;
      const QPoint onTitle = popup->mapFromGlobal(bar->mapToGlobal(bar->actionGeometry(a).center()));
      QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, onTitle);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, kEventWaitMs)) << "the menu stayed open";
  };
  const auto closeMenuByKeys = [](Window& m, Qt::Key key) {
    m.press(key, Qt::AltModifier);
    QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(popup, nullptr) << "no menu opened";
    m.press(Qt::Key_Escape);
    if (popup) EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, kEventWaitMs));
  };
  const auto leaveByEscape = [](const std::function<void()>& open) {
    inModal(open, [](Window& w) { w.press(Qt::Key_Escape); });
  };
  const struct {
    const char* name;
    std::function<void(Window& main)> act;
  } ways[] = {
      {"Extras by the mouse", [&](Window& m) { closeMenuByItsTitle(m, "Extras"); }},
      {"Bearbeiten by the mouse", [&](Window& m) { closeMenuByItsTitle(m, "Bearbeiten"); }},
      {"Extras by Alt+E", [&](Window& m) { closeMenuByKeys(m, Qt::Key_E); }},
      {"Bearbeiten by Alt+B", [&](Window& m) { closeMenuByKeys(m, Qt::Key_B); }},
      {"Kalkulationsgrundlagen by the menu, Escape",
       [&](Window& m) { leaveByEscape([&] { m.chooseMenu("Extras", "Kalkulationsgrundlagen"); }); }},
      {"Kalkulationsgrundlagen by Alt+E, K, Escape", [&](Window& m) {
         leaveByEscape([&] {
           m.press(Qt::Key_E, Qt::AltModifier);
           m.press(Qt::Key_K);
         });
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    FreshProgram fresh;
    Window& main = fresh.main;
    program::Framework* frame = framework();
    ASSERT_NE(frame, nullptr);
    QScrollBar* across = frame->canvasView()->horizontalScrollBar();
    if (!across->isVisible() || across->maximum() == 0) GTEST_SKIP() << "the content does not scroll sideways here";
    // A click on the track right of the handle: a page to the right.
    main.click(across, QPoint(across->width() - across->height() - 4, across->height() / 2));
    const int scrolled = across->value();
    ASSERT_GT(scrolled, 0) << "the scroll bar did not move";
    way.act(main);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.widget()->isActiveWindow(); }, kEventWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(across->value(), scrolled) << "the content moved";
  }
}


// A modal window that scrolls (a small, scaled screen) and marks a field
// to take the focus gives it the focus again when it comes to the front
// after a window over it closed, where the user sees that field; the
// content stays where the user scrolled it. The project data mark
// "Bauvorhaben"; their "Als Vorgabe speichern" here reloads their
// definition, which holds the mark (the demo's keeps the dialog as built).
// The user clicks into a field he sees (the content scrolled down a page by
// a click on the scroll bar's track, or as it opened), opens the price
// overview from the window's menu and leaves it with Escape: the content
// has not moved. The marked field in sight has the focus; scrolled out of
// sight, it would take what the user types unseen: the focus stays in the
// field the user clicked, and what he types goes there.
TEST(ScrolledContentFlow, AWindowComingBackLeavesItsContentWhereTheUserScrolledIt) {
  for (const bool scrolledDown : {true, false}) {
    SCOPED_TRACE(scrolledDown ? "scrolled down" : "as it opened");
    ProgramFolder folder;
    execute(folder / "OL/OL.mdb", "UPDATE MenuBar SET Befehls_Zusatz = 'RETDB 90' WHERE ID = 304");
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    inModal([&] { main.clickTreeNode("Projektdaten"); },
            [](Window& w) { w.chooseMenu("Dialog", "Als Vorgabe speichern"); });
    inModal([&] { main.clickTreeNode("Projektdaten"); }, [&](Window& w) {
      forms::ScrollCanvas* area = nullptr;
      for (QScrollArea* a : w.widget()->findChildren<QScrollArea*>())
        if (auto* c = dynamic_cast<forms::ScrollCanvas*>(a); c && c->isVisible()) area = c;
      QScrollBar* down = area ? area->verticalScrollBar() : nullptr;
      if (!down || !down->isVisible() || down->maximum() == 0) {
        w.click("Abbrechen");
        GTEST_SKIP() << "the window does not scroll here";
      }
      QWidget* marked = w.fieldBeside("Bauvorhaben:");
      const std::string markedText = Window::text(marked);
      // The window gives the marked field the focus once it is active.
      EXPECT_TRUE(QTest::qWaitFor([&] { return w.focused() == marked; }, kEventWaitMs)) << "the window marks no field";
      if (scrolledDown) {
        // A click on the track below the handle: a page down.
        w.click(down, QPoint(down->width() / 2, down->height() - down->width() - 4));
        ASSERT_GT(down->value(), 0) << "the scroll bar did not move";
      }
      const QRect shown(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
      const auto inSight = [&](QWidget* f) { return shown.contains(QRect(f->mapToGlobal(QPoint(0, 0)), f->size())); };
      // A field the user sees whole now, other than the marked one.
      QWidget* seen = nullptr;
      for (QWidget* f : w.fields()) {
        if (!seen && f != marked && qobject_cast<QLineEdit*>(f) && inSight(f)) seen = f;
      }
      ASSERT_NE(seen, nullptr) << "no text field in sight";
      const bool markedInSight = inSight(marked);
      // Scrolled a page down on this screen, the marked field is out of sight.
      if (scrolledDown) {
        EXPECT_FALSE(markedInSight) << "the marked field is still in sight";
      }
      w.click(seen);
      const int across = area->horizontalScrollBar()->value(), scrolled = down->value();
      const QPoint seenAt = seen->mapToGlobal(QPoint(0, 0));
      inModal([&] { w.chooseMenu("Dialog", "Preisübersicht"); }, [](Window& prices) { prices.press(Qt::Key_Escape); });
      EXPECT_TRUE(QTest::qWaitFor([&] { return w.widget()->isActiveWindow(); }, kEventWaitMs));
      QCoreApplication::processEvents();
      EXPECT_EQ(w.focused(), markedInSight ? marked : seen)
          << (markedInSight ? "the marked field did not take the focus" : "the focus went out of sight");
      EXPECT_EQ(down->value(), scrolled) << "the content moved up or down";
      EXPECT_EQ(area->horizontalScrollBar()->value(), across) << "the content moved sideways";
      EXPECT_EQ(seen->mapToGlobal(QPoint(0, 0)), seenAt) << "the field the user sees moved";
      if (!markedInSight) {
        w.type("QQ");
        EXPECT_EQ(Window::text(marked), markedText) << "the marked field out of sight took what the user typed";
      }
      w.click("Abbrechen");
    });
  }
}

// Made smaller (as a window manager does on a smaller screen) and larger
// again, the main window keeps the wall buttons below the grid and its
// frame buttons beside the info line, and comes back as it was.
TEST_F(ScreenFlow, TheMainWindowResizedKeepsItsControlsApart) {
  main->clickTreeNode("Projekt");
  main->click("Standardwand");
  QWidget* w = main->widget();
  const QSize designed = w->size();
  auto placesOf = [&] {
    std::vector<QRect> places;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (c->isVisible()) places.push_back(c->geometry());
    }
    return places;
  };
  const std::vector<QRect> before = placesOf();
  const QScreen* screen = w->screen();
  for (QSize size : {QSize(1100, 700), QSize(designed.width() * 9 / 10, designed.height() * 9 / 10),
                     QSize(designed.width() + 200, designed.height() + 150),
                     screen->availableGeometry().size()}) {
    w->resize(size.expandedTo(w->minimumSize()));
    QCoreApplication::processEvents();
    const std::string what = "main window at " + std::to_string(w->width()) + "x" + std::to_string(w->height());
    for (const std::string& overlap : controlsOverEachOther(w)) problems.push_back(what + ": " + overlap);
    for (const std::string& misfit : textsThatDoNotFit(w)) problems.push_back(what + ": " + misfit);
  }
  w->resize(designed);
  QCoreApplication::processEvents();
  EXPECT_EQ(placesOf(), before) << "the window did not come back as it was";
  report();
}

// A long entry opens showing its start, not its end.
TEST_F(ScreenFlow, ALongFieldOpensShowingItsStart) {
  const std::string longText = "Sanierung der Sporthalle Ost in den Sommerferien 2027 (Bauherr informiert)";
  inModal([&] { main->clickTreeNode("Projektdaten"); },
          [&](Window& w) {
            w.typeOver("Bemerkung:", longText);
            w.click("Übernehmen");
          });
  inModal([&] { main->clickTreeNode("Projektdaten"); },
          [&](Window& w) {
            auto* field = qobject_cast<QLineEdit*>(w.fieldBeside("Bemerkung:"));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text().toStdString(), longText);
            EXPECT_EQ(field->cursorPosition(), 0) << "the field shows the end of its text";
            w.click("Abbrechen");
          });
}

// The wall sketch is drawn at the screen's resolution: on a scaled screen
// its lines and caption are as sharp as the window's own texts.
TEST_F(ScreenFlow, TheWallSketchIsDrawnAtTheScreensResolution) {
  inModal([&] { main->click("Neue Wand"); },
          [&](Window& w) {
            forms::PictureBox* sketch = nullptr;
            for (QWidget* c : w.widget()->findChildren<QWidget*>()) {
              auto* box = dynamic_cast<forms::PictureBox*>(c);
              if (box && box->isVisible() && box->tag() == "232") sketch = box;
            }
            ASSERT_NE(sketch, nullptr);
            const QImage& drawn = sketch->canvas();
            EXPECT_EQ(drawn.devicePixelRatio(), sketch->devicePixelRatioF());
            EXPECT_EQ(drawn.size(), (QSizeF(sketch->size()) * sketch->devicePixelRatioF()).toSize());
            w.click("Abbrechen");
          });
}

}  // namespace
}  // namespace kav::flow
