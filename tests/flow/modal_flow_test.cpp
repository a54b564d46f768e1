// The modal windows as the user works with them: the single articles of
// dialog 30 chosen in its tree and added through dialog 31, the prices and
// times of dialog 40 written into the price database, the three nesting
// levels with their closing buttons, and the action bars and context menus.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QMenu>

#include <QTest>

#include <functional>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";
const char* const kPriceDb = "OL/Preise/Preisliste2026.mdb";

using Grid = std::vector<std::vector<std::string>>;

TEST(ModalFlow, AnArticleChosenInTheTreeIsAddedAndSavedWithTheProject) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  Grid shown;
  std::string info;
  inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
    EXPECT_EQ(w.caption(), "Einzelartikel des Projekts");
    EXPECT_EQ(w.gridRows(), (Grid{{}}));  // the heading and one empty row
    w.clickTreeNode("OL-500.090 Bogen DN 90");
    info = w.infoText();
    inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) {
      EXPECT_EQ(choice.caption(), "Artikel auswählen");
      EXPECT_EQ(Window::text(choice.fieldBeside("Artikel:")), "OL-500.090 Anschlussbogen DN 90");
      typeInto(choice, "Menge:", "3");
      choice.click("Übernehmen");
    });
    // The list of all articles, without the tree.
    inModal([&] { w.click("Artikel suchen"); }, [&](Window& choice) {
      choice.choose(choice.fieldBeside("Artikel:"), "OL-700.010 Ablage 600 mm");
      // Single articles are counted in whole pieces: "2,5" is refused whole
      // and told, never taken as 25.
      typeInto(choice, "Menge:", "2,5");
      choice.click("Übernehmen");
      EXPECT_EQ(program.messages(), std::vector<std::string>{"„2,5“ ist keine ganze Zahl."});
      ASSERT_TRUE(choice.isOpen());
      program.ui().clear();
      typeInto(choice, "Menge:", "2");
      choice.click("Übernehmen");
    });
    shown = w.gridRows();
    w.click("Schließen");
  });
  EXPECT_EQ(info, "Anschlussbogen für WC, DN 90");
  EXPECT_EQ(shown, (Grid{{"1", "OL-500.090", "Anschlussbogen DN 90", "3", "Stück"},
                         {"2", "OL-700.010", "Ablage 600 mm", "2", "Stück"}}));

  std::filesystem::path file = folder / "Projekt.qdl";
  program.ui().queueFile(file.string());
  main.chooseMenu("Datei", "Speichern unter...");
  const std::string text = fileText(file);
  EXPECT_NE(text.find("\n-2\t0\tMaterialArtikel\t2\n26;3;\n33;2;\n"), std::string::npos) << text;
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// The row editor comes up with the focus in its first field the Tab key
// reaches: the read-only article number (out of the tab order) is passed
// over, and the quantity the user types at once is the one taken.
TEST(ModalFlow, TheRowEditorTakesTheQuantityTypedAsItOpens) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  Grid shown;
  inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
    w.clickTreeNode("OL-500.090 Bogen DN 90");
    inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) { choice.click("Übernehmen"); });
    inModal([&] { editRow(w, 1); }, [&](Window& row) {
      EXPECT_EQ(row.caption(), "Zeile bearbeiten");
      row.press(Qt::Key_Home);
      row.press(Qt::Key_End, Qt::ShiftModifier);
      row.type("4");
      row.press(Qt::Key_Return);
      EXPECT_FALSE(row.isOpen()) << "Enter did not take the row";
    });
    shown = w.gridRows();
    w.click("Schließen");
  });
  EXPECT_EQ(shown, (Grid{{"1", "OL-500.090", "Anschlussbogen DN 90", "4", "Stück"}}));
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// "Zeile bearbeiten" on a list of single articles that holds none (from
// the start, or after its one row was deleted) tells the user to mark a row
// and opens nothing; with a row it opens the row's editor.
TEST(ModalFlow, EditingARowOfAnEmptyArticleListTellsToMarkOne) {
  const struct {
    const char* name;
    bool addedThenDeleted;
  } cases[] = {{"never had a row", false}, {"its row deleted", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    Grid shown;
    size_t messagesBefore = 0;
    inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
      if (c.addedThenDeleted) {
        w.clickTreeNode("OL-500.090 Bogen DN 90");
        inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) { choice.click("Übernehmen"); });
        w.clickGridRow(1);
        program.ui().queueAnswer(ui::Answer::Yes);
        w.click("Zeile löschen");
      }
      shown = w.gridRows();
      messagesBefore = program.messages().size();
      withoutModal([&] { w.click("Zeile bearbeiten"); });
      w.click("Schließen");
    });
    EXPECT_EQ(shown, Grid{{}});
    const std::vector<std::string> messages = program.messages();
    EXPECT_EQ(std::vector<std::string>(messages.begin() + static_cast<std::ptrdiff_t>(messagesBefore), messages.end()),
              std::vector<std::string>{"Bitte markieren Sie zuerst eine Zeile."});
  }
}

