// The grids as the user drives them: whatever gesture chose the rows (a
// click, the arrow keys, Shift with a click or an arrow, a drag, Strg with
// a click, which chooses the row clicked alone), the rows the grid shows
// highlighted are the ones the buttons then act on, at the main panel and
// in the modal windows. The wall grid, the frame's buttons
// and the list windows are reached and closed with the keyboard alone. The
// price editor reads a typed price as it lets it be typed and shows it,
// under the German and the C locale. The row numbers of a long project
// show whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>

#include "platform/base/regional.h"
#include "platform/controls/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"
#include "tests/flow/text_fit.h"

namespace kav::flow {
namespace {

const char* const kPriceDb = "OL/Preise/Preisliste2026.mdb";

controls::FlexGrid* shownGrid(Window& w) {
  for (QWidget* c : w.widget()->findChildren<QWidget*>())
    if (auto* g = dynamic_cast<controls::FlexGrid*>(c); g && g->isVisible()) return g;
  ADD_FAILURE() << "no grid is showing";
  return nullptr;
}

// The middle of data row `row` (from 1) in the grid's view.
QPoint rowPoint(controls::FlexGrid* grid, int row) {
  QTableView* view = grid->view();
  return view->visualRect(view->model()->index(row - 1, 1)).center();
}

// A click on data row `row` with the keys `modifiers` held.
void clickGridRowWith(Window& w, int row, Qt::KeyboardModifiers modifiers) {
  controls::FlexGrid* grid = shownGrid(w);
  if (!grid) return;
  QWidget* viewport = grid->view()->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, modifiers, rowPoint(grid, row));
  QCoreApplication::processEvents();
  QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, rowPoint(grid, row));
  QCoreApplication::processEvents();
}
void shiftClickGridRow(Window& w, int row) { clickGridRowWith(w, row, Qt::ShiftModifier); }
void ctrlClickGridRow(Window& w, int row) { clickGridRowWith(w, row, Qt::ControlModifier); }

// The left button pressed on row `from`, moved over the rows down to `to`
// and let go there.
void dragGridRows(Window& w, int from, int to) {
  controls::FlexGrid* grid = shownGrid(w);
  if (!grid) return;
  QWidget* viewport = grid->view()->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, rowPoint(grid, from));
  QCoreApplication::processEvents();
  for (int row = from + 1; row <= to; ++row) {
    const QPoint at = rowPoint(grid, row);
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QCoreApplication::processEvents();
  }
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rowPoint(grid, to));
  QCoreApplication::processEvents();
}

// A way of choosing rows in a grid, and the rows it leaves highlighted.
struct Gesture {
  const char* name;
  std::function<void(Window&)> choose;
  std::vector<int> chosen;
};

Gesture clickThen(const char* name, int row, std::vector<Qt::Key> keys, std::vector<int> chosen,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {name,
          [=](Window& w) {
            w.clickGridRow(row);
            for (Qt::Key key : keys) w.press(key, modifiers);
          },
          std::move(chosen)};
}

// Rows `rows` (from 1) of `grid` left out, as the grid shows them (one
// empty row when none is left).
Rows without(Rows grid, std::vector<int> rows) {
  std::sort(rows.rbegin(), rows.rend());
  for (int r : rows) grid.erase(grid.begin() + (r - 1));
  if (grid.empty()) grid.push_back({});
  return grid;
}

// Column 1 of each row: the wall number of the project grid, the article
// number of the single articles (column 0 numbers the rows anew).
std::vector<std::string> wallNumbers(const Rows& rows) {
  std::vector<std::string> numbers;
  for (const auto& row : rows) numbers.push_back(row.size() > 1 ? row[1] : "");
  return numbers;
}

