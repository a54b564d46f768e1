// "Abbrechen" of a window that changes the project leaves the project as the
// window found it, whatever the user did in it and in the windows over it:
// the lists bill nothing of it, the saved file holds nothing of it, and the
// project counts as changed exactly when it did before the window opened.
// One table of every such window of the demo, each cancelled by a click on
// "Abbrechen" and by Escape from the saved project, and by the tool
// "Abbrechen" of the "Dialog" menu from a project changed before: the
// material list and the file saved afterwards are those that the window
// opened and cancelled without a change leaves.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTabBar>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "editions/OL/action/project_file.h"
#include "platform/ui/recording_ui.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

// The save question, as "Neu" and "Öffnen" ask it.
bool isSaveQuestion(const std::string& message) {
  return message.rfind("Wollen Sie die Änderungen", 0) == 0 && message.find("speichern ?") != std::string::npos;
}

// A click on a check box's box, at its left end.
void tick(Window& w, const std::string& caption) {
  QWidget* box = w.find(caption);
  if (box) w.click(box, QPoint(8, box->height() / 2));
}

// A click on the tab card `name`.
void clickCard(Window& w, const std::string& name) {
  for (QTabBar* tabs : w.widget()->findChildren<QTabBar*>()) {
    for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) {
      if (tabs->tabText(i).toStdString() == name) return w.click(tabs, tabs->tabRect(i).center());
    }
  }
  ADD_FAILURE() << "no tab card \"" << name << "\" in \"" << w.caption() << "\"";
}

// The quantity of the article choice or the row editor, typed over.
void typeQuantity(Window& w, const std::string& quantity) {
  w.click(w.fieldBeside("Menge:"));
  w.press(Qt::Key_Home);
  w.press(Qt::Key_End, Qt::ShiftModifier);
  w.type(quantity);
}

// How the user leaves the window.
enum class Gesture { Click, Escape, Tool };
const char* nameOf(Gesture g) { return g == Gesture::Click ? "click" : g == Gesture::Escape ? "Escape" : "tool"; }

void cancel(Window& w, Gesture g) {
  switch (g) {
    case Gesture::Click: w.click("Abbrechen"); break;
    case Gesture::Escape: w.press(Qt::Key_Escape); break;
    case Gesture::Tool: w.chooseMenu("Dialog", "Abbrechen"); break;
  }
}

// A window of the demo that changes the project: how the user opens it from
// the main window, and what the user changes in it.
struct WindowCase {
  const char* name;
  std::function<void(Window& main)> open;
  std::function<void(Window& w)> change;
};