TEST(ModalFlow, TypedTimesAndPriceGoIntoThePriceDatabase) {
  ProgramFolder folder;
  // A row that the database refuses to change.
  execute(folder / kPriceDb,
          "CREATE TRIGGER gesperrt BEFORE UPDATE ON Preise WHEN OLD.Artikelnummer = 'OL-100.030' "
          "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  Grid before, after;
  std::string kept, caption;
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
    inModal([&] { settings.click("Preisübersicht..."); }, [&](Window& w) {
      caption = w.caption();
      before = w.gridRows();
      w.clickGridRow(3);
      typeInto(w, "Montagezeit für die Beplankung (min):", "12");
      typeInto(w, "Montagezeit ohne Beplankung (min):", "45");
      typeInto(w, "Einzelpreis ohne MwSt. und Rabatt (EUR):", "4,75");
      w.click("In die Preisdatenbank übernehmen");
      after = w.gridRows();
      EXPECT_EQ(Window::text(w.fieldBeside("Montagezeit ohne Beplankung (min):")), "");
      // The refused row: the user is told, and the entry stays.
      w.clickGridRow(4);
      typeInto(w, "Montagezeit ohne Beplankung (min):", "9");
      w.click("In die Preisdatenbank übernehmen");
      kept = Window::text(w.fieldBeside("Montagezeit ohne Beplankung (min):"));
      w.click("Schließen");
    });
    settings.click("Abbrechen");
  });
  // The caption names the price database as the user finds it on disk.
  EXPECT_EQ(caption, "Preisdatenbank " + (folder / kPriceDb).string());
  ASSERT_GE(before.size(), 4u);
  EXPECT_EQ(before[2][1], "OL-100.020");
  ASSERT_GE(after.size(), 4u);
  EXPECT_EQ(after[2][3], shownNumber(4.75, 2));  // the price as the user typed it
  EXPECT_EQ(after[2][4], "45");
  EXPECT_EQ(after[2][5], "12");
  EXPECT_EQ(query(folder / kPriceDb,
                  "SELECT EPreisinEuro, ZeitoB, ZeitmB, ZeitGesamt FROM Preise WHERE Artikelnummer = 'OL-100.020'"),
            (Rows{{"4.75", "45", "12", "57"}}));
  EXPECT_EQ(kept, "9");
  EXPECT_EQ(queryValue(folder / kPriceDb, "SELECT ZeitoB FROM Preise WHERE Artikelnummer = 'OL-100.030'"),
            before[3][4]);
  ASSERT_EQ(program.messages().size(), 1u);
  EXPECT_NE(program.messages()[0].find("nicht geschrieben"), std::string::npos) << program.messages()[0];
}