class GridKeyFlow : public StartedProgramTest {
 protected:
  void standardWallsUpTo(size_t count) {
    while (main->gridRows().size() < count || main->gridRows() == Rows{{}})
      withoutModal([&] { main->click("Standardwand"); });
  }
  // Tab until the control `pick` accepts has the focus; false when a round
  // of the window's tab order did not reach one.
  bool tabTo(Window& w, const std::function<bool(QWidget*)>& pick, int most = 60) {
    for (int i = 0; i < most; ++i) {
      if (w.focused() && pick(w.focused())) return true;
      w.press(Qt::Key_Tab);
    }
    return w.focused() && pick(w.focused());
  }
  bool tabToButton(Window& w, const std::string& caption) {
    return tabTo(w, [&](QWidget* f) {
      auto* b = qobject_cast<QAbstractButton*>(f);
      return b && b->text().remove('&').toStdString() == caption;
    });
  }
  bool tabToGrid(Window& w) {
    return tabTo(w, [](QWidget* f) { return f->parentWidget() && dynamic_cast<controls::FlexGrid*>(f->parentWidget()); });
  }
};

// The project grid with three walls: each gesture chooses rows, and
// "Wand löschen" deletes exactly the walls the grid showed highlighted.
TEST_F(GridKeyFlow, WandLoeschenDeletesTheWallsTheGridShowsHighlighted) {
  const Gesture gestures[] = {
      clickThen("click", 2, {}, {2}),
      clickThen("click, Down", 1, {Qt::Key_Down}, {2}),
      clickThen("click, Down, Down", 1, {Qt::Key_Down, Qt::Key_Down}, {3}),
      clickThen("click, Up", 3, {Qt::Key_Up}, {2}),
      {"Shift+click", [](Window& w) { w.clickGridRow(1); shiftClickGridRow(w, 2); }, {1, 2}},
      clickThen("click, Shift+Down", 2, {Qt::Key_Down}, {2, 3}, Qt::ShiftModifier),
      {"Shift+Down, then Up", [](Window& w) {
         w.clickGridRow(1);
         w.press(Qt::Key_Down, Qt::ShiftModifier);
         w.press(Qt::Key_Up);
       }, {1}},
      {"range, then a click", [](Window& w) { w.clickGridRow(1); shiftClickGridRow(w, 3); w.clickGridRow(2); }, {2}},
      // The grid holds one range: Strg+click chooses the row clicked alone.
      {"Strg+click", [](Window& w) { w.clickGridRow(1); ctrlClickGridRow(w, 3); }, {3}},
      {"range, then Strg+click", [](Window& w) { w.clickGridRow(1); shiftClickGridRow(w, 3); ctrlClickGridRow(w, 2); },
       {2}},
      {"Strg+Umschalt+click", [](Window& w) {
         w.clickGridRow(1);
         clickGridRowWith(w, 2, Qt::ShiftModifier | Qt::ControlModifier);
       }, {1, 2}},
      {"drag", [](Window& w) { dragGridRows(w, 1, 3); }, {1, 2, 3}},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.name);
    standardWallsUpTo(3);
    const Rows before = main->gridRows();
    ASSERT_EQ(before.size(), 3u);
    g.choose(*main);
    EXPECT_EQ(main->highlightedGridRows(), g.chosen);
    program->ui().queueAnswer(ui::Answer::Yes);
    main->click("Wand löschen");
    EXPECT_EQ(wallNumbers(main->gridRows()), wallNumbers(without(before, g.chosen)));
  }
}

