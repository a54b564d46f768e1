// Working with the keyboard only: the arrow keys move through the tree and
// open each node's dialog as a click does; Tab goes through a dialog in the
// order of its elements' TabIndex; Enter presses the default button and
// Escape the cancel button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <map>
#include <set>

#include "platform/ui/qt/qt_host_ui.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

std::string tableCaption(const ProgramFolder& folder, int element) {
  return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = " + std::to_string(element));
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
      for (int i = 0; i < 12 && w.focusedControl() != rate; ++i) w.press(Qt::Key_Tab);
      ASSERT_EQ(w.focusedControl(), rate);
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
                w.fieldBeside("Preisdatenbank:"),
                w.fieldBeside("Stundensatz (EUR):"), w.fieldBeside("Mehrwertsteuer (%):"), w.fieldBeside("Rabatt (%):"),
                w.find("Preisübersicht..."),      w.find("Preiseditor..."),
                w.find("Übernehmen"),             w.find("Abbrechen")};
            for (int i = 0; i < 12 && w.focusedControl() != order[0]; ++i) w.press(Qt::Key_Tab);
            std::vector<QWidget*> visited{w.focusedControl()};
            for (size_t i = 1; i <= order.size(); ++i) {
              w.press(Qt::Key_Tab);
              visited.push_back(w.focusedControl());
            }
            order.push_back(order[0]);  // and round again
            EXPECT_EQ(visited, order);
            w.press(Qt::Key_Escape);
          });
}

// In each dialog of the project's data the Tab key reaches every field the
// user can type into, the first one too.
TEST(KeyboardFlow, TabReachesEveryFieldOfTheProjectDialogs) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  for (const char* node : {"Projektdaten", "Kundendaten", "GAEB-Kopfdaten", "UGL-Kopfdaten", "Sachbearbeiter"}) {
    SCOPED_TRACE(node);
    inModal([&] { main.clickTreeNode(node); }, [&](Window& w) {
      std::set<QWidget*> typable;
      for (QWidget* field : w.fields()) {
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (field->isEnabled() && !(edit && edit->isReadOnly())) typable.insert(field);
      }
      ASSERT_FALSE(typable.empty());
      std::set<QWidget*> reached;
      for (size_t i = 0; i < 3 * typable.size() + 8; ++i) {
        if (typable.count(w.focusedControl())) reached.insert(w.focusedControl());
        w.press(Qt::Key_Tab);
      }
      for (QWidget* field : typable)
        EXPECT_TRUE(reached.count(field)) << "Tab never reaches the field showing \"" << Window::text(field) << "\"";
      w.press(Qt::Key_Escape);
    });
  }
}

// Waits until the window that just opened is the active one and has given
// the focus to one of its controls.
bool comesUpFocused(Window& w) {
  return QTest::qWaitFor([&] { return w.widget()->isActiveWindow() && w.focused(); }, kEventWaitMs);
}

// A window comes up with the focus on its first field, and neither that
// focus nor the Tab key rests on a field that only shows a value (the
// current price database, the planning date): what the user types there
// would go nowhere. The wall type list, at the top, comes before the wall's
// sizes.
TEST(KeyboardFlow, TheFocusStartsOnTheFirstFieldAndPassesOverShownValues) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  auto neverOn = [](Window& w, QWidget* shown) {
    ASSERT_NE(shown, nullptr);
    for (int i = 0; i < 30; ++i) {
      EXPECT_NE(w.focusedControl(), shown) << "the focus rests on \"" << Window::text(shown) << "\"";
      w.press(Qt::Key_Tab);
    }
  };
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& w) {
    ASSERT_TRUE(comesUpFocused(w));
    QWidget* list = w.fieldBeside("Preisdatenbank:");
    EXPECT_EQ(w.focusedControl(), list);
    // It shows that it has the focus: it looks otherwise once the focus has left.
    const QImage focused = list->grab().toImage();
    w.press(Qt::Key_Tab);
    EXPECT_NE(list->grab().toImage(), focused) << "the list does not show the focus it has";
    neverOn(w, w.fieldBeside("aktuelle Datenbank:"));
    w.press(Qt::Key_Escape);
  });
  inModal([&] { main.click("Neue Wand"); }, [&](Window& w) {
    ASSERT_TRUE(comesUpFocused(w));
    EXPECT_EQ(Window::text(w.focusedControl()), "W01  WC-Vorwand") << "the wall type list is not the first field";
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.focusedControl(), w.fieldBeside("Wandbreite (mm):"));
    neverOn(w, w.fieldBeside("Geplant am:"));
    w.press(Qt::Key_Escape);
  });
}

