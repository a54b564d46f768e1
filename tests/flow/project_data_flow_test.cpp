// The project's own data (project and client data, the GAEB and UGL header,
// the print options) as the user enters it: accepted entries are shown again
// when the user comes back to the dialog, a cancelled entry is not, and the
// entries go with the project file: saved, a new project starts from the
// defaults again, the opened file brings them back, also after a restart.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

// One text field of a project dialog: the tree node that opens the dialog,
// the field's label, the table's default and what the user types. The GAEB
// header's "Übernehmen" also saves its entries as the defaults (RETDB), for
// the next new project as for the next start.
struct Field {
  const char* node;
  const char* label;
  const char* preset;
  const char* typed;
  bool savedAsDefault = false;
};
const Field kFields[] = {
    {"Projektdaten", "Bauvorhaben:", "Neubau Musterhaus", "Sporthalle Ost"},
    {"Projektdaten", "Architekt:", "Planungsbüro Nord", ""},
    {"Projektdaten", "Bearbeiter:", "", "Jonas Beispiel"},
    {"Kundendaten", "Name:", "Bauherr Muster", "Stadtwerke Nordhafen"},
    {"Kundendaten", "Anschrift:", "Hauptstraße 1, 12345 Musterstadt", "Kaiweg 4, 24103 Kiel"},
    {"GAEB-Kopfdaten", "Leistungsverzeichnis:", "Vorwandinstallation Sanitär", "LV Sanitaer Halle", true},
    {"UGL-Kopfdaten", "Auftragstext:", "Vorwandinstallation Neubau Musterhaus", "Bestellung Halle Ost"},
    {"Druckoptionen", "Vorsatz der Wandnummer:", "W-", "H-"},
};

const char* const kNewProjectQuestion = "Wollen Sie die Änderungen am aktuellen Projekt speichern ?";

std::string shown(Window& main, const Field& f) {
  std::string text;
  inModal([&] { main.clickTreeNode(f.node); }, [&](Window& w) {
    text = Window::text(w.fieldBeside(f.label));
    w.click("Abbrechen");
  });
  return text;
}

bool ticked(Window& w, const std::string& caption) {
  auto* box = qobject_cast<QAbstractButton*>(w.find(caption));
  return box && box->isChecked();
}

// A click on a check box's or option button's box, at its left end.
void tick(Window& w, const std::string& caption) {
  QWidget* box = w.find(caption);
  if (box) w.click(box, QPoint(8, box->height() / 2));
}

// Types every field's entry, each dialog accepted with "Übernehmen"; beside
// them chooses "BE" in the UGL header's combo box, and in the print options
// the title "Leistungsverzeichnis" and "Listen ohne Preise".
void enterEverything(Window& main) {
  for (const Field& f : kFields) {
    inModal([&] { main.clickTreeNode(f.node); }, [&](Window& w) {
      w.typeOver(f.label, f.typed);
      if (std::string(f.node) == "UGL-Kopfdaten") w.choose(w.fieldBeside("Anfrageart:"), "BE");
      if (std::string(f.node) == "Druckoptionen") {
        tick(w, "Leistungsverzeichnis");
        tick(w, "Listen ohne Preise");
      }
      w.click("Übernehmen");
      EXPECT_FALSE(w.isOpen()) << f.node;
    });
  }
}

void expectShown(Window& main, bool typed, const std::string& when) {
  for (const Field& f : kFields)
    EXPECT_EQ(shown(main, f), typed || f.savedAsDefault ? f.typed : f.preset) << f.label << ", " << when;
  EXPECT_EQ(shown(main, {"UGL-Kopfdaten", "Anfrageart:", "AN", "BE"}), typed ? "BE" : "AN") << when;
  bool register_ = false, noPrices = false;
  inModal([&] { main.clickTreeNode("Druckoptionen"); }, [&](Window& w) {
    register_ = ticked(w, "Leistungsverzeichnis");
    noPrices = ticked(w, "Listen ohne Preise");
    EXPECT_NE(ticked(w, "Ausschreibung"), register_) << when;
    w.click("Abbrechen");
  });
  EXPECT_EQ(register_, typed) << "Leistungsverzeichnis, " << when;
  EXPECT_EQ(noPrices, typed) << "Listen ohne Preise, " << when;
}