// Without a mouse event: three standard walls, wall 2 chosen in the grid
// with the arrow keys and deleted with "Wand löschen", wall 3 opened with
// Enter and given a new width.
TEST_F(GridKeyFlow, AWallIsChosenDeletedAndEditedWithTheKeyboardAlone) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(tabToButton(*main, "Standardwand"));
    withoutModal([&] { main->press(Qt::Key_Space); });
  }
  ASSERT_EQ(wallNumbers(main->gridRows()), (std::vector<std::string>{"1", "2", "3"}));
  ASSERT_TRUE(tabToGrid(*main)) << "Tab never reaches the wall grid";
  main->press(Qt::Key_Home, Qt::ControlModifier);
  main->press(Qt::Key_Down);
  EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{2});
  ASSERT_TRUE(tabToButton(*main, "Wand löschen"));
  program->ui().queueAnswer(ui::Answer::Yes);
  main->press(Qt::Key_Space);
  EXPECT_EQ(wallNumbers(main->gridRows()), (std::vector<std::string>{"1", "3"}));

  ASSERT_TRUE(tabToGrid(*main));
  main->press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{2});
  inModal([&] { main->press(Qt::Key_Return); }, [&](Window& w) {
    EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), "Wand 3");
    QWidget* width = w.fieldBeside("Wandbreite (mm):");
    ASSERT_TRUE(tabTo(w, [&](QWidget* f) { return f == width; }));
    w.press(Qt::Key_A, Qt::ControlModifier);
    w.type("1750");
    w.press(Qt::Key_Return);
    EXPECT_FALSE(w.isOpen()) << "Enter did not accept the wall";
  });
  const Rows rows = main->gridRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][1], "3");
  EXPECT_EQ(rows[1][5], "1750");
  EXPECT_EQ(program->messages(), std::vector<std::string>{"Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"});
}

// The Delete key on the wall grid with three standard walls: walls 1 and 2
// chosen with Shift+Down are deleted after the usual question, and the saved
// project opened again holds the one wall left. The menu command "Wand
// löschen" has Entf as its shortcut, which the window takes before the grid;
// without it the grid handles the key itself, and then one chosen row is
// only clicked: no question, nothing deleted.
// The grid's number column shows every row's number whole, also from
// wall 100 on; a project of fewer walls keeps the column's width.
TEST_F(GridKeyFlow, EveryRowNumberShowsWholeAlsoPastWall99) {
  controls::FlexGrid* grid = shownGrid(*main);
  ASSERT_NE(grid, nullptr);
  const int twoDigits = grid->colWidth(0);
  for (int wall = 1; wall <= 101; ++wall) {
    withoutModal([&] { main->click("Standardwand"); });
    if (wall == 99) {
      EXPECT_EQ(grid->colWidth(0), twoDigits);
    }
  }
  const std::vector<std::vector<std::string>> rows = main->gridRows();
  ASSERT_EQ(rows.size(), 101u);
  EXPECT_EQ(rows[99][0], "100");
  EXPECT_EQ(rows[100][0], "101");
  const std::regex numberCell(R"( cell \d+,0 ")");
  for (const std::string& misfit : textsThatDoNotFit(main->widget()))
    EXPECT_FALSE(std::regex_search(misfit, numberCell)) << misfit;
  // A new project: two digits again.
  program->ui().queueAnswer(ui::Answer::No);
  main->chooseMenu("Datei", "Neu");
  withoutModal([&] { main->click("Standardwand"); });
  EXPECT_EQ(grid->colWidth(0), twoDigits);
}

