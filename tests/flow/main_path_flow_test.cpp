// The demo's main path after the walls, as a new user walks it: the four
// lists open from the "Listen" menu and from the button bar, print to a PDF
// printer, save as RTF and export GAEB 90 and UGL files; the project is
// saved, emptied by "Neu", opened again and comes back after a restart.
// Results are read where the user finds them: the PDF's text, the saved
// files, the grid and the windows.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QToolButton>

#include <algorithm>

#include <filesystem>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"
#include "tests/textdoc/external_tools.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// A wall named `name`, planned with "Neue Wand" and accepted.
void planWall(Window& main, const std::string& name, const std::string& width) {
  inModal([&] { main.click("Neue Wand"); },
          [&](Window& w) {
            w.typeOver("Wandbreite (mm):", width);
            w.typeOver("Bezeichnung der Wand:", name);
            w.click("Übernehmen");
          });
}

bool havePoppler() {
  return !textdoc::test::findProgram("pdftotext").empty() && !textdoc::test::findProgram("pdfinfo").empty();
}

// The text of every page of a PDF.
std::string pdfText(const fs::path& pdf) {
  std::string text;
  for (int p = 1, n = textdoc::test::pdfPageCount(pdf.string()); p <= n; ++p)
    text += textdoc::test::pdfPageText(pdf.string(), p);
  return text;
}

class MainPathFlow : public StartedProgramTest {
 protected:
  // The list `command` of the "Listen" menu printed to a PDF printer into
  // `pdf`; the PDF's text.
  std::string printedList(const std::string& command, const fs::path& pdf) {
    main->chooseMenu("Listen", command);
    Window list = listWindow();
    program->ui().queuePdfPrinter(pdf.string());
    list.clickTool("Drucken");
    return pdfText(pdf);
  }
};