// The single articles' "Internet" and "E-Mail" buttons hand their addresses
// to the host, which opens them.
TEST(ModalFlow, TheArticleWindowsAddressButtonsOpenTheirAddresses) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  program.ui().clear();
  inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
    w.click("Internet");
    w.click("E-Mail");
    w.click("Schließen");
  });
  std::vector<std::string> opened;
  for (const ui::UiEvent& e : program.ui().events()) {
    if (e.kind == ui::UiEvent::Kind::Shell) opened.push_back(e.shell.target);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.orlando-vorwand.example/zubehoer",
                                              "mailto:technik@orlando-vorwand.example"}));
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// Three windows deep: the single articles (first level), the article choice
// (second) and the list of the articles the project has (third), which
// shows every field of its records; each window closes back to the one below.
TEST(ModalFlow, TheArticleChoiceShowsTheProjectsArticlesInAThirdWindow) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  std::string caption, choiceAfter;
  Grid shown;
  inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
    w.clickTreeNode("OL-500.090 Bogen DN 90");
    inModal([&] { w.click("Artikel hinzufügen"); }, [&](Window& choice) {
      typeInto(choice, "Menge:", "3");
      choice.click("Übernehmen");
    });
    inModal([&] { w.click("Artikel suchen"); }, [&](Window& choice) {
      choice.choose(choice.fieldBeside("Artikel:"), "OL-700.010 Ablage 600 mm");
      typeInto(choice, "Menge:", "2");
      inModal([&] { choice.click("Im Projekt..."); }, [&](Window& third) {
        caption = third.caption();
        shown = third.gridRows();
        third.click("Schließen");
      });
      choiceAfter = choice.caption();
      choice.click("Übernehmen");
    });
    w.click("Schließen");
  });
  EXPECT_EQ(caption, "Einzelartikel im Projekt");
  EXPECT_EQ(shown, (Grid{{"1", "OL-500.090", "Anschlussbogen DN 90", "3", "Stück"}}));
  EXPECT_EQ(choiceAfter, "Artikel auswählen");
  // The choice's "Übernehmen" still adds its article.
  std::filesystem::path file = folder / "Projekt.qdl";
  program.ui().queueFile(file.string());
  main.chooseMenu("Datei", "Speichern unter...");
  const std::string text = fileText(file);
  EXPECT_NE(text.find("\n-2\t0\tMaterialArtikel\t2\n26;3;\n33;2;\n"), std::string::npos) << text;
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// A user who tabs past the empty time boxes to type a price changes the
// price alone: an empty box leaves its column as it is.
TEST(ModalFlow, TabbingPastTheEmptyTimeBoxesChangesOnlyThePrice) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  const std::string times = "SELECT ZeitoB, ZeitmB, ZeitGesamt FROM Preise WHERE Artikelnummer = 'OL-100.020'";
  const Rows before = query(folder / kPriceDb, times);
  std::string first, second;
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
    inModal([&] { settings.click("Preisübersicht..."); }, [&](Window& w) {
      w.clickGridRow(3);
      w.click(w.fieldBeside("Montagezeit für die Beplankung (min):"));
      w.press(Qt::Key_Tab);
      w.press(Qt::Key_Tab);
      w.type("3,25");
      first = Window::text(w.fieldBeside("Montagezeit für die Beplankung (min):"));
      second = Window::text(w.fieldBeside("Montagezeit ohne Beplankung (min):"));
      w.click("In die Preisdatenbank übernehmen");
      w.click("Schließen");
    });
    settings.click("Abbrechen");
  });
  EXPECT_EQ(first, "");
  EXPECT_EQ(second, "");
  EXPECT_EQ(query(folder / kPriceDb, times), before);
  EXPECT_EQ(queryValue(folder / kPriceDb, "SELECT EPreisinEuro FROM Preise WHERE Artikelnummer = 'OL-100.020'"),
            "3.25");
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// The price settings (level 1) open the single articles (level 2) from
// their action bar; the second level's bar and context menu remove a row.
// The bars are the fixture's rows of table MenuBar.
void nestingFixture(const ProgramFolder& folder) {
  execute(folder / kDialogDb,
          "DELETE FROM MenuBar WHERE Zuordnung IN (1, 2);"
          "INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Action, "
          "DialogID, Befehls_Zusatz) VALUES"
          " (600, 0, 1, 'Ebene eins', 'f1Menu', 'F', -1, -1, '', 0, ''),"
          " (601, 600, 1, 'Einzelartikel öffnen', 'f1Artikel', 'F', -1, -1, 'Artikel', 0, 'GOSUB 30'),"
          " (610, 0, 2, 'Ebene zwei', 'f2Menu', 'F', -1, -1, '', 0, ''),"
          " (611, 610, 2, 'Zeile löschen', 'f2Loeschen', 'F', -1, -1, '304', 0, 'RETDE'),"
          " (620, 0, 2, 'Kontext', 'f2Kontext', 'F', -1, -1, 'KontextMenu', 30, ''),"
          " (621, 620, 2, 'Artikel entfernen', 'f2Entfernen', 'F', -1, -1, '304', 0, 'RETDE');");
}