TEST(GridDeleteKeyFlow, TheDeleteKeyDeletesTheChosenWalls) {
  for (bool menuShortcut : {true, false}) {
    SCOPED_TRACE(menuShortcut ? "with the menu's shortcut" : "the grid alone");
    ProgramFolder folder;
    if (!menuShortcut) execute(folder / "OL/OL.mdb", "UPDATE MenuBar SET ShortCut = '' WHERE ShortCut = 'Del'");
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    for (int i = 0; i < 3; ++i) withoutModal([&] { main.click("Standardwand"); });
    ASSERT_EQ(wallNumbers(main.gridRows()), (std::vector<std::string>{"1", "2", "3"}));

    if (!menuShortcut) {
      main.clickGridRow(2);
      withoutModal([&] { main.press(Qt::Key_Delete); });
      EXPECT_EQ(wallNumbers(main.gridRows()), (std::vector<std::string>{"1", "2", "3"}));
      EXPECT_EQ(main.highlightedGridRows(), std::vector<int>{2});
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
    }

    main.clickGridRow(1);
    main.press(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(main.highlightedGridRows(), (std::vector<int>{1, 2}));
    program.ui().queueAnswer(ui::Answer::Yes);
    withoutModal([&] { main.press(Qt::Key_Delete); });
    // Two walls chosen: the question is the data's, whole.
    EXPECT_EQ(program.messages(), std::vector<std::string>{"Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"});

    const std::filesystem::path file = folder / "Entf.qdl";
    program.ui().queueFile(file.string());
    main.chooseMenu("Datei", "Speichern unter...");
    main.chooseMenu("Datei", "Neu");
    ASSERT_EQ(main.gridRows(), Rows{{}}) << "the new project still has walls";
    program.ui().queueFile(file.string());
    main.chooseMenu("Datei", "Öffnen...");
    EXPECT_EQ(wallNumbers(main.gridRows()), std::vector<std::string>{"3"});
  }
}

// Tab goes through the main window as the user reads it: the wall grid
// before the buttons below it, the frame buttons at the foot from left to
// right.
TEST_F(GridKeyFlow, TabFollowsTheReadingOrderOfTheMainWindow) {
  standardWallsUpTo(1);
  std::vector<QWidget*> visited;
  for (int i = 0; i < 60; ++i) {
    QWidget* f = main->focused();
    if (f && std::find(visited.begin(), visited.end(), f) == visited.end()) visited.push_back(f);
    main->press(Qt::Key_Tab);
  }
  auto position = [&](const std::function<bool(QWidget*)>& pick) {
    auto it = std::find_if(visited.begin(), visited.end(), pick);
    return it == visited.end() ? -1 : static_cast<int>(it - visited.begin());
  };
  auto button = [](const char* caption) {
    return [caption](QWidget* f) {
      auto* b = qobject_cast<QAbstractButton*>(f);
      return b && b->text().toStdString() == caption;
    };
  };
  const int grid = position([](QWidget* f) { return f->parentWidget() && dynamic_cast<controls::FlexGrid*>(f->parentWidget()); });
  EXPECT_GE(grid, 0) << "Tab never reaches the wall grid";
  EXPECT_LT(grid, position(button("Neue Wand")));
  // The frame's buttons at the foot, as the Tab key visits them.
  std::vector<QWidget*> foot;
  for (QWidget* f : visited) {
    auto* b = qobject_cast<QAbstractButton*>(f);
    const std::set<std::string> frame = {"Abbrechen", "Hilfe", "< Zurück", "Weiter >"};
    if (b && frame.count(b->text().toStdString())) foot.push_back(f);
  }
  ASSERT_GE(foot.size(), 3u) << "Tab reaches too few of the frame's buttons";
  for (size_t i = 1; i < foot.size(); ++i) {
    EXPECT_LT(foot[i - 1]->mapTo(main->widget(), QPoint(0, 0)).x(), foot[i]->mapTo(main->widget(), QPoint(0, 0)).x())
        << "Tab goes from \"" << qobject_cast<QAbstractButton*>(foot[i - 1])->text().toStdString() << "\" to \""
        << qobject_cast<QAbstractButton*>(foot[i])->text().toStdString() << "\"";
  }
}

// The button that has the focus shows it plainly: a frame of the highlight
// colour that the same button without the focus lacks.
TEST_F(GridKeyFlow, TheFocusedButtonIsPlainToSee) {
  ASSERT_TRUE(tabToButton(*main, "Neue Wand"));
  QWidget* button = main->focused();
  const QImage focused = button->grab().toImage();
  main->press(Qt::Key_Tab);
  ASSERT_NE(main->focused(), button);
  const QImage plain = button->grab().toImage();
  ASSERT_EQ(focused.size(), plain.size());
  const QColor highlight = button->palette().color(QPalette::Highlight);
  int framed = 0;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x)
      if (focused.pixelColor(x, y) == highlight && plain.pixelColor(x, y) != highlight) ++framed;
  // At least once round the button's edge.
  EXPECT_GE(framed, focused.width() + focused.height()) << "the focus shows in " << framed << " pixels";
}