const WindowCase kWindows[] = {
    {"new wall", [](Window& main) { main.click("Neue Wand"); },
     [](Window& w) {
       w.typeOver("Wandbreite (mm):", "1750");
       w.typeOver("Bezeichnung der Wand:", "Bad EG");
     }},
    {"edited wall",
     [](Window& main) {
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
       inModal([&] { w.doubleClickTreeNode("OL-700.020 Haltegriff-Set"); }, [](Window& choice) {
         EXPECT_EQ(choice.caption(), "Artikel auswählen");
         typeQuantity(choice, "4");
         choice.click("Übernehmen");
       });
       EXPECT_EQ(w.gridRows().size(), 2u) << "the grid does not show the article added";
     }},
    {"single article's row edited", [](Window& main) { main.clickTreeNode("Einzelartikel"); },
     [](Window& w) {
       inModal([&] { w.clickGridRow(1, true); }, [](Window& row) {
         EXPECT_EQ(row.caption(), "Zeile bearbeiten");
         typeQuantity(row, "7");
         row.click("Übernehmen");
       });
       EXPECT_EQ(w.gridRows().at(0).at(3), "7");
     }},
    {"single article's row deleted", [](Window& main) { main.clickTreeNode("Einzelartikel"); },
     [](Window& w) {
       w.clickGridRow(1);
       w.click("Zeile löschen");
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

// The entries in which two project files differ, as "dialog element name".
std::vector<std::string> differences(const std::string& a, const std::string& b) {
  std::vector<ol::Store::Entry> left, right;
  if (!ol::parseProject(a, &left) || !ol::parseProject(b, &right)) return {"(no project file)"};
  std::map<std::string, std::vector<std::string>> values;
  for (const ol::Store::Entry& e : left) values[e.dialog + " " + e.element + " " + e.name] = e.values;
  std::vector<std::string> differ;
  for (const ol::Store::Entry& e : right) {
    const std::string key = e.dialog + " " + e.element + " " + e.name;
    auto it = values.find(key);
    if (it == values.end() || it->second != e.values) differ.push_back(key);
    if (it != values.end()) values.erase(it);
  }
  for (const auto& [key, v] : values) differ.push_back(key);
  return differ;
}

class WindowCancelFlow : public StartedProgramTest {
 protected:
  // The project every case starts from: a standard wall and a single
  // article, saved into its file.
  void SetUp() override {
    StartedProgramTest::SetUp();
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
    ASSERT_NE(start.find("\n31;3;\n"), std::string::npos) << start;
  }

  // The saved project opened again: unchanged, as the file has it; changed
  // when `changed`: a standard wall added.
  void openTheProject(bool changed) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << start;
    program->ui().queueFile(file.string());
    main->press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(main->gridRows().size(), 1u);
    if (changed) withoutModal([&] { main->click("Standardwand"); });
  }

  // Whether the save question comes before the project is left: "Öffnen"
  // (Strg+O) asks it as "Neu" does, and the project stays when the file
  // choice is cancelled (or, asked, the save's).
  bool asksToSave() {
    const size_t before = program->messages().size();
    program->ui().queueFile(std::nullopt);
    main->press(Qt::Key_O, Qt::ControlModifier);
    const std::vector<std::string> messages = program->messages();
    return std::any_of(messages.begin() + static_cast<std::ptrdiff_t>(before), messages.end(), isSaveQuestion);
  }

  // The material list as the user saves it from its window.
  std::string materialList() {
    main->chooseMenu("Listen", "Materialliste");
    Window list = listWindow();
    const fs::path rtf = folder / "Materialliste.rtf";
    fs::remove(rtf);
    program->ui().queueFile(rtf.string());
    list.clickTool("Speichern");
    if (list.widget()) list.widget()->close();
    return fileText(rtf);
  }

  // What the user finds after the window `c` was opened, `change` made in
  // it when given, and the window cancelled by `gesture`: the material list,
  // whether the project counts as changed, and the file "Speichern" (Strg+S)
  // writes then.
  struct Found {
    std::string material;
    bool asksToSave = false;
    std::string file;
  };
  Found afterCancel(const WindowCase& c, Gesture gesture, bool change) {
    inModal([&] { c.open(*main); }, [&](Window& w) {
      if (change) c.change(w);
      cancel(w, gesture);
      EXPECT_FALSE(w.isOpen()) << "the window stays open";
    });
    Found found;
    found.material = materialList();
    found.asksToSave = asksToSave();
    main->press(Qt::Key_S, Qt::ControlModifier);
    found.file = fileText(file);
    return found;
  }

  // What a cancelled window leaves is what the window left untouched.
  static void expectSame(const Found& cancelled, const Found& untouched) {
    EXPECT_TRUE(cancelled.material == untouched.material) << "the material list differs";
    EXPECT_EQ(differences(untouched.file, cancelled.file), std::vector<std::string>{});
    EXPECT_EQ(cancelled.material.find("OL-700.020"), std::string::npos) << "the article added is billed";
    EXPECT_NE(cancelled.material.find("OL-600.100"), std::string::npos) << "the project's article is not billed";
  }

  fs::path file = folder / "Projekt.qdl";
  std::string start;
};

// Each window from the saved project, cancelled by a click on "Abbrechen"
// and by Escape; from the project changed before (a wall added), cancelled
// by the tool "Abbrechen" of the "Dialog" menu. Each time the same window
// opened and cancelled without a change gives what the user must find.
TEST_F(WindowCancelFlow, ACancelledWindowLeavesTheProjectAsItFoundIt) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    openTheProject(false);
    const Found untouched = afterCancel(c, Gesture::Click, false);
    EXPECT_FALSE(untouched.asksToSave);
    // The project is as the file has it, saved: each cancel leaves it so.
    for (Gesture g : {Gesture::Click, Gesture::Escape}) {
      SCOPED_TRACE(nameOf(g));
      const Found cancelled = afterCancel(c, g, true);
      EXPECT_FALSE(cancelled.asksToSave) << "the project counts as changed";
      expectSame(cancelled, untouched);
    }
    SCOPED_TRACE("changed before, tool");
    openTheProject(true);
    const Found changedUntouched = afterCancel(c, Gesture::Tool, false);
    openTheProject(true);
    const Found changed = afterCancel(c, Gesture::Tool, true);
    EXPECT_TRUE(changedUntouched.asksToSave);
    EXPECT_TRUE(changed.asksToSave) << "the project no longer counts as changed";
    expectSame(changed, changedUntouched);
  }
}