TEST(ModalFlow, EachClosingButtonOfTheThirdLevelReturnsToTheSecondAndRefreshesIt) {
  ProgramFolder folder;
  nestingFixture(folder);
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  const std::string plate = "OL-400.100 Duo, weiß";
  std::vector<Grid> shown;
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& first) {
    inModal([&] { first.chooseMenu("Ebene eins", "Einzelartikel öffnen"); }, [&](Window& second) {
      auto third = [&](const char* button, const char* quantity) {
        inModal([&] { second.doubleClickTreeNode(plate); }, [&](Window& w) {
          EXPECT_EQ(w.caption(), "Artikel auswählen");
          typeInto(w, "Menge:", quantity);
          w.click(button);
        });
        shown.push_back(second.gridRows());
      };
      third("Übernehmen", "2");   // RETOK: the article is added, the grid shows it
      third("Abbrechen", "7");    // RETCA: nothing added
      // The second level's dialog is current again: its context menu removes the row.
      second.clickGridRow(1);
      EXPECT_TRUE(second.chooseContextMenu("Artikel entfernen"));
      shown.push_back(second.gridRows());
      third("Übernehmen", "4");
      third("Als Vorgabe", "5");  // RETDB: the quantity becomes the table's
      second.clickGridRow(1);
      second.chooseMenu("Ebene zwei", "Zeile löschen");
      shown.push_back(second.gridRows());
      second.click("Schließen");
    });
    first.click("Abbrechen");
  });
  auto row = [](const char* quantity) {
    return Grid{{"1", "OL-400.100", "Betätigungsplatte Duo, weiß", quantity, "Stück"}};
  };
  // An empty grid shows one empty row.
  EXPECT_EQ(shown, (std::vector<Grid>{row("2"), row("2"), Grid{{}}, row("4"), row("4"), Grid{{}}}));
  EXPECT_EQ(queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = 313"), "5");
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// Steps to dialog 77, which has no rows: the overview's button "Leer"
// (GOSUB), the price settings' button "Leer" (GOSUB) and "Einzelartikel..."
// (GOSUB 30), and in the single articles (dialog 30) a tree entry "Leerer
// Artikel" naming dialog 77, its button "Leer" (GOSUB) and "Leer suchen"
// (TREE, whose action names no dialog: the tree's entry counts).
void emptyDialogSteps(const ProgramFolder& folder) {
  execute(folder / kDialogDb,
          "INSERT INTO TreeArtikel (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID, Info, Einbaugruppe)"
          " VALUES (199, 2, 'Leerer Artikel', 0, 0, 0, 77, '', 'Betätigungsplatten');"
          "INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex,"
          " Action) VALUES"
          " (157, 10, 0, 'Button', 740, 480, 48, 28, 'Leer', 6, 'GOSUB 77'),"
          " (9221, 92, 0, 'Button', 8, 220, 148, 28, 'Einzelartikel...', 9, 'GOSUB 30'),"
          " (9222, 92, 0, 'Button', 164, 220, 100, 28, 'Leer', 10, 'GOSUB 77'),"
          " (3901, 30, 0, 'Button', 336, 414, 100, 28, 'Leer', 9, 'GOSUB 77'),"
          " (3902, 30, 0, 'Button', 444, 414, 100, 28, 'Leer suchen', 10, 'TREE Leer');");
}

// A dialog without rows would open as a window without controls, buttons,
// menu or close box, which nothing closes: each step to it is refused with
// the message for a dialog number the database does not have, and the
// window it was asked from stays as it was.
TEST(ModalFlow, AStepToADialogWithoutRowsIsRefusedOnEveryLevel) {
  const char* const refused = "Keine Dialognummer in der Datenbank gefunden!";
  // The single articles in the first level (from the main tree) or in the
  // second (from the price settings), with the empty entry chosen.
  auto inArticles = [](Window& main, int depth, const std::function<void(Window&)>& act) {
    auto chosen = [&](Window& w) {
      w.clickTreeNode("Leerer Artikel");
      act(w);
      w.click("Abbrechen");
    };
    if (depth == 1) {
      inModal([&] { main.clickTreeNode("Einzelartikel"); }, chosen);
      return;
    }
    inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
            [&](Window& settings) {
              inModal([&] { settings.click("Einzelartikel..."); }, chosen);
              settings.click("Abbrechen");
            });
  };
  struct Step {
    const char* name;
    std::function<void(Window& main, const std::function<void(Window&)>& step)> in;
    const char* button;
  } steps[] = {
      {"main panel, GOSUB", [](Window& main, const std::function<void(Window&)>& step) { step(main); }, "Leer"},
      {"level 1, GOSUB",
       [](Window& main, const std::function<void(Window&)>& step) {
         inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
                 [&](Window& w) {
                   step(w);
                   w.click("Abbrechen");
                 });
       },
       "Leer"},
      {"level 1, the tree's entry", [&](Window& main, const auto& step) { inArticles(main, 1, step); },
       "Artikel hinzufügen"},
      {"level 1, TREE", [&](Window& main, const auto& step) { inArticles(main, 1, step); }, "Leer suchen"},
      {"level 2, GOSUB", [&](Window& main, const auto& step) { inArticles(main, 2, step); }, "Leer"},
      {"level 2, the tree's entry", [&](Window& main, const auto& step) { inArticles(main, 2, step); },
       "Artikel hinzufügen"},
      {"level 2, TREE", [&](Window& main, const auto& step) { inArticles(main, 2, step); }, "Leer suchen"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    ProgramFolder folder;
    emptyDialogSteps(folder);
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    s.in(main, [&](Window& w) {
      const std::string caption = w.caption();
      withoutModal([&] { w.click(s.button); });
      EXPECT_EQ(program.messages(), std::vector<std::string>{refused});
      EXPECT_TRUE(w.isOpen());
      EXPECT_EQ(w.caption(), caption);
    });
    // The main panel still shows the project and opens its dialogs.
    EXPECT_TRUE(main.find("Neue Wand"));
    inModal([&] { main.click("Neue Wand"); }, [](Window& w) { w.click("Abbrechen"); });
    EXPECT_EQ(program.messages(), std::vector<std::string>{refused});
  }
}

