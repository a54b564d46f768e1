/*
 * Helpers for the flow tests that drive the program's windows the way a user would. Small steps
 * (replacing a quantity, ticking a box, switching tab cards, adding articles, planning walls)
 * build on the `Window` calls, and named tables of closing ways, price windows and demo windows
 * let tests loop over the same cases. `SavedProjectTest` saves a project with one wall and one
 * article once in `SetUp`, and later steps reopen that saved text and check whether opening asks
 * to save. `differences` compares two project texts entry by entry.
 */
#include "tests/flow/demo_windows.h"

#include <QTabBar>

#include <algorithm>
#include <fstream>
#include <map>

#include "editions/OL/action/project_file.h"
#include "platform/ui/recording_ui.h"

namespace kav::flow {

// The field is focused first so that the keys reach it.
void typeQuantity(Window& w, const std::string& quantity) {
  w.click(w.fieldBeside("Menge:"));
  // Home and then Shift+End select the whole text, so the typed quantity replaces the old one
  // instead of being added to it.
  w.press(Qt::Key_Home);
  w.press(Qt::Key_End, Qt::ShiftModifier);
  w.type(quantity);
}

// The click lands 8 px in from the left edge at half height, not at the widget's centre. If no
// widget has that caption, nothing is clicked and no failure is reported.
void tick(Window& w, const std::string& caption) {
  QWidget* box = w.find(caption);
  if (box) w.click(box, QPoint(8, box->height() / 2));
}

void clickCard(Window& w, const std::string& name) {
  // Only visible tab bars are searched, and the first tab whose text matches is clicked.
  for (QTabBar* tabs : w.widget()->findChildren<QTabBar*>()) {
    for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) {
      if (tabs->tabText(i).toStdString() == name) return w.click(tabs, tabs->tabRect(i).center());
    }
  }
  // The failure does not stop the test, so the steps after it still run on the current card.
  ADD_FAILURE() << "no tab card \"" << name << "\" in \"" << w.caption() << "\"";
}

void editRow(Window& articles, int row) {
  articles.clickGridRow(row);
  articles.click("Zeile bearbeiten");
}

// Each article opens a choice window that is accepted as offered, so the quantity left in the
// choice window is what is added.
void addThreeArticles(Window& articles) {
  for (const char* node : {"OL-600.100 Wannenträger", "OL-700.020 Haltegriff-Set", "OL-700.010 Ablage 600 mm"}) {
    inModal([&] { articles.doubleClickTreeNode(node); }, [](Window& choice) { choice.click("Übernehmen"); });
  }
}

void keepThreeArticles(Window& main) {
  inModal([&] { main.clickTreeNode("Einzelartikel"); }, [](Window& w) {
    addThreeArticles(w);
    w.click("Schließen");
  });
}

// This gives three walls: the first is 1000 mm wide and the two "Standardwand" walls are planned
// without a window. Row 1 is selected last, so the caller starts with a wall chosen.
void planThreeWalls(Window& main) {
  inModal([&] { main.click("Neue Wand"); }, [](Window& w) {
    w.typeOver("Wandbreite (mm):", "1000");
    w.click("Übernehmen");
  });
  withoutModal([&] { main.click("Standardwand"); });
  withoutModal([&] { main.click("Standardwand"); });
  main.clickGridRow(1);
}

const std::vector<ClosingWay>& closingWays() {
  // The table is built once and shared. Each way pairs a name with the meaning the window should
  // give it; only "Als Vorgabe" keeps defaults.
  static const std::vector<ClosingWay> ways = {
      {"button", Meaning::Accept},           {"Enter", Meaning::Accept},
      {"Strg+Return", Meaning::Accept},      {"menu", Meaning::Accept},
      {"menu by keys", Meaning::Accept},     {"Als Vorgabe", Meaning::AsDefault},
      {"button Abbrechen", Meaning::Cancel}, {"Escape", Meaning::Cancel},
      {"menu Abbrechen", Meaning::Cancel},   {"menu Abbrechen by keys", Meaning::Cancel},
  };
  return ways;
}

const std::vector<PriceWindow>& priceWindows() {
  // Each entry names the menu command, the label of the price field, the button that stores prices
  // and the button that closes the window.
  static const std::vector<PriceWindow> windows = {
      {"Preisübersicht...", "Einzelpreis ohne MwSt. und Rabatt (EUR):", "In die Preisdatenbank übernehmen",
       "Schließen"},
      {"Preiseditor...", "neuer Einzelpreis ohne MwSt. und Rabatt:", "Änderungen in die Datenbank übernehmen",
       "Beenden"},
  };
  return windows;
}