// The project preview of the project data, exported as RTF into `file`
// through its "Exportieren" command; the file's text.
std::string exportedPreview(RunningProgram& program, Window& main, const std::filesystem::path& file) {
  std::filesystem::remove(file);
  inModal([&] { main.clickTreeNode("Projektdaten"); }, [&](Window& w) {
    inModal([&] { w.click("Projektvorschau"); }, [&](Window& preview) {
      program.ui().queueFile(file.string());
      preview.click("Exportieren");
      preview.widget()->close();
    });
    w.click("Abbrechen");
  });
  return fileText(file);
}

class ProjectDataFlow : public StartedProgramTest {};

// Pastes `text` over the entry of `field` with Strg+V.
void pasteOver(Window& w, QWidget* field, const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  w.click(field);
  if (qobject_cast<QPlainTextEdit*>(field)) {
    w.press(Qt::Key_Home, Qt::ControlModifier);
    w.press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  } else {
    w.press(Qt::Key_Home);
    w.press(Qt::Key_End, Qt::ShiftModifier);
  }
  w.press(Qt::Key_V, Qt::ControlModifier);
}

// The beeps the program gave so far.
size_t beeps(RunningProgram& program) {
  size_t n = 0;
  for (const ui::UiEvent& e : program.ui().events()) n += e.kind == ui::UiEvent::Kind::Beep;
  return n;
}

// What the user pastes from a spreadsheet (two cells: a tab between them)
// into single-line fields, and a remark: the fields show the tab as a space.
// The remark takes what a memo column holds: one character more, pasted or
// typed, is refused whole with a beep (as a text field refuses what its
// length has no room for), never cut to what fits. The saved project opens
// again with every field as the user saw it.
TEST_F(ProjectDataFlow, PastedTextsOpenAgainAsTheUserSawThem) {
  std::string site;
  inModal([&] { main->clickTreeNode("Projektdaten"); }, [&](Window& w) {
    pasteOver(w, w.fieldBeside("Bauvorhaben:"), "Sporthalle\tOst");
    site = Window::text(w.fieldBeside("Bauvorhaben:"));
    w.click("Übernehmen");
  });
  EXPECT_EQ(site, "Sporthalle Ost");
  const std::string longRemark = std::string(65536, 'x');
  std::vector<std::string> wall;
  QWidget* remarkField = nullptr;
  inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
    pasteOver(w, w.fieldBeside("Bezeichnung der Wand:"), "Bad\tOG");
    for (QWidget* f : w.fields())
      if (qobject_cast<QPlainTextEdit*>(f)) remarkField = f;
    ASSERT_NE(remarkField, nullptr);
    program->ui().clear();
    pasteOver(w, remarkField, longRemark);
    EXPECT_EQ(Window::text(remarkField), "") << "a remark past the memo's length was taken in part";
    EXPECT_EQ(beeps(*program), 1u) << "the refused paste was not heard";
    pasteOver(w, remarkField, longRemark.substr(1));
    EXPECT_EQ(beeps(*program), 1u);
    w.type("x");
    EXPECT_EQ(beeps(*program), 2u) << "the key past the memo's length was not refused audibly";
    wall = {Window::text(w.fieldBeside("Bezeichnung der Wand:")), Window::text(w.fieldBeside("Geplant am:")),
            Window::text(remarkField)};
    EXPECT_EQ(program->messages(), std::vector<std::string>{});
    w.click("Übernehmen");
  });
  ASSERT_EQ(wall.size(), 3u);
  EXPECT_EQ(wall[0], "Bad OG");
  EXPECT_EQ(wall[2], longRemark.substr(1)) << "the remark takes what a memo column holds";

  const std::filesystem::path file = folder / "Halle.qdl";
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Speichern unter...");
  main->chooseMenu("Datei", "Neu");
  ASSERT_EQ(main->gridRows(), (std::vector<std::vector<std::string>>{{}}));
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Öffnen...");
  EXPECT_EQ(program->messages(), std::vector<std::string>{});

  EXPECT_EQ(shown(*main, {"Projektdaten", "Bauvorhaben:", "", ""}), site);
  ASSERT_EQ(main->gridRows().size(), 1u);
  EXPECT_EQ(main->gridRows()[0][3], "Bad OG");
  main->clickGridRow(1);
  inModal([&] { main->click("Wand bearbeiten"); }, [&](Window& w) {
    std::string remark;
    for (QWidget* f : w.fields())
      if (qobject_cast<QPlainTextEdit*>(f)) remark = Window::text(f);
    EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), wall[0]);
    EXPECT_EQ(Window::text(w.fieldBeside("Geplant am:")), wall[1]);
    EXPECT_EQ(remark, wall[2]);
    w.click("Abbrechen");
  });
}