// A modal window opened from the main tree: while it is up, the main tree
// shows the node that opened it as the current one, not the node before.
TEST(ModalFlow, TheMainTreeShowsTheNodeThatOpenedTheWindowWhileItIsUp) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  std::string before = "Projekt";
  for (const char* node : {"Einzelartikel", "Wandkonfiguration", "Kalkulationsgrundlagen"}) {
    inModal([&] { main.clickTreeNode(node); }, [&](Window& w) {
      EXPECT_TRUE(main.treeNodeSelected(node)) << node;
      EXPECT_FALSE(main.treeNodeSelected(before)) << node << " opened, " << before << " still shown";
      w.click("Abbrechen");
    });
    before = node;
  }
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// A node whose dialog opens in a modal window: once the window is closed,
// the node stays the chosen one, and a click on it opens its window once
// more. (The arrow keys go on from it: the keyboard flows walk the tree
// through such nodes.)
class ModalTreeFlow : public StartedProgramTest {};

TEST_F(ModalTreeFlow, AfterAModalWindowItsNodeStaysChosenAndOpensItAgain) {
  ASSERT_EQ(main->currentTreeNode(), "Projekt");
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    EXPECT_TRUE(inModal([&] { main->clickTreeNode("Projektdaten"); }, [&](Window& w) { w.press(Qt::Key_Escape); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->treeNodeSelected("Projektdaten"); }, kEventWaitMs));
    EXPECT_FALSE(main->treeNodeSelected("Projekt"));
  }
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// Opens `button` ("Preisübersicht...", "Preiseditor...") of the price
// settings, runs `act` in the window it opens, then cancels the settings.
void inPriceWindow(Window& main, const char* button, const std::function<void(Window&)>& act) {
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
    inModal([&] { settings.click(button); }, act);
    settings.click("Abbrechen");
  });
}