// Each list from the menu: its window shows it under its title; printed to
// a PDF printer and saved as RTF it holds the project's walls.
TEST_F(MainPathFlow, EveryListPrintsToPdfAndSavesAsRtf) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  planWall(*main, "Bad OG", "1500");
  struct ListCase {
    const char* command;  // of the "Listen" menu
    const char* title;    // the document's title
    const char* shows;    // a text of the wall's part of the list
  } const cases[] = {
      {"Ausschreibung", "Ausschreibung", "Vorwandinstallation"},
      {"Kalkulation", "Kalkulation", "Tragprofil"},
      {"Materialliste", "Materialliste", "Tragprofil"},
      {"Detailliste", "Detailliste", "Bad OG"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string printed = printedList(c.command, folder / (std::string(c.command) + ".pdf"));
    Window list = listWindow();
    EXPECT_NE(printed.find(c.title), std::string::npos) << printed;
    EXPECT_NE(printed.find(c.shows), std::string::npos) << printed;
    const fs::path rtf = folder / (std::string(c.command) + ".rtf");
    program->ui().queueFile(rtf.string());
    list.clickTool("Speichern");
    EXPECT_NE(fileText(rtf).find(c.title), std::string::npos) << "no " << c.title << " in " << rtf;
  }
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The tender exports GAEB 90, the material list UGL, both opened from the
// button bar.
TEST_F(MainPathFlow, TheTenderExportsGaebAndTheMaterialListUgl) {
  planWall(*main, "Bad OG", "1500");
  main->click(main->barButton("Ausschreibung"));
  Window tender = listWindow();
  const fs::path d81 = folder / "Ausschreibung.d81";
  program->ui().queueFile(d81.string());
  tender.clickTool("GAEB 90");
  const std::string gaeb = fileText(d81);
  EXPECT_EQ(gaeb.substr(0, 2), "00") << gaeb;
  EXPECT_NE(gaeb.find("Montageelement"), std::string::npos) << gaeb;
  main->click(main->barButton("Materialliste"));
  Window material = listWindow();
  const fs::path ugl = folder / "Material.ugl";
  program->ui().queueFile(ugl.string());
  material.clickTool("UGL");
  EXPECT_NE(fileText(ugl).find("OL-100.001"), std::string::npos) << fileText(ugl);
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// Every tool of a list window is reached by the Tab key alone and clicked
// by Space: the tender exports GAEB 90, the material list UGL, with the
// keyboard only; the greyed tools are passed over.
TEST_F(MainPathFlow, EveryToolOfAListWindowIsReachedByTheKeyboard) {
  planWall(*main, "Bad OG", "1500");
  struct List {
    const char* button;
    std::vector<std::string> tools;  // those enabled
    const char* exportTool;
    const char* file;
    const char* content;
  } const lists[] = {
      {"Ausschreibung", {"Drucken", "Kopieren", "Speichern", "GAEB 90"}, "GAEB 90", "Ausschreibung.d81", "Montageelement"},
      {"Materialliste", {"Drucken", "Kopieren", "Speichern", "UGL"}, "UGL", "Material.ugl", "OL-100.001"},
  };
  auto focusedTool = [](Window& w) -> std::string {
    auto* tool = qobject_cast<QToolButton*>(w.focused());
    return tool ? tool->text().trimmed().toStdString() : std::string();
  };
  for (const List& l : lists) {
    SCOPED_TRACE(l.button);
    main->click(main->barButton(l.button));
    Window list = listWindow();
    std::vector<std::string> reached;
    for (int i = 0; i < 12; ++i) {
      list.press(Qt::Key_Tab);
      const std::string tool = focusedTool(list);
      if (!tool.empty() && std::find(reached.begin(), reached.end(), tool) == reached.end()) reached.push_back(tool);
    }
    std::vector<std::string> expected = l.tools;
    std::sort(reached.begin(), reached.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reached, expected);
    for (int i = 0; i < 12 && focusedTool(list) != l.exportTool; ++i) list.press(Qt::Key_Tab);
    ASSERT_EQ(focusedTool(list), l.exportTool);
    const fs::path file = folder / l.file;
    program->ui().queueFile(file.string());
    list.press(Qt::Key_Space);
    EXPECT_NE(fileText(file).find(l.content), std::string::npos) << fileText(file);
    list.press(Qt::Key_Escape);
  }
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The project's single articles (no wall's) are ordered with the walls'
// material: the material list prints them in their group, the UGL order
// holds them.
TEST_F(MainPathFlow, TheSingleArticlesAreInTheMaterialListAndTheOrder) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  planWall(*main, "Bad OG", "1500");
  inModal([&] { main->clickTreeNode("Einzelartikel"); },
          [&](Window& w) {
            w.clickTreeNode("OL-600.100 Wannenträger");
            inModal([&] { w.click("Artikel hinzufügen"); },
                    [&](Window& choice) {
                      choice.typeOver("Menge:", "2");
                      choice.click("Übernehmen");
                    });
            w.click("Schließen");
          });
  const std::string printed = printedList("Materialliste", folder / "Material.pdf");
  EXPECT_NE(printed.find("Wannenaufbau"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Wannenträger 170 x 75 cm"), std::string::npos) << printed;
  const fs::path ugl = folder / "Material.ugl";
  program->ui().queueFile(ugl.string());
  listWindow().clickTool("UGL");
  EXPECT_NE(fileText(ugl).find("OL-600.100"), std::string::npos) << fileText(ugl);
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The price settings the user accepts are the calculation's: the older price
// list without a discount prices the support profile at its list price.
TEST_F(MainPathFlow, ThePriceSettingsPriceTheCalculation) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  planWall(*main, "Bad OG", "1500");
  inModal([&] { main->clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& w) {
            w.choose(w.fieldBeside("Preisdatenbank:"), "Preisliste2025");
            EXPECT_EQ(Window::text(w.fieldBeside("aktuelle Datenbank:")), "Preisliste2025");
            w.typeOver("Rabatt (%):", "0");
            w.click("Übernehmen");
          });
  const std::string printed = printedList("Kalkulation", folder / "Kalkulation.pdf");
  // Support profile: 8,90 EUR a metre in 2026, 4 % less in 2025.
  EXPECT_NE(printed.find(shownNumber(8.54, 2) + " EUR"), std::string::npos) << printed;
  EXPECT_EQ(printed.find(shownNumber(8.90, 2) + " EUR"), std::string::npos) << printed;
  // Without a discount the wall's note names the VAT alone.
  EXPECT_NE(printed.find("(inkl. 19 % MwSt.)"), std::string::npos) << printed;
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// A click on the tab card `name` of the window's tab strip.
void clickCard(Window& w, const std::string& name) {
  for (QTabBar* tabs : w.widget()->findChildren<QTabBar*>()) {
    for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) {
      if (tabs->tabText(i).toStdString() != name) continue;
      w.click(tabs, tabs->tabRect(i).center());
      return;
    }
  }
  ADD_FAILURE() << "no tab card \"" << name << "\"";
}

// The equipment the user chooses for the wall chosen in the project grid
// is that wall's: the material list orders it, the other wall keeps the
// standard equipment, and the cards show it again.
TEST_F(MainPathFlow, TheEquipmentOfAWallGoesIntoItsLists) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  planWall(*main, "Bad OG", "1500");
  planWall(*main, "Gaeste-WC", "1200");
  main->clickGridRow(2);
  inModal([&] { main->clickTreeNode("Ausstattung"); },
          [&](Window& w) {
            EXPECT_EQ(w.caption(), "Ausstattung der Wand \"Gaeste-WC\"");
            w.choose(w.fieldBeside("Betätigungsplatte:"), "Betätigungsplatte Duo, chrom matt");
            clickCard(w, "Anschluss");
            w.choose(w.fieldBeside("Anschlussbogen:"), "DN 110");
            // The user clicks the box, not the empty width beside its text.
            QWidget* sound = w.find("Schallschutz-Set");
            if (sound) w.click(sound, QPoint(8, sound->height() / 2));
            clickCard(w, "Zubehör");
            w.typeOver("Anzahl Ablagen:", "2");
            w.click("Übernehmen");
          });
  const std::string printed = printedList("Materialliste", folder / "Material.pdf");
  for (const char* article : {"chrom matt", "Anschlussbogen DN 110", "Schallschutz-Set", "Ablage 600 mm",
                              "Betätigungsplatte Duo, weiß", "Anschlussbogen DN 90"})
    EXPECT_NE(printed.find(article), std::string::npos) << article << " is not ordered";

  main->clickGridRow(2);
  inModal([&] { main->clickTreeNode("Ausstattung"); },
          [&](Window& w) {
            EXPECT_EQ(Window::text(w.fieldBeside("Betätigungsplatte:")), "Betätigungsplatte Duo, chrom matt");
            clickCard(w, "Anschluss");
            EXPECT_EQ(Window::text(w.fieldBeside("Anschlussbogen:")), "DN 110");
            clickCard(w, "Zubehör");
            EXPECT_EQ(Window::text(w.fieldBeside("Anzahl Ablagen:")), "2");
            w.click("Abbrechen");
          });
  main->clickGridRow(1);
  inModal([&] { main->clickTreeNode("Ausstattung"); },
          [&](Window& w) {
            EXPECT_EQ(w.caption(), "Ausstattung der Wand \"Bad OG\"");
            EXPECT_EQ(Window::text(w.fieldBeside("Betätigungsplatte:")), "Betätigungsplatte Duo, weiß");
            w.click("Abbrechen");
          });
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// Whether a row of the project grid shows `name`.
bool gridShows(Window& main, const std::string& name) {
  for (const auto& row : main.gridRows())
    for (const std::string& cell : row)
      if (cell == name) return true;
  return false;
}

// "Info..." of the help menu names the program and its version.
TEST_F(MainPathFlow, TheHelpMenusInfoNamesTheProgramAndItsVersion) {
  main->chooseMenu("Hilfe", "Info...");
  EXPECT_EQ(program->messages(),
            std::vector<std::string>{
                "Orlando Vorwandplaner\nVersion OL-Demo 1.0.0\n\nEin Demoprogramm: Preise und Montagezeiten sind "
                "frei erfunden."});
}

// Saved with "Speichern" (an untitled project asks for its file), emptied
// with "Neu" (which asks about changes made since), opened again with
// "Öffnen...", and opened after a restart: the walls come back, and so do
// their entries in the wall configuration.
TEST_F(MainPathFlow, AProjectIsSavedEmptiedOpenedAndComesBackAfterARestart) {
  planWall(*main, "Bad OG", "1500");
  planWall(*main, "Gaeste-WC", "900");
  const fs::path file = folder / "Projekt.qdl";
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Speichern");
  EXPECT_NE(fileText(file).find("Bad OG"), std::string::npos);
  // The title names the project's file from now on.
  EXPECT_EQ(main->caption(), "Orlando Vorwandplaner - [" + file.string() + "]");

  withoutModal([&] { main->click("Standardwand"); });
  program->ui().queueAnswer(ui::Answer::No);
  main->chooseMenu("Datei", "Neu");
  EXPECT_FALSE(gridShows(*main, "Bad OG")) << "the new project still has the walls";
  EXPECT_EQ(program->messages(), std::vector<std::string>{"Wollen Sie die Änderungen am aktuellen Projekt speichern ?"});
  EXPECT_EQ(fileText(file).find("Wand 3"), std::string::npos) << "the answer No saved the project";

  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Öffnen...");
  EXPECT_TRUE(gridShows(*main, "Bad OG"));
  EXPECT_TRUE(gridShows(*main, "Gaeste-WC"));
  EXPECT_FALSE(gridShows(*main, "Wand 3"));

  program.reset();
  RunningProgram restarted(folder);
  ASSERT_EQ(restarted.start(), program::StartupResult::Running);
  Window again = restarted.mainWindow();
  EXPECT_FALSE(gridShows(again, "Bad OG")) << "a new start begins with an empty project";
  restarted.ui().queueFile(file.string());
  again.chooseMenu("Datei", "Öffnen...");
  ASSERT_TRUE(gridShows(again, "Bad OG"));
  again.clickGridRow(1);
  inModal([&] { again.click("Wand bearbeiten"); },
          [&](Window& w) {
            EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), "Bad OG");
            EXPECT_EQ(Window::text(w.fieldBeside("Wandbreite (mm):")), "1500");
            w.click("Abbrechen");
          });
  EXPECT_EQ(restarted.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