TEST_F(ProjectDataFlow, AcceptedEntriesAreShownAgainWhenTheUserComesBack) {
  enterEverything(*main);
  expectShown(*main, true, "second visit");
  // Coming back twice changes nothing; a double click on the node neither.
  expectShown(*main, true, "third visit");
  inModal([&] { main->doubleClickTreeNode("Projektdaten"); }, [&](Window& w) {
    EXPECT_EQ(Window::text(w.fieldBeside("Bauvorhaben:")), "Sporthalle Ost");
    w.click("Abbrechen");
  });
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

TEST_F(ProjectDataFlow, ThePreviewPrintsTheEntriesAfterTheUserCameBackToTheDialogs) {
  enterEverything(*main);
  expectShown(*main, true, "before the preview");
  std::string rtf = exportedPreview(*program, *main, folder / "Vorschau.rtf");
  for (const char* entry : {"Sporthalle Ost", "Jonas Beispiel", "Stadtwerke Nordhafen", "Kaiweg 4, 24103 Kiel"})
    EXPECT_NE(rtf.find(entry), std::string::npos) << entry;
  EXPECT_EQ(rtf.find("Neubau Musterhaus"), std::string::npos);

  // The entries are unsaved changes: "Neu" asks about them (the dialogs
  // closed with "Abbrechen" since do not take that back).
  program->ui().queueAnswer(ui::Answer::No);
  main->chooseMenu("Datei", "Neu");
  rtf = exportedPreview(*program, *main, folder / "Vorschau.rtf");
  EXPECT_NE(rtf.find("Neubau Musterhaus"), std::string::npos);
  EXPECT_EQ(rtf.find("Sporthalle Ost"), std::string::npos);
  EXPECT_EQ(program->messages(), std::vector<std::string>{kNewProjectQuestion});
}

// The tender of a one-wall project, saved as RTF from its list window; its
// GAEB 90 export and the material list's UGL order: the files' texts.
struct Outputs {
  std::string tender, gaeb, ugl;
};
Outputs outputs(RunningProgram& program, Window& main, const std::filesystem::path& folder) {
  Outputs out;
  main.chooseMenu("Listen", "Ausschreibung");
  Window tender = listWindow();
  program.ui().queueFile((folder / "Ausschreibung.rtf").string());
  tender.clickTool("Speichern");
  out.tender = fileText(folder / "Ausschreibung.rtf");
  program.ui().queueFile((folder / "Ausschreibung.d81").string());
  tender.clickTool("GAEB 90");
  out.gaeb = fileText(folder / "Ausschreibung.d81");
  main.chooseMenu("Listen", "Materialliste");
  Window material = listWindow();
  program.ui().queueFile((folder / "Material.ugl").string());
  material.clickTool("UGL");
  out.ugl = fileText(folder / "Material.ugl");
  return out;
}

TEST_F(ProjectDataFlow, TheTenderAndTheExportsCarryTheEntries) {
  inModal([&] { main->click("Neue Wand"); }, [&](Window& w) { w.click("Übernehmen"); });
  enterEverything(*main);
  expectShown(*main, true, "before the lists");  // the dialogs were reset and built again

  Outputs typed = outputs(*program, *main, folder.path());
  // The tender's head: the client, the clerk of the project and the
  // building project; its title from the print options.
  for (const char* entry : {"Stadtwerke Nordhafen", "Jonas Beispiel", "Kaiweg 4, 24103 Kiel", "Sporthalle Ost",
                            "Leistungsverzeichnis"})
    EXPECT_NE(typed.tender.find(entry), std::string::npos) << entry;
  EXPECT_EQ(typed.tender.find("Bauherr Muster"), std::string::npos);
  EXPECT_NE(typed.gaeb.find("LV Sanitaer Halle"), std::string::npos) << typed.gaeb;
  EXPECT_NE(typed.ugl.find("Bestellung Halle Ost"), std::string::npos) << typed.ugl;
  EXPECT_NE(typed.ugl.find("Jonas Beispiel"), std::string::npos) << typed.ugl;

  // A new project with a wall: the defaults (the GAEB header's were saved
  // as the defaults). The unsaved project is not saved.
  program->ui().queueAnswer(ui::Answer::No);
  main->chooseMenu("Datei", "Neu");
  inModal([&] { main->click("Neue Wand"); }, [&](Window& w) { w.click("Übernehmen"); });
  Outputs fresh = outputs(*program, *main, folder.path());
  EXPECT_NE(fresh.tender.find("Bauherr Muster"), std::string::npos);
  EXPECT_EQ(fresh.tender.find("Stadtwerke Nordhafen"), std::string::npos);
  EXPECT_EQ(fresh.tender.find("Sporthalle Ost"), std::string::npos);
  EXPECT_EQ(fresh.tender.find("Leistungsverzeichnis"), std::string::npos);
  EXPECT_NE(fresh.gaeb.find("LV Sanitaer Halle"), std::string::npos);
  EXPECT_NE(fresh.ugl.find("Vorwandinstallation Neubau Musterhaus"), std::string::npos) << fresh.ugl;
  EXPECT_EQ(program->messages(), std::vector<std::string>{kNewProjectQuestion});
}

TEST_F(ProjectDataFlow, ACancelledEntryIsDropped) {
  const Field& building = kFields[0];
  inModal([&] { main->clickTreeNode(building.node); }, [&](Window& w) {
    w.typeOver(building.label, building.typed);
    w.click("Übernehmen");
  });
  for (bool escape : {false, true}) {
    inModal([&] { main->clickTreeNode(building.node); }, [&](Window& w) {
      w.typeOver(building.label, "Verworfen");
      if (escape) {
        w.press(Qt::Key_Escape);
      } else {
        w.click("Abbrechen");
      }
    });
    EXPECT_EQ(shown(*main, building), building.typed) << (escape ? "Escape" : "Abbrechen");
  }
}

TEST_F(ProjectDataFlow, TheEntriesGoWithTheProjectFile) {
  std::filesystem::path file = folder / "Sporthalle.qdl";
  enterEverything(*main);
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Speichern unter...");
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(fileText(file).find("\nSporthalle Ost\n"), std::string::npos);

  main->chooseMenu("Datei", "Neu");
  expectShown(*main, false, "after Neu");

  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Öffnen...");
  expectShown(*main, true, "after opening");
  EXPECT_EQ(program->messages(), std::vector<std::string>{});

  main.reset();
  program.reset();
  RunningProgram restarted(folder);
  ASSERT_EQ(restarted.start(), program::StartupResult::Running);
  Window restartedMain = restarted.mainWindow();
  expectShown(restartedMain, false, "after the restart");
  restarted.ui().queueFile(file.string());
  restartedMain.chooseMenu("Datei", "Öffnen...");
  expectShown(restartedMain, true, "opened after the restart");
  EXPECT_EQ(restarted.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