const std::vector<DemoWindow>& demoWindows() {
  static const std::vector<DemoWindow> windows = {
      {"new wall", [](Window& main) { main.click("Neue Wand"); },
       [](Window& w) {
         w.typeOver("Wandbreite (mm):", "1750");
         w.typeOver("Bezeichnung der Wand:", "Bad EG");
       }},
      {"edited wall",
       [](Window& main) {
         // This needs a planned wall in grid row 1; the demo does not create one.
         main.clickGridRow(1);
         main.click("Wand bearbeiten");
       },
       [](Window& w) {
         w.typeOver("Wandbreite (mm):", "2400");
         w.typeOver("Anzahl gleicher Wände:", "3");
       }},
      {"equipment", [](Window& main) { main.clickTreeNode("Ausstattung"); },
       [](Window& w) {
         w.choose(w.fieldBeside("Betätigungsplatte:"), "Betätigungsplatte Duo, chrom matt");
         clickCard(w, "Anschluss");
         w.choose(w.fieldBeside("Anschlussbogen:"), "DN 110");
         tick(w, "Schallschutz-Set");
         clickCard(w, "Zubehör");
         w.typeOver("Anzahl Ablagen:", "2");
       }},
      {"single article added", [](Window& main) { main.clickTreeNode("Einzelartikel"); },
       [](Window& w) {
         // The article window must open its own choice window; the caption check fails if the
         // double click opened something else.
         inModal([&] { w.doubleClickTreeNode("OL-700.020 Haltegriff-Set"); }, [](Window& choice) {
           EXPECT_EQ(choice.caption(), "Artikel auswählen");
           typeQuantity(choice, "4");
           choice.click("Übernehmen");
         });
         // Two rows are expected after adding one article.
         EXPECT_EQ(w.gridRows().size(), 2u) << "the grid does not show the article added";
       }},
      {"single article's row edited", [](Window& main) { main.clickTreeNode("Einzelartikel"); },
       [](Window& w) {
         inModal([&] { editRow(w, 1); }, [](Window& row) {
           EXPECT_EQ(row.caption(), "Zeile bearbeiten");
           typeQuantity(row, "7");
           row.click("Übernehmen");
         });
         // The grid is read 0-based, so row 0 is the row that `editRow(w, 1)` edited.
         EXPECT_EQ(w.gridRows().at(0).at(3), "7");
       }},
      {"single article's row deleted", [](Window& main) { main.clickTreeNode("Einzelartikel"); },
       [](Window& w) {
         w.clickGridRow(1);
         w.click("Zeile löschen");
         // An empty grid reads as one empty row, not as no rows.
         EXPECT_EQ(w.gridRows(), (std::vector<std::vector<std::string>>{{}}));
       }},
      {"price settings", [](Window& main) { main.clickTreeNode("Kalkulationsgrundlagen"); },
       [](Window& w) {
         w.choose(w.fieldBeside("Preisdatenbank:"), "Preisliste2025");
         w.typeOver("Stundensatz (EUR):", "60");
         w.typeOver("Rabatt (%):", "12,5");
       }},
      {"project data", [](Window& main) { main.clickTreeNode("Projektdaten"); },
       [](Window& w) {
         w.typeOver("Bauvorhaben:", "Sporthalle Ost");
         w.typeOver("Bearbeiter:", "Jonas Beispiel");
       }},
      {"client data", [](Window& main) { main.clickTreeNode("Kundendaten"); },
       [](Window& w) {
         w.typeOver("Name:", "Stadtwerke Nordhafen");
         w.typeOver("Anschrift:", "Kaiweg 4, 24103 Kiel");
       }},
      {"GAEB header", [](Window& main) { main.clickTreeNode("GAEB-Kopfdaten"); },
       [](Window& w) { w.typeOver("Leistungsverzeichnis:", "LV Sanitaer Halle"); }},
      {"UGL header", [](Window& main) { main.clickTreeNode("UGL-Kopfdaten"); },
       [](Window& w) {
         w.typeOver("Auftragstext:", "Bestellung Halle Ost");
         w.choose(w.fieldBeside("Anfrageart:"), "BE");
       }},
      {"print options", [](Window& main) { main.clickTreeNode("Druckoptionen"); },
       [](Window& w) {
         w.typeOver("Vorsatz der Wandnummer:", "H-");
         tick(w, "Listen ohne Preise");
       }},
      {"clerk data", [](Window& main) { main.clickTreeNode("Sachbearbeiter"); },
       [](Window& w) { w.typeOver("Name:", "Jonas Beispiel"); }},
  };
  return windows;
}