// The planking is chosen with the keyboard as in a dialog: Tab enters the
// option group at the chosen option, the arrow keys move the choice and Tab
// leaves the group for the next control.
TEST(KeyboardFlow, TheArrowKeysChooseThePlanking) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  inModal([&] { main.click("Neue Wand"); }, [&](Window& w) {
    for (int i = 0; i < 30 && !qobject_cast<QRadioButton*>(w.focusedControl()); ++i) w.press(Qt::Key_Tab);
    EXPECT_EQ(w.focusedControl(), w.find("Gipsfaserplatte 18 mm"));
    w.press(Qt::Key_Down);
    auto* board25 = qobject_cast<QRadioButton*>(w.find("Gipskarton 2 x 12,5 mm (25 mm)"));
    ASSERT_NE(board25, nullptr);
    EXPECT_TRUE(board25->isChecked());
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.focusedControl(), w.find("Feuchtraum-Ausführung"));
    w.click("Übernehmen");
  });
  ASSERT_EQ(main.gridRows().size(), 1u);
  EXPECT_EQ(main.gridRows()[0].back(), "25 mm");
}

TEST(KeyboardFlow, TabReachesTheTreeAndTheTreeShowsItsCurrentNode) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  EXPECT_EQ(main.currentTreeNode(), "Projekt");
  EXPECT_TRUE(main.treeNodeSelected("Projekt"));
  QWidget* start = main.focusedControl();
  ASSERT_NE(start, nullptr) << "nothing has the focus at start";
  bool left = false, back = false;
  for (int i = 0; i < 60 && !back; ++i) {
    main.press(Qt::Key_Tab);
    if (main.focusedControl() != start) left = true;
    else if (left) back = true;
  }
  EXPECT_TRUE(back) << "Tab did not come round to the tree";
}

// A letter marked with "&" opens or runs its entry at once only when no
// other entry of the same menu has it (Alt+D, S must save, not cycle).
void expectOwnAccessKeys(const QList<QAction*>& actions, const std::string& where) {
  std::map<QChar, QString> seen;
  for (QAction* action : actions) {
    const QString text = action->text();
    const qsizetype mark = text.indexOf(QRegularExpression("&[^&]"));
    if (mark < 0) continue;
    const QChar key = text.at(mark + 1).toLower();
    auto [it, fresh] = seen.emplace(key, text);
    EXPECT_TRUE(fresh) << where << ": \"" << text.toStdString() << "\" and \"" << it->second.toStdString()
                       << "\" share the access key " << QString(key).toStdString();
  }
}

// The menus of every menu bar of the window; how many menus were seen.
int expectOwnAccessKeysInMenus(Window& w, const std::string& window) {
  int menus = 0;
  for (QMenuBar* bar : w.widget()->findChildren<QMenuBar*>()) {
    if (!bar->isVisible()) continue;
    expectOwnAccessKeys(bar->actions(), window + " menu bar");
    for (QAction* title : bar->actions()) {
      if (QMenu* menu = title->menu()) {
        expectOwnAccessKeys(menu->actions(), window + " " + title->text().toStdString());
        ++menus;
      }
    }
  }
  return menus;
}

TEST(KeyboardFlow, TheEntriesOfEachMenuHaveTheirOwnAccessKeys) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  EXPECT_GE(expectOwnAccessKeysInMenus(main, "main window"), 4);
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
    EXPECT_GE(expectOwnAccessKeysInMenus(settings, "first level"), 1);
    inModal([&] { settings.click("Preisübersicht..."); }, [&](Window& prices) {
      EXPECT_GE(expectOwnAccessKeysInMenus(prices, "second level"), 1);
      prices.press(Qt::Key_Escape);
    });
    settings.press(Qt::Key_Escape);
  });
}