// Dialog 40's menu offers what acts there (its row commands would change
// no row of the price database, and the demo offers none): the products
// stay in view with the chosen row, and the price typed then goes to that
// row's article alone.
TEST(ModalFlow, ThePriceOverviewsMenuOffersNoRowCommandsAndThePriceGoesToTheChosenRow) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  Grid before;
  inPriceWindow(main, "Preisübersicht...", [&](Window& w) {
    before = w.gridRows();
    if (QMenu* menu = w.openMenu("Bearbeiten")) {
      std::vector<std::string> offered;
      for (QAction* a : menu->actions()) offered.push_back(a->text().remove('&').trimmed().toStdString());
      menu->hide();
      EXPECT_EQ(offered, (std::vector<std::string>{"Übernehmen", "Abbrechen"}));
    }
    w.clickGridRow(3);
    EXPECT_EQ(w.gridRows(), before);
    EXPECT_EQ(w.highlightedGridRows(), std::vector<int>{3});
    typeInto(w, "Einzelpreis ohne MwSt. und Rabatt (EUR):", "9,99");
    w.click("In die Preisdatenbank übernehmen");
    w.click("Schließen");
  });
  ASSERT_GE(before.size(), 3u);
  EXPECT_EQ(query(folder / kPriceDb, "SELECT Artikelnummer FROM Preise WHERE EPreisinEuro = 9.99"),
            Rows{{before[2][1]}});
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// A price database without products shows none to choose, in the price
// overview as in the price editor: a price typed then goes nowhere (not to
// the article chosen in another database), and the user is told.
TEST(ModalFlow, APriceWithoutAChosenProductIsWrittenNowhere) {
  for (const PriceWindow& c : priceWindows()) {
    SCOPED_TRACE(c.button);
    ProgramFolder folder;
    const char* const kOtherDb = "OL/Preise/Preisliste2025.mdb";
    execute(folder / kOtherDb, "UPDATE Preise SET ProduktID = 0");
    const std::string prices = "SELECT Artikelnummer, EPreisinEuro FROM Preise ORDER BY ID";
    const Rows before = query(folder / kOtherDb, prices), before2026 = query(folder / kPriceDb, prices);
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    Grid empty;
    inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
      inModal([&] { settings.click(c.button); }, [&](Window& w) {
        w.clickGridRow(3);
        w.click(c.close);
      });
      settings.choose(settings.fieldBeside("Preisdatenbank:"), "Preisliste2025");
      inModal([&] { settings.click(c.button); }, [&](Window& w) {
        empty = w.gridRows();
        typeInto(w, c.priceField, "9,99");
        w.click(c.write);
        w.click(c.close);
      });
      settings.click("Abbrechen");
    });
    ASSERT_FALSE(empty.empty());
    EXPECT_EQ(empty[0].size() > 2 ? empty[0][2] : "", "Keine Produkte gefunden...");
    EXPECT_EQ(query(folder / kOtherDb, prices), before);
    EXPECT_EQ(query(folder / kPriceDb, prices), before2026);
    EXPECT_EQ(program.messages(), std::vector<std::string>{"Bitte wählen Sie zuerst einen Artikel aus."});
  }
}