// A list window and the project preview close on Escape, as with their
// close box, without a mouse event.
TEST_F(GridKeyFlow, EscapeClosesAListWindowAndTheProjectPreview) {
  ASSERT_TRUE(tabToButton(*main, "Standardwand"));
  withoutModal([&] { main->press(Qt::Key_Space); });
  ASSERT_TRUE(tabTo(*main, [](QWidget* f) { return f->toolTip() == "Ausschreibung"; }));
  main->press(Qt::Key_Space);
  Window list = listWindow();
  ASSERT_TRUE(list.isOpen());
  list.press(Qt::Key_Escape);
  EXPECT_FALSE(list.isOpen()) << "Escape left the list window open";
  EXPECT_TRUE(main->isOpen());

  // The preview opens from the project data, where it is closed again.
  inModal([&] { main->clickTreeNode("Projektdaten"); }, [&](Window& data) {
    ASSERT_TRUE(tabToButton(data, "Projektvorschau"));
    inModal([&] { data.press(Qt::Key_Space); }, [&](Window& preview) {
      preview.press(Qt::Key_Escape);
      EXPECT_FALSE(preview.isOpen()) << "Escape left the preview open";
    });
    data.press(Qt::Key_Escape);
  });
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// Dialog 30 with three articles: each gesture chooses a row, and "Zeile
// löschen" deletes the row the grid shows highlighted (the window's grid
// chooses one row at a time).
TEST_F(GridKeyFlow, ZeileLoeschenDeletesTheHighlightedArticle) {
  const Gesture gestures[] = {
      clickThen("click", 2, {}, {2}),
      clickThen("click, Down, Down", 1, {Qt::Key_Down, Qt::Key_Down}, {3}),
      clickThen("click, Up", 3, {Qt::Key_Up}, {2}),
      {"Shift+click", [](Window& w) { w.clickGridRow(1); shiftClickGridRow(w, 3); }, {3}},
      clickThen("click, Shift+Down", 1, {Qt::Key_Down}, {2}, Qt::ShiftModifier),
      {"Strg+click", [](Window& w) { w.clickGridRow(1); ctrlClickGridRow(w, 3); }, {3}},
      {"Strg+click on the row chosen", [](Window& w) { w.clickGridRow(2); ctrlClickGridRow(w, 2); }, {2}},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.name);
    inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
      for (const char* article :
           {"OL-500.200 Schallschutz-Set", "OL-700.010 Ablage 600 mm", "OL-700.020 Haltegriff-Befestigung"}) {
        inModal([&] { w.click("Artikel suchen"); }, [&](Window& choice) {
          choice.choose(choice.fieldBeside("Artikel:"), article);
          choice.click("Übernehmen");
        });
      }
      const Rows before = w.gridRows();
      ASSERT_EQ(before.size(), 3u);
      g.choose(w);
      EXPECT_EQ(w.highlightedGridRows(), g.chosen);
      program->ui().queueAnswer(ui::Answer::Yes);
      w.click("Zeile löschen");
      EXPECT_EQ(wallNumbers(w.gridRows()), wallNumbers(without(before, g.chosen)));
      // The next case starts without articles.
      for (int i = 0; i < 3 && w.gridRows() != Rows{{}}; ++i) {
        w.clickGridRow(1);
        program->ui().queueAnswer(ui::Answer::Yes);
        w.click("Zeile löschen");
      }
      w.click("Schließen");
    });
  }
}