// An unknown name adds a non-fatal failure and returns nullptr, so callers must check the pointer
// before using it.
const DemoWindow* demoWindow(const std::string& name) {
  for (const DemoWindow& w : demoWindows())
    if (name == w.name) return &w;
  ADD_FAILURE() << "no demo window \"" << name << "\"";
  return nullptr;
}

namespace {

// The save question, as "Neu" and "Öffnen" ask it.
bool isSaveQuestion(const std::string& message) {
  // Both parts must match: the text must start with the question and contain "speichern ?"
  // somewhere.
  return message.rfind("Wollen Sie die Änderungen", 0) == 0 && message.find("speichern ?") != std::string::npos;
}

}  // namespace

void SavedProjectTest::SetUp() {
  StartedProgramTest::SetUp();
  // The project gets one wall and then one article with quantity 3 before it is saved.
  withoutModal([&] { main->click("Standardwand"); });
  inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
    inModal([&] { w.doubleClickTreeNode("OL-600.100 Wannenträger"); }, [](Window& choice) {
      typeQuantity(choice, "3");
      choice.click("Übernehmen");
    });
    w.click("Schließen");
  });
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Speichern unter...");
  start = fileText(file);
  // The saved text is kept in `start` and must hold a line reading "31;3;". Later steps depend on
  // this saved project.
  ASSERT_NE(start.find("\n31;3;\n"), std::string::npos) << start;
}

void SavedProjectTest::openTheProject(bool changed) {
  // The file is written again from `start`, so changes saved in the meantime cannot affect what is
  // opened.
  std::filesystem::remove(file);
  std::ofstream(file, std::ios::binary) << start;
  program->ui().queueFile(file.string());
  main->press(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(main->gridRows().size(), 1u);
  // When `changed` is set, an extra wall makes the open project differ from the saved file.
  if (changed) withoutModal([&] { main->click("Standardwand"); });
}

bool asksToSave(RunningProgram& program, Window& main) {
  // Only messages that appear after this count are checked, so an earlier save question does not
  // count.
  const size_t before = program.messages().size();
  // std::nullopt is queued as the file choice for Ctrl+O.
  program.ui().queueFile(std::nullopt);
  main.press(Qt::Key_O, Qt::ControlModifier);
  const std::vector<std::string> messages = program.messages();
  return std::any_of(messages.begin() + static_cast<std::ptrdiff_t>(before), messages.end(), isSaveQuestion);
}

bool SavedProjectTest::asksToSave() { return flow::asksToSave(*program, *main); }

std::string SavedProjectTest::savedList(const std::string& command) {
  main->chooseMenu("Listen", command);
  Window list = listWindow();
  const std::filesystem::path rtf = folder / (command + ".rtf");
  // The old file is removed first, so text from an earlier run cannot be returned if saving fails.
  std::filesystem::remove(rtf);
  program->ui().queueFile(rtf.string());
  list.clickTool("Speichern");
  // The list window is closed only if it still exists after saving.
  if (list.widget()) list.widget()->close();
  return fileText(rtf);
}

// Entries are keyed by "dialog element name". The result holds the keys from `b` that are missing
// from `a` or have different values, in `b`'s order, followed by the keys left over from `a` in
// sorted order. For example, if a holds X={1},Z and b holds X={2},Y, the result is X, Y, Z.
std::vector<std::string> differences(const std::string& a, const std::string& b) {
  std::vector<ol::Store::Entry> left, right;
  // If either text fails to parse, the result is a single marker entry.
  if (!ol::parseProject(a, &left) || !ol::parseProject(b, &right)) return {"(no project file)"};
  std::map<std::string, std::vector<std::string>> values;
  // If a key appears twice in `a`, the later entry's values replace the earlier ones.
  for (const ol::Store::Entry& e : left) values[e.dialog + " " + e.element + " " + e.name] = e.values;
  std::vector<std::string> differ;
  for (const ol::Store::Entry& e : right) {
    const std::string key = e.dialog + " " + e.element + " " + e.name;
    auto it = values.find(key);
    if (it == values.end() || it->second != e.values) differ.push_back(key);
    // A matched key is removed, so what remains afterwards exists only in `a`. A key repeated in
    // `b` is then reported at its second occurrence.
    if (it != values.end()) values.erase(it);
  }
  for (const auto& [key, v] : values) differ.push_back(key);
  return differ;
}

}  // namespace kav::flow