// "Abbrechen" of a window over the single articles (its button, its tool)
// leaves the project as that window found it and closes it alone: what the
// user did below it stays, and "Schließen" takes it into the project.
TEST_F(WindowCancelFlow, CancellingAWindowAboveLeavesWhatWasDoneBelow) {
  const auto cancelledChoice = [](bool byTool) {
    return [byTool](Window& w) {
      w.clickGridRow(1);
      w.click("Zeile löschen");
      inModal([&] { w.doubleClickTreeNode("OL-700.020 Haltegriff-Set"); }, [&](Window& choice) {
        typeQuantity(choice, "4");
        if (byTool) {
          choice.chooseMenu("Bearbeiten", "Abbrechen");
        } else {
          choice.click("Abbrechen");
        }
      });
    };
  };
  struct Case {
    const char* name;
    std::function<void(Window&)> act;
    bool rowDeleted;  // below, in the single articles
  } const cases[] = {
      {"a row deleted, the choice cancelled by its button", cancelledChoice(false), true},
      {"a row deleted, the choice cancelled by its tool", cancelledChoice(true), true},
      {"the row deleted in the row editor, which is cancelled",
       [](Window& w) {
         inModal([&] { w.clickGridRow(1, true); }, [](Window& row) {
           row.click("Löschen");
           row.click("Abbrechen");
         });
         EXPECT_EQ(w.gridRows().size(), 1u) << "the grid does not show the row again";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openTheProject(false);
    inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
      c.act(w);
      w.click("Schließen");
    });
    const std::string material = materialList();
    EXPECT_EQ(material.find("OL-600.100") == std::string::npos, c.rowDeleted);
    EXPECT_EQ(material.find("OL-700.020"), std::string::npos) << "the article not added is billed";
    main->press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fileText(file).find("\n31;3;\n") == std::string::npos, c.rowDeleted);
  }
}

// The single article added in its window, then "Abbrechen": nothing of it
// is billed, and the project counts as unchanged: a new project asks
// nothing.
TEST_F(WindowCancelFlow, AnArticleAddedAndCancelledLeavesNoTrace) {
  const WindowCase& added = *std::find_if(std::begin(kWindows), std::end(kWindows), [](const WindowCase& c) {
    return std::string(c.name) == "single article added";
  });
  inModal([&] { added.open(*main); }, [&](Window& w) {
    added.change(w);
    w.click("Abbrechen");
  });
  EXPECT_EQ(materialList().find("OL-700.020"), std::string::npos);
  const size_t before = program->messages().size();
  main->press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(program->messages().size(), before) << program->messages().back();
  EXPECT_EQ(main->gridRows(), (std::vector<std::vector<std::string>>{{}})) << "no new project";
}

}  // namespace
}  // namespace kav::flow