// Dialog 40: the price typed after the arrow keys chose a row goes to that
// row's article, not to the one clicked before.
TEST_F(GridKeyFlow, ThePriceGoesToTheArticleChosenWithTheArrowKeys) {
  Rows before;
  inModal([&] { main->clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
    inModal([&] { settings.click("Preisübersicht..."); }, [&](Window& w) {
      before = w.gridRows();
      w.clickGridRow(3);
      w.press(Qt::Key_Down);
      w.press(Qt::Key_Down);
      EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{5});
      w.click(w.fieldBeside("Einzelpreis ohne MwSt. und Rabatt (EUR):"));
      w.type("7,25");
      w.click("In die Preisdatenbank übernehmen");
      w.click("Schließen");
    });
    settings.click("Abbrechen");
  });
  ASSERT_GE(before.size(), 5u);
  const std::string price = "SELECT EPreisinEuro FROM Preise WHERE Artikelnummer = '";
  EXPECT_EQ(queryValue(folder / kPriceDb, price + before[4][1] + "'"), "7.25");
  EXPECT_NE(queryValue(folder / kPriceDb, price + before[2][1] + "'"), "7.25");
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The price editor ("Preiseditor..." of the price settings) under the
// German and the C locale: the price is typed with the key the grid shows
// decimals with (the comma key enters it too), stored as that number and
// shown again as typed; a text that is no number is refused with a message;
// a drag over three rows says once that one row is edited at a time.
TEST(GridKeyFlowLocales, ThePriceEditorStoresThePriceAsTyped) {
  // The system's settings are German in flow_test and have a point in
  // flow_test_c_locale.
  struct Case {
    const char* locale;
    RegionalSettings settings;
  } const cases[] = {{"de_DE", RegionalSettings::germany()}, {"the system's", RegionalSettings::fromSystem()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    RegionalSettings::setCurrent(c.settings);
    const std::string shownPrice = "12" + c.settings.decimalSeparator + "50";
    ProgramFolder folder;
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    const std::string price = "SELECT EPreisinEuro FROM Preise WHERE Artikelnummer = ";
    const std::string before030 = queryValue(folder / kPriceDb, price + "'OL-100.030'");
    std::string typed, shown, kept;
    std::vector<int> afterDrag;
    size_t messagesBeforeDrag = 0;
    inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
      inModal([&] { settings.click("Preiseditor..."); }, [&](Window& editor) {
        QWidget* field = editor.fieldBeside("neuer Einzelpreis ohne MwSt. und Rabatt:");
        editor.clickGridRow(3);
        editor.click(field);
        editor.type("12,50");
        typed = Window::text(field);
        editor.click("Änderungen in die Datenbank übernehmen");
        const Rows rows = editor.gridRows();
        if (rows.size() >= 3) {
          for (const std::string& cell : rows[2])
            if (cell.find("12") == 0) shown = cell;
        }
        // A lone separator is no number.
        editor.clickGridRow(4);
        editor.click(field);
        editor.type(",");
        editor.click("Änderungen in die Datenbank übernehmen");
        kept = Window::text(field);
        messagesBeforeDrag = program.messages().size();
        dragGridRows(editor, 3, 5);
        afterDrag = editor.highlightedGridRows();
        editor.click("Beenden");
      });
      settings.click("Abbrechen");
    });
    EXPECT_EQ(typed, shownPrice);
    EXPECT_EQ(shown, shownPrice);
    EXPECT_EQ(queryValue(folder / kPriceDb, price + "'OL-100.020'"), "12.5");
    EXPECT_EQ(queryValue(folder / kPriceDb, price + "'OL-100.030'"), before030);
    EXPECT_EQ(kept, c.settings.decimalSeparator) << "the refused entry is kept";
    const std::vector<std::string> messages = program.messages();
    ASSERT_GE(messages.size(), 1u);
    EXPECT_NE(messages[0].find("keine gültige Zahl"), std::string::npos) << messages[0];
    EXPECT_EQ(std::count(messages.begin() + static_cast<long>(messagesBeforeDrag), messages.end(),
                         "Bitte immer nur einen Datensatz zum Editieren auswählen !"),
              1);
    EXPECT_EQ(afterDrag, std::vector<int>{3});
  }
  RegionalSettings::setCurrent(RegionalSettings::germany());
}

}  // namespace
}  // namespace kav::flow