// A price typed for one article and not written is never written into
// another: the boxes start empty for the row chosen next (in the price
// overview as in the price editor), and in the price overview for the row
// chosen when it opens again; the overview closed over it (by "Schließen"
// or Escape) tells that it was not written. The other article takes the
// time typed for it and keeps its price.
TEST(ModalFlow, APriceTypedForOneArticleIsNeverWrittenIntoAnother) {
  const std::string notWritten = "Die eingegebenen Werte wurden nicht in die Preisdatenbank übernommen.";
  const std::string prices = "SELECT Artikelnummer, EPreisinEuro, ZeitoB FROM Preise WHERE ProduktID <> 0 ORDER BY ID";
  const PriceWindow& overview = priceWindows()[0];
  const PriceWindow& editor = priceWindows()[1];
  const struct {
    const char* name;
    const PriceWindow& window;
    const char* timeField;
    // How the window with the price typed for row 4 is left; nullptr: it
    // stays open, and row 1 is chosen in it.
    std::function<void(Window&)> close;
  } cases[] = {
      {"overview, row chosen again", overview, "Montagezeit ohne Beplankung (min):", nullptr},
      {"overview opened again after Schließen", overview, "Montagezeit ohne Beplankung (min):",
       [](Window& w) { w.click("Schließen"); }},
      {"overview opened again after Escape", overview, "Montagezeit ohne Beplankung (min):",
       [](Window& w) { w.press(Qt::Key_Escape); }},
      {"editor, row chosen again", editor, "Montagezeit ohne Beplankung:", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    const Rows before = query(folder / kPriceDb, prices);
    ASSERT_GE(before.size(), 4u);
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    std::string shown = "?";
    // Row 1 chosen, only a time typed and written.
    auto writeTimeOfRowOne = [&](Window& w) {
      w.clickGridRow(1);
      shown = Window::text(w.fieldBeside(c.window.priceField));
      typeInto(w, c.timeField, "33");
      w.click(c.window.write);
      w.click(c.window.close);
    };
    inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
      inModal([&] { settings.click(c.window.button); }, [&](Window& w) {
        w.clickGridRow(4);
        typeInto(w, c.window.priceField, "9,99");
        if (c.close) c.close(w);
        else writeTimeOfRowOne(w);
      });
      if (c.close) inModal([&] { settings.click(c.window.button); }, writeTimeOfRowOne);
      settings.click("Abbrechen");
    });
    EXPECT_EQ(shown, "");
    Rows expected = before;
    expected[0][2] = "33";
    EXPECT_EQ(query(folder / kPriceDb, prices), expected);
    EXPECT_EQ(program.messages(), c.close ? std::vector<std::string>{notWritten} : std::vector<std::string>{});
  }
}