// After a project is opened through the file dialog, where the user types
// its name, the keys reach the tree again: Down opens the next node's
// dialog, as at start.
TEST(KeyboardFlow, AfterTheOpenDialogTheArrowKeysMoveThroughTheTree) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  const std::string file = (folder / "Projekt.qdl").string();
  program.ui().queueFile(file);
  main.chooseMenu("Datei", "Speichern");
  {
    ui::QtHostUi real;
    ui::ScopedHostUi scope(real);
    // The user types the file's name into the dialog once it is up.
    bool typed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget* focused = QApplication::focusWidget();
      if (typed || !focused || !qobject_cast<QFileDialog*>(focused->window())) return;
      typed = true;
      QTest::keyClicks(focused, QString::fromStdString(file));
      QTest::keyClick(focused, Qt::Key_Return);
    });
    watch.start(50);
    main.chooseMenu("Datei", "Öffnen...");
    EXPECT_TRUE(typed) << "no file dialog came up";
  }
  EXPECT_EQ(main.currentTreeNode(), "Projekt");
  inModal([&] { main.press(Qt::Key_Down); }, [&](Window& w) {
    EXPECT_EQ(w.caption(), "Projektdaten");
    w.press(Qt::Key_Escape);
  });
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// A key that reaches the tree of a main window the user no longer sees (the
// window system passes keys on to the window that had the focus) moves the
// tree but chooses no node's dialog: a modal window would run its loop with
// nothing on screen.
TEST(KeyboardFlow, KeysReachingTheTreeOfTheHiddenMainWindowOpenNoModalWindow) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  auto* tree = main.widget()->findChild<QTreeWidget*>();
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(main.currentTreeNode(), "Projekt");
  main.widget()->hide();
  struct Case {
    Qt::Key key;
    const char* reaches;  // a node whose dialog is modal
  } const cases[] = {{Qt::Key_K, "Kundendaten"}, {Qt::Key_Up, "Projektdaten"}, {Qt::Key_End, "Raumplanung"}};
  for (const Case& c : cases) {
    withoutModal([&] {
      QTest::keyClick(tree, c.key);
      QCoreApplication::processEvents();
    });
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0).toStdString(), c.reaches);
  }
  // The space key on the button bar's "Neue Wand", whose dialog is modal.
  QAbstractButton* newWall = nullptr;
  for (auto* b : main.widget()->findChildren<QAbstractButton*>()) {
    if (b->text() == "Neue Wand") newWall = b;
  }
  ASSERT_NE(newWall, nullptr);
  withoutModal([&] {
    QTest::keyClick(newWall, Qt::Key_Space);
    QCoreApplication::processEvents();
  });
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// Ctrl+A in every text field selects all it holds, so that what is typed
// next replaces it: in the price editor, in the wall configuration (a
// number field and a name) and in the price settings. The key comes as the
// X11 keyboard delivers it, with the control character 1 as its text.
TEST(KeyboardFlow, CtrlASelectsTheWholeEntryOfEveryTextField) {
  // `act` in the window of a new wall, left by "Abbrechen".
  const auto inNewWall = [](Window& main, const std::function<void(Window&)>& act) {
    inModal([&] { main.click("Neue Wand"); }, [&](Window& w) {
      act(w);
      w.click("Abbrechen");
    });
  };
  struct Field {
    const char* name;
    std::function<void(Window& main, const std::function<void(Window&)>& act)> open;
    const char* label;
    const char* before;  // typed after the entry the field shows
    const char* typed;
  } const fields[] = {
      {"price editor",
       [](Window& main, const std::function<void(Window&)>& act) {
         inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
           inModal([&] { settings.click("Preiseditor..."); }, [&](Window& editor) {
             editor.clickGridRow(3);
             act(editor);
             editor.click("Beenden");
           });
           settings.click("Abbrechen");
         });
       },
       "neuer Einzelpreis ohne MwSt. und Rabatt:", "265", "1250"},
      {"wall width",
       inNewWall,
       "Wandbreite (mm):", "", "1500"},
      {"wall name",
       inNewWall,
       "Bezeichnung der Wand:", "x", "Bad"},
      {"hourly rate",
       [](Window& main, const std::function<void(Window&)>& act) {
         inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& w) {
           act(w);
           w.click("Abbrechen");
         });
       },
       "Stundensatz (EUR):", "", "60"},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    ProgramFolder folder;
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    std::string shown;
    f.open(main, [&](Window& w) {
      QWidget* field = w.fieldBeside(f.label);
      w.click(field);
      w.press(Qt::Key_End);
      w.type(f.before);
      QTest::sendKeyEvent(QTest::Click, w.focused(), Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
      QCoreApplication::processEvents();
      w.type(f.typed);
      shown = Window::text(field);
    });
    EXPECT_EQ(shown, f.typed);
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kav::flow