// Another program holds the price list locked while the user writes an
// article's times and price, in the price overview and in the price editor:
// nothing of the row is written (neither the times without the price), and
// one message says that the values were not written; the entries stay.
// Written again once the lock is gone, they are stored, told nothing.
TEST(ModalFlow, APriceWrittenWhileAnotherHoldsThePriceListWritesNothingAndTellsOnce) {
  const std::string row =
      "SELECT EPreisinEuro, ZeitoB, ZeitmB, ZeitGesamt FROM Preise WHERE Artikelnummer = 'OL-100.020'";
  const struct {
    const PriceWindow& window;
    const char* withoutPlanking;
    const char* forPlanking;
  } cases[] = {
      {priceWindows()[0], "Montagezeit ohne Beplankung (min):", "Montagezeit für die Beplankung (min):"},
      {priceWindows()[1], "Montagezeit ohne Beplankung:", "zusätzliche Montagezeit für die Beplankung:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window.button);
    ProgramFolder folder;
    const Rows before = query(folder / kPriceDb, row);
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    std::vector<std::string> toldLocked, toldAfter;
    Rows whileLocked;
    std::string typed, kept;
    inPriceWindow(main, c.window.button, [&](Window& w) {
      w.clickGridRow(3);
      typeInto(w, c.withoutPlanking, "45");
      typeInto(w, c.forPlanking, "12");
      typeInto(w, c.window.priceField, "4,75");
      typed = Window::text(w.fieldBeside(c.window.priceField));
      sqlite3* other = nullptr;
      ASSERT_EQ(sqlite3_open((folder / kPriceDb).c_str(), &other), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
      program.ui().clear();
      w.click(c.window.write);
      toldLocked = program.messages();
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
      whileLocked = query(folder / kPriceDb, row);
      kept = Window::text(w.fieldBeside(c.window.priceField));
      program.ui().clear();
      w.click(c.window.write);
      toldAfter = program.messages();
      w.click(c.window.close);
    });
    ASSERT_EQ(toldLocked.size(), 1u);
    EXPECT_NE(toldLocked[0].find("nicht übernommen"), std::string::npos) << toldLocked[0];
    EXPECT_NE(toldLocked[0].find("gesperrt"), std::string::npos) << toldLocked[0];
    EXPECT_EQ(whileLocked, before);
    EXPECT_EQ(kept, typed);
    EXPECT_EQ(toldAfter, std::vector<std::string>{});
    EXPECT_EQ(query(folder / kPriceDb, row), (Rows{{"4.75", "45", "12", "57"}}));
  }
}

// The price editor refuses times that the columns cannot hold, and times
// whose total they cannot hold, with a message and without writing; the
// largest times that fit are stored with their total.
TEST(ModalFlow, ThePriceEditorRefusesTimesThatDoNotFit) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  const std::string times = "SELECT ZeitoB, ZeitmB, ZeitGesamt FROM Preise WHERE Artikelnummer = 'OL-100.010'";
  const Rows before = query(folder / kPriceDb, times);
  struct Case {
    const char* without;
    const char* forPlanking;
    Rows stored;
    bool refused;
  } const cases[] = {
      {"99999999999", "", before, true},
      {"2000000000", "2000000000", before, true},
      {"2147483647", "1", before, true},
      {"1000000000", "1147483647", {{"1000000000", "1147483647", "2147483647"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.without) + " + " + c.forPlanking);
    program.ui().clear();
    inPriceWindow(main, "Preiseditor...", [&](Window& editor) {
      const Grid rows = editor.gridRows();
      int row = 0;
      for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() > 1 && rows[r][1] == "OL-100.010") row = static_cast<int>(r) + 1;
      EXPECT_GT(row, 0);
      editor.clickGridRow(row);
      typeInto(editor, "Montagezeit ohne Beplankung:", c.without);
      typeInto(editor, "zusätzliche Montagezeit für die Beplankung:", c.forPlanking);
      editor.click("Änderungen in die Datenbank übernehmen");
      editor.click("Beenden");
    });
    EXPECT_EQ(query(folder / kPriceDb, times), c.stored);
    EXPECT_EQ(program.messages(), c.refused ? std::vector<std::string>{"Eine Montagezeit ist zu groß. Es wurde "
                                                                       "nichts übernommen."}
                                            : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kav::flow
