// Saving the project: a cancelled file choice is no error and keeps the
// project changed; a save that fails says so once, with the file and why;
// Escape on the question whether to save throws nothing away. The file
// dialogs start in the project's folder, else in the user's documents
// folder; a cancelled opening says that nothing was loaded; a file with
// only part of a project opens into a window that works. What the equipment
// cards showed of one project is not the next one's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QWidget>

#include <fstream>
#include <functional>

#include "editions/OL/action/project_file.h"
#include "platform/controls/status_bar.h"
#include "platform/forms/form.h"
#include "platform/ui/qt/qt_host_ui.h"
#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/startup.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

// Changes the project the way a user does: the price settings accepted.
void changeTheProject(Window& main) {
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& w) { w.click("Übernehmen"); });
}

class ProjectFlow : public StartedProgramTest {};

TEST_F(ProjectFlow, ACancelledSaveAsIsNoErrorAndTheProjectStaysChanged) {
  changeTheProject(*main);
  std::string caption = main->caption();
  program->ui().queueFile(std::nullopt);
  main->chooseMenu("Datei", "Speichern unter...");
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
  EXPECT_EQ(main->caption(), caption);
  // Closing still asks about the changes.
  program->ui().queueAnswer(ui::Answer::No);
  main->widget()->close();
  EXPECT_EQ(program->messages(), std::vector<std::string>{"Wollen Sie die Änderungen speichern ?"});
  EXPECT_FALSE(program->mainWindowLoaded());
}

TEST_F(ProjectFlow, ASaveThatFailsSaysSoOnceWithTheFileAndTheCause) {
  changeTheProject(*main);
  std::string file = (folder / "fehlt" / "Projekt.qdl").string();
  program->ui().queueFile(file);
  main->chooseMenu("Datei", "Speichern unter...");
  EXPECT_EQ(program->messages(), std::vector<std::string>{"Die Projektdatei konnte nicht geschrieben werden:\n" + file +
                                                         "\nDer Ordner existiert nicht."});
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The first "Speichern" of an untitled project asks for its file; from then
// on the title names the file, and "Speichern" (the menu's or the button
// bar's) saves there without asking again.
TEST_F(ProjectFlow, AnUntitledProjectSavedOnceIsSavedThereAgain) {
  const std::filesystem::path file = folder / "Bad.qdl";
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Speichern");
  EXPECT_EQ(main->caption(), "Orlando Vorwandplaner - [" + file.string() + "]");
  inModal([&] { main->click("Neue Wand"); },
          [&](Window& w) {
            w.typeOver("Wandbreite (mm):", "1750");
            w.click("Übernehmen");
          });
  for (QAbstractButton* b : main->widget()->findChildren<QAbstractButton*>()) {
    if (b->isVisible() && b->toolTip() == "Projekt speichern") main->click(b);
  }
  size_t fileDialogs = 0;
  for (const ui::UiEvent& e : program->ui().events()) fileDialogs += e.kind == ui::UiEvent::Kind::FileDialog;
  EXPECT_EQ(fileDialogs, 1u);
  EXPECT_NE(fileText(file).find("1750"), std::string::npos) << fileText(file);
  EXPECT_EQ(main->caption(), "Orlando Vorwandplaner - [" + file.string() + "]");
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// "Speichern unter..." of a named project asks for the other file, offering
// the project's own; the window names the new file, the project counts as
// saved, and the first file stays as it was.
TEST_F(ProjectFlow, SaveAsOfANamedProjectWritesTheOtherFileAndTheWindowNamesIt) {
  const std::filesystem::path first = folder / "Vorlage.qdl", second = folder / "Kunde.qdl";
  program->ui().queueFile(first.string());
  main->press(Qt::Key_S, Qt::ControlModifier);
  const std::string firstText = fileText(first);
  withoutModal([&] { main->click("Standardwand"); });
  const std::string wall = main->gridRows().at(0).at(3);
  program->ui().clear();
  program->ui().queueFile(second.string());
  main->chooseMenu("Datei", "Speichern unter...");
  std::vector<std::string> offered;
  for (const ui::UiEvent& e : program->ui().events()) {
    if (e.kind == ui::UiEvent::Kind::FileDialog) offered.push_back(e.file.fileName);
  }
  EXPECT_EQ(offered, std::vector<std::string>{first.string()});
  EXPECT_NE(fileText(second).find(wall), std::string::npos) << "the wall was not saved";
  EXPECT_EQ(fileText(first), firstText);
  EXPECT_EQ(main->caption(), "Orlando Vorwandplaner - [" + second.string() + "]");
  main->widget()->close();
  EXPECT_EQ(program->messages(), std::vector<std::string>{}) << "the saved project asks to be saved";
  EXPECT_FALSE(program->mainWindowLoaded());
}

// "< Zurück" and "Weiter >" start as a new project leaves them: the first
// node has no node before it.
TEST_F(ProjectFlow, TheNavigationButtonsStartAsAfterNew) {
  auto enabled = [&] {
    return std::vector<bool>{main->find("< Zurück")->isEnabled(), main->find("Weiter >")->isEnabled()};
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true}));
  main->chooseMenu("Datei", "Neu");
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true}));
}

// The folder each file dialog asked for started in, in order.
std::vector<std::string> startFolders(const ui::RecordingUi& ui) {
  std::vector<std::string> folders;
  for (const ui::UiEvent& e : ui.events()) {
    if (e.kind == ui::UiEvent::Kind::FileDialog) folders.push_back(e.file.initialFolder);
  }
  return folders;
}

std::string statusLine() {
  for (forms::Form* f : forms::Form::loadedForms()) {
    auto* frame = dynamic_cast<program::Framework*>(f);
    if (frame && frame->sbStatus() && frame->sbStatus()->panel(1)) return frame->sbStatus()->panel(1)->text();
  }
  return "(no status bar)";
}

// The user's documents folder as the desktop names it (user-dirs.dirs).
class DocumentsFolder {
 public:
  explicit DocumentsFolder(const std::filesystem::path& base) : documents_(base / "Eigene Dokumente") {
    namespace fs = std::filesystem;
    fs::create_directories(documents_);
    fs::create_directories(base / "config");
    std::ofstream(base / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << documents_.string() << "\"\n";
    previous_ = qgetenv("XDG_CONFIG_HOME");
    hadPrevious_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((base / "config").string()));
  }
  ~DocumentsFolder() {
    if (hadPrevious_) qputenv("XDG_CONFIG_HOME", previous_);
    else qunsetenv("XDG_CONFIG_HOME");
  }
  std::string path() const { return documents_.string(); }

 private:
  std::filesystem::path documents_;
  QByteArray previous_;
  bool hadPrevious_ = false;
};

// A new project's dialogs start in the documents folder (not the program
// folder); once the project has a file, in its folder. Cancelling the
// opening leaves the project and says so.
TEST_F(ProjectFlow, TheFileDialogsStartInTheProjectsFolderElseInTheDocuments) {
  DocumentsFolder documents(folder / "benutzer");
  const std::filesystem::path projects = folder / "Projekte";
  std::filesystem::create_directories(projects);

  program->ui().queueFile(std::nullopt);
  main->press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(statusLine(), "Es wurde kein Projekt geladen.");
  program->ui().queueFile((projects / "Bad.qdl").string());
  main->chooseMenu("Datei", "Speichern unter...");
  ASSERT_TRUE(std::filesystem::exists(projects / "Bad.qdl"));
  program->ui().queueFile(std::nullopt);
  main->press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(statusLine(), "Es wurde kein Projekt geladen.");
  EXPECT_EQ(startFolders(program->ui()), (std::vector<std::string>{documents.path(), documents.path(),
                                                                    projects.string()}));
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The program's questions in real message boxes, which the user answers
// with keys and the mouse; every other dialog answered as the recording
// service is told.
class RealQuestions : public ui::HostUi {
 public:
  explicit RealQuestions(ui::HostUi& others) : others_(others) {}
  ui::Answer messageBox(const ui::MessageRequest& r) override { return real_.messageBox(r); }
  std::optional<std::string> fileDialog(const ui::FileDialogRequest& r) override { return others_.fileDialog(r); }
  std::optional<ui::PrinterChoice> printerDialog(const ui::PrinterRequest& r) override {
    return others_.printerDialog(r);
  }
  std::optional<int> pickFromList(const ui::PickRequest& r) override { return others_.pickFromList(r); }
  ui::ShellResult shellOpen(const ui::ShellRequest& r) override { return others_.shellOpen(r); }
  void setClipboard(const std::string& text, const std::string& rtf) override { others_.setClipboard(text, rtf); }
  std::string clipboardText() override { return others_.clipboardText(); }
  void beep() override { others_.beep(); }

 private:
  ui::QtHostUi real_;
  ui::HostUi& others_;
};

// Standardwand, then Strg+N or the main window's close box: Escape and the
// question's own close box leave the question up and the wall in the
// project; "Ja" then saves it.
TEST_F(ProjectFlow, EscapeOnTheSaveQuestionKeepsTheWall) {
  RealQuestions questions(program->ui());
  ui::ScopedHostUi scope(questions);
  struct Gesture {
    const char* what;
    std::function<void()> ask;
  } const gestures[] = {{"Strg+N", [&] { main->press(Qt::Key_N, Qt::ControlModifier); }},
                        {"close box", [&] { main->widget()->close(); }}};
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.what);
    withoutModal([&] { main->click("Standardwand"); });
    const auto walls = main->gridRows();
    ASSERT_EQ(walls.size(), 1u);
    const std::filesystem::path file = folder / (std::string(g.what) + ".qdl");
    program->ui().queueFile(file.string());
    inModal(g.ask, [&](Window& question) {
      question.press(Qt::Key_Escape);
      EXPECT_TRUE(question.isOpen()) << "Escape answered the question";
      if (!question.isOpen()) return;
      question.widget()->close();
      EXPECT_TRUE(question.isOpen()) << "the close box answered the question";
      EXPECT_EQ(main->gridRows(), walls);
      question.click(qobject_cast<QMessageBox*>(question.widget())->button(QMessageBox::Yes));
    });
    EXPECT_NE(fileText(file).find(walls[0][3]), std::string::npos) << "the wall was not saved";
  }
  EXPECT_FALSE(program->mainWindowLoaded());
}

// Escape answers "Nein" where the program asks "Ja" or "Nein" and "Nein"
// keeps the project as it is: the question before the chosen wall is
// deleted (by the button, the menu, the grid's menu and the Delete key)
// keeps the wall, the question before the program ends keeps it running.
// (The question whether to save, whose "Nein" drops the changes, takes no
// Escape: above.)
TEST_F(ProjectFlow, EscapeAnswersNeinWhereNeinKeepsTheProject) {
  RealQuestions questions(program->ui());
  ui::ScopedHostUi scope(questions);
  for (int i = 0; i < 3; ++i) withoutModal([&] { main->click("Standardwand"); });
  const struct {
    const char* what;
    std::function<void()> ask;
    std::string question;
  } asks[] = {
      {"button Wand löschen", [&] { main->click("Wand löschen"); },
       "Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"},
      {"menu Wand löschen", [&] { main->chooseMenu("Bearbeiten", "Wand löschen"); },
       "Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"},
      {"the row's menu, Wand löschen", [&] { EXPECT_TRUE(main->chooseRowMenu(2, "Wand löschen")); },
       "Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"},
      {"Entf", [&] { main->press(Qt::Key_Delete); }, "Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?"},
      {"Datei, Beenden", [&] { main->chooseMenu("Datei", "Beenden"); }, "Wollen Sie das Programm wirklich beenden ?"},
  };
  for (const auto& a : asks) {
    SCOPED_TRACE(a.what);
    main->clickGridRow(2);
    const auto walls = main->gridRows();
    ASSERT_EQ(walls.size(), 3u);
    std::string asked;
    inModal(a.ask, [&](Window& question) {
      if (auto* box = qobject_cast<QMessageBox*>(question.widget())) asked = box->text().toStdString();
      question.press(Qt::Key_Escape);
      EXPECT_FALSE(question.isOpen()) << "Escape did not answer the question";
      if (question.isOpen()) question.click(qobject_cast<QMessageBox*>(question.widget())->button(QMessageBox::No));
    });
    EXPECT_EQ(asked, a.question);
    ASSERT_TRUE(program->mainWindowLoaded()) << "the program ended";
    EXPECT_EQ(main->gridRows(), walls);
    EXPECT_EQ(main->highlightedGridRows(), std::vector<int>{2});
  }
}

// A changed project left by "Beenden", "Neu", "Öffnen" or the close box,
// the question answered "Ja" with a click: a project with a name is saved
// under it without a file dialog; one without asks for its file once. When
// the project stays (no file chosen to open), the caption names the file it
// was saved in.
TEST(LeavingFlow, YesSavesANamedProjectUnderItsNameAndAsksOnlyAnUntitledOneForAFile) {
  const struct {
    const char* name;
    std::function<void(Window& main)> leave;
    bool ends, projectStays;
  } leavings[] = {
      {"Datei, Beenden", [](Window& main) { main.chooseMenu("Datei", "Beenden"); }, true, false},
      {"Strg+N", [](Window& main) { main.press(Qt::Key_N, Qt::ControlModifier); }, false, false},
      {"Strg+O", [](Window& main) { main.press(Qt::Key_O, Qt::ControlModifier); }, false, true},
      {"close box", [](Window& main) { main.widget()->close(); }, true, false},
  };
  for (const auto& leaving : leavings) {
    for (const bool named : {true, false}) {
      SCOPED_TRACE(std::string(leaving.name) + (named ? ", a named project" : ", an untitled project"));
      FreshProgram fresh;
      RunningProgram& program = fresh.program;
      Window& main = fresh.main;
      const std::filesystem::path file = fresh.folder / "Bad.qdl";
      if (named) {
        program.ui().queueFile(file.string());
        main.press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(std::filesystem::exists(file));
      }
      withoutModal([&] { main.click("Standardwand"); });
      const auto walls = main.gridRows();
      ASSERT_EQ(walls.size(), 1u);
      program.ui().clear();
      if (!named) program.ui().queueFile(file.string());
      program.ui().queueFile(std::nullopt);  // the file to open next: none chosen
      RealQuestions questions(program.ui());
      ui::ScopedHostUi scope(questions);
      inModal([&] { leaving.leave(main); },
              [&](Window& question) {
                question.click(qobject_cast<QMessageBox*>(question.widget())->button(QMessageBox::Yes));
              });
      std::vector<std::string> saveDialogs;
      for (const ui::UiEvent& e : program.ui().events()) {
        if (e.kind == ui::UiEvent::Kind::FileDialog && e.file.save) saveDialogs.push_back(e.file.fileName);
      }
      EXPECT_EQ(saveDialogs, named ? std::vector<std::string>{} : std::vector<std::string>{"Projekt.qdl"});
      EXPECT_NE(fileText(file).find(walls[0][3]), std::string::npos) << "the wall was not saved";
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
      EXPECT_EQ(program.mainWindowLoaded(), !leaving.ends);
      if (leaving.projectStays) EXPECT_EQ(main.caption(), "Orlando Vorwandplaner - [" + file.string() + "]");
    }
  }
}

// The names in the project grid's rows (its column "Bezeichnung").
std::vector<std::string> wallNames(const Window& main) {
  std::vector<std::string> names;
  for (const std::vector<std::string>& row : main.gridRows())
    if (row.size() > 3 && !row[3].empty()) names.push_back(row[3]);
  return names;
}

// Sealed project files with only part of a project, as a scripting client
// writes them: the header line alone, or the walls alone. They lack what a
// file the program saves holds of the program itself (the dialog
// definitions, the main window's settings). Such a file opens as a new
// project with what the file holds, and the window works on as before: its
// caption names the program and the file, the panel lists the file's walls
// and its commands add more, the tree opens its dialogs with a new
// project's entries.
TEST_F(ProjectFlow, AFileWithOnlyPartOfAProjectOpensIntoAWindowThatWorks) {
  const std::string header = "OL-Projekt 1\n";
  const struct {
    const char* file;
    std::string body;
    std::vector<std::string> walls;
  } cases[] = {
      {"Kopf.qdl", header, {}},
      {"Waende.qdl",
       header + "-2\t0\tOLWand\t2\n1;1;18;1200;1150;15,0;1120;2;Bad OG;0;\n2;5;25;2400;2600;15,0;1120;1;Gäste-WC;0;\n",
       {"Bad OG", "Gäste-WC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The open project, which the file replaces: a wall and a building
    // project of its own.
    withoutModal([&] { main->click("Standardwand"); });
    inModal([&] { main->clickTreeNode("Projektdaten"); }, [&](Window& w) {
      w.typeOver("Bauvorhaben:", "Altbau Süd");
      w.click("Übernehmen");
    });
    const std::filesystem::path file = folder / c.file;
    std::ofstream(file, std::ios::binary) << ol::withChecksum(c.body);
    program->ui().queueAnswer(ui::Answer::No);  // the open project is not saved
    program->ui().queueFile(file.string());
    main->chooseMenu("Datei", "Öffnen...");

    EXPECT_EQ(main->caption(), "Orlando Vorwandplaner - [" + file.string() + "]");
    EXPECT_EQ(statusLine(), "Projekt geladen");
    EXPECT_EQ(wallNames(*main), c.walls);
    inModal([&] { main->clickTreeNode("Projektdaten"); }, [&](Window& w) {
      EXPECT_EQ(Window::text(w.fieldBeside("Bauvorhaben:")), "Neubau Musterhaus");
      w.click("Abbrechen");
    });
    withoutModal([&] { main->click("Standardwand"); });
    EXPECT_EQ(wallNames(*main).size(), c.walls.size() + 1);
    for (const std::string& m : program->messages()) EXPECT_EQ(m.find("beschädigt"), std::string::npos) << m;

    // Saved, it holds the whole project: the walls and every entry, the
    // project data's as a new project has them (but no definition of the
    // program's dialogs and windows).
    program->ui().queueFile(file.string());
    main->chooseMenu("Datei", "Speichern unter...");
    const std::string saved = fileText(file);
    EXPECT_NE(saved.find("\n-2\t0\tOLWand\t" + std::to_string(c.walls.size() + 1) + "\n"), std::string::npos);
    EXPECT_NE(saved.find("\n90\t991\tOLEingabe\t1\nNeubau Musterhaus\n"), std::string::npos);
    EXPECT_EQ(saved.find("FrameworkCaptionUnbenannt"), std::string::npos);
    EXPECT_EQ(saved.find("\tAction\t"), std::string::npos);
  }
}

// A received project as earlier versions saved it, with every value of the
// store, whose dialog definitions the sender changed: "Übernehmen" of the
// wall configuration made a cancel, "Neue Wand" a jump to no dialog,
// "Standardwand" hidden and of no width. It opens with its walls and
// entries, and the program's dialogs are as the edition defines them:
// "Standardwand" adds a wall, "Neue Wand" opens the wall configuration and
// its "Übernehmen" puts the wall into the project.
TEST_F(ProjectFlow, AReceivedProjectsDialogDefinitionsAreNotTaken) {
  withoutModal([&] { main->click("Standardwand"); });
  inModal([&] { main->clickTreeNode("Projektdaten"); }, [&](Window& w) {
    w.typeOver("Bauvorhaben:", "Sporthalle Ost");
    w.click("Übernehmen");
  });
  const std::filesystem::path sent = folder / "Gesendet.qdl";
  program->ui().queueFile(sent.string());
  main->chooseMenu("Datei", "Speichern unter...");
  const std::string saved = fileText(sent);
  ASSERT_NE(saved.find("Pruefsumme "), std::string::npos);
  std::string body = saved.substr(0, saved.rfind("Pruefsumme "));
  body += "20\t225\tAction\t1\nRETCA\n10\t104\tAction\t1\nGOSUB 99999\n10\t108\tWidth\t1\n0\n"
          "10\t108\tIsVisible\t1\n0\n20\t225\tCaption\t1\nVerwerfen\n";
  const std::filesystem::path received = folder / "Empfangen.qdl";
  std::ofstream(received, std::ios::binary) << ol::withChecksum(body);

  main->chooseMenu("Datei", "Neu");
  program->ui().queueFile(received.string());
  main->chooseMenu("Datei", "Öffnen...");
  ASSERT_EQ(main->caption(), "Orlando Vorwandplaner - [" + received.string() + "]");
  EXPECT_EQ(wallNames(*main), std::vector<std::string>{"Wand 1"});
  inModal([&] { main->clickTreeNode("Projektdaten"); }, [&](Window& w) {
    EXPECT_EQ(Window::text(w.fieldBeside("Bauvorhaben:")), "Sporthalle Ost");
    w.click("Abbrechen");
  });
  QWidget* standard = main->find("Standardwand");
  ASSERT_NE(standard, nullptr);
  EXPECT_GT(standard->width(), 0);
  withoutModal([&] { main->click(standard); });
  EXPECT_EQ(wallNames(*main), (std::vector<std::string>{"Wand 1", "Wand 2"}));
  EXPECT_TRUE(inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
    EXPECT_NE(w.find("Übernehmen"), nullptr);
    w.click("Übernehmen");
  }));
  EXPECT_EQ(wallNames(*main), (std::vector<std::string>{"Wand 1", "Wand 2", "Wand 3"}));
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// A saved project with one wall, its row chosen: a window accepted by a
// tool (Strg+Return, the menu's "Übernehmen", "Als Vorgabe speichern")
// without a change leaves the project unchanged, and opening another one
// asks nothing. What the user entered in the window does change it.
TEST(ProjectChangedFlow, AToolAcceptWithoutAChangeAsksNoSaveQuestion) {
  const struct {
    const char* name;
    std::function<void(Window& w)> accept;
  } accepts[] = {
      {"Strg+Return", [](Window& w) { w.press(Qt::Key_Return, Qt::ControlModifier); }},
      {"Dialog, Übernehmen", [](Window& w) { w.chooseMenu("Dialog", "Übernehmen"); }},
      {"Dialog, Als Vorgabe speichern", [](Window& w) { w.chooseMenu("Dialog", "Als Vorgabe speichern"); }},
  };
  for (const auto& accept : accepts) {
    for (const bool entered : {false, true}) {
      SCOPED_TRACE(std::string(accept.name) + (entered ? ", an entry typed" : ", nothing changed"));
      FreshProgram fresh;
      RunningProgram& program = fresh.program;
      Window& main = fresh.main;
      withoutModal([&] { main.click("Standardwand"); });
      program.ui().queueFile((fresh.folder / "Bad.qdl").string());
      main.chooseMenu("Datei", "Speichern unter...");
      withoutModal([&] { main.clickTreeNode("Projekt"); });
      main.clickGridRow(1);
      program.ui().clear();
      inModal([&] { main.clickTreeNode("Projektdaten"); },
              [&](Window& w) {
                if (entered) w.typeOver("Bauvorhaben:", "Sporthalle Ost");
                accept.accept(w);
                EXPECT_FALSE(w.isOpen());
              });
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
      program.ui().queueAnswer(ui::Answer::No);
      program.ui().queueFile(std::nullopt);
      main.press(Qt::Key_O, Qt::ControlModifier);
      const std::vector<std::string> asked = program.messages();
      EXPECT_EQ(asked.size(), entered ? 1u : 0u) << (asked.empty() ? "" : asked.front());
    }
  }
}

// A saved project opened again, and a window left without a change however
// the user moved in it: by a tool's accept after the wall shown, a row or
// a tree node chosen, another card visited, or by Escape from a window of
// the Extras menu. The project is as it was: opening another asks nothing,
// and a save writes the file it was opened from. What the user changed in
// the window before a tool's accept is a change.
class UnchangedProjectFlow : public SavedProjectTest {};

TEST_F(UnchangedProjectFlow, AWindowLeftWithoutAChangeLeavesTheProjectUnchanged) {
  const auto ctrlReturn = [](Window& w) { w.press(Qt::Key_Return, Qt::ControlModifier); };
  const auto menuAccept = [](Window& w) { w.chooseMenu("Dialog", "Übernehmen"); };
  const auto escape = [](Window& w) { w.press(Qt::Key_Escape); };
  const auto noMove = [](Window&) {};
  const struct {
    const char* name;
    std::function<void(Window& main)> open;
    std::function<void(Window& w)> move, change, leave;
    bool changeCounts;
  } cases[] = {
      {"the wall edited, Strg+Return",
       [](Window& main) {
         main.clickGridRow(1);
         main.click("Wand bearbeiten");
       },
       noMove, [](Window& w) { w.typeOver("Wandbreite (mm):", "2400"); }, ctrlReturn, true},
      {"the wall opened by a double click, Dialog, Übernehmen", [](Window& main) { main.clickGridRow(1, true); },
       noMove, [](Window& w) { w.typeOver("Bezeichnung der Wand:", "Bad EG"); }, menuAccept, true},
      {"the single articles, another row chosen, Strg+Return",
       [](Window& main) { main.clickTreeNode("Einzelartikel"); }, [](Window& w) { w.clickGridRow(2); },
       [](Window& w) {
         inModal([&] { w.doubleClickTreeNode("OL-700.020 Haltegriff-Set"); },
                 [](Window& choice) { choice.click("Übernehmen"); });
       },
       ctrlReturn, true},
      {"the single articles, a tree node chosen, Dialog, Übernehmen",
       [](Window& main) { main.clickTreeNode("Einzelartikel"); },
       [](Window& w) { w.clickTreeNode("OL-700.010 Ablage 600 mm"); },
       [](Window& w) {
         inModal([&] { w.click("Artikel hinzufügen"); }, [](Window& choice) { choice.click("Übernehmen"); });
       },
       menuAccept, true},
      {"the equipment, the other cards visited, Strg+Return", [](Window& main) { main.clickTreeNode("Ausstattung"); },
       [](Window& w) {
         clickCard(w, "Anschluss");
         clickCard(w, "Zubehör");
         clickCard(w, "Betätigung");
         clickCard(w, "Anschluss");
       },
       [](Window& w) { tick(w, "Schallschutz-Set"); }, ctrlReturn, true},
      {"Extras, Kalkulationsgrundlagen, Escape",
       [](Window& main) { main.chooseMenu("Extras", "Kalkulationsgrundlagen"); }, noMove,
       [](Window& w) { w.typeOver("Stundensatz (EUR):", "60"); }, escape, false},
      {"Extras, Druckoptionen, Escape", [](Window& main) { main.chooseMenu("Extras", "Druckoptionen"); }, noMove,
       [](Window& w) { tick(w, "Listen ohne Preise"); }, escape, false},
  };
  // The project saved with a second single article: its window's grid
  // shows two rows.
  inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
    inModal([&] { w.doubleClickTreeNode("OL-700.010 Ablage 600 mm"); },
            [](Window& choice) { choice.click("Übernehmen"); });
    w.click("Schließen");
  });
  main->press(Qt::Key_S, Qt::ControlModifier);
  start = fileText(file);
  for (const auto& c : cases) {
    for (const bool changed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (changed ? ", a change made" : ", nothing changed"));
      openTheProject();
      program->ui().clear();
      inModal([&] { c.open(*main); },
              [&](Window& w) {
                c.move(w);
                if (changed) c.change(w);
                c.leave(w);
                EXPECT_FALSE(w.isOpen());
              });
      EXPECT_EQ(program->messages(), std::vector<std::string>{});
      EXPECT_EQ(asksToSave(), changed && c.changeCounts);
      if (changed) continue;
      main->press(Qt::Key_S, Qt::ControlModifier);
      EXPECT_EQ(differences(start, fileText(file)), std::vector<std::string>{});
    }
  }
}

// "Speichern unter..." onto the project's own file saves it there: closing
// then asks nothing.
TEST_F(ProjectFlow, SaveAsOntoItsOwnFileLeavesTheProjectSaved) {
  const std::filesystem::path file = folder / "Bad.qdl";
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Speichern unter...");
  withoutModal([&] { main->click("Standardwand"); });
  const std::string wall = main->gridRows().at(0).at(3);
  program->ui().clear();
  program->ui().queueFile(file.string());
  main->chooseMenu("Datei", "Speichern unter...");
  EXPECT_NE(fileText(file).find(wall), std::string::npos) << "the wall was not saved";
  EXPECT_EQ(main->caption(), "Orlando Vorwandplaner - [" + file.string() + "]");
  main->widget()->close();
  EXPECT_EQ(program->messages(), std::vector<std::string>{}) << "the saved project asks to be saved";
  EXPECT_FALSE(program->mainWindowLoaded());
}

// Without an action library nothing saves the project, and "Ja" to the
// question whether to save it goes on as "Nein" does: the close box and
// "Beenden" end the program, "Neu" starts a new project and "Öffnen" runs
// its steps (no file is read), each asking once.
TEST(LeavingFlow, WithoutAnActionLibraryYesLetsTheUserLeave) {
  const struct {
    const char* name;
    std::function<void(Window& main)> leave;
    bool ends;
  } leavings[] = {
      {"close box", [](Window& main) { main.widget()->close(); }, true},
      {"Datei, Beenden", [](Window& main) { main.chooseMenu("Datei", "Beenden"); }, true},
      {"Datei, Neu", [](Window& main) { main.chooseMenu("Datei", "Neu"); }, false},
      {"Datei, Öffnen...", [](Window& main) { main.chooseMenu("Datei", "Öffnen..."); }, false},
  };
  for (const auto& leaving : leavings) {
    SCOPED_TRACE(leaving.name);
    ProgramFolder folder;
    execute(folder / "OL/OL.mdb", "UPDATE Framework SET ActionDLLName = 'fehlt.so'");
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    // The price settings accepted with their button: a change of the
    // project.
    inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& w) {
      w.typeOver("Stundensatz (EUR):", "60");
      w.click("Übernehmen");
    });
    program.ui().clear();
    program.ui().queueAnswer(ui::Answer::Yes);
    leaving.leave(main);
    EXPECT_EQ(program.messages().size(), 1u);
    EXPECT_EQ(program.mainWindowLoaded(), !leaving.ends) << "the user could not leave";
    if (leaving.ends) continue;
    EXPECT_EQ(main.caption(), "Orlando Vorwandplaner - Unbenannt");
    EXPECT_FALSE(asksToSave(program, main)) << "the project left still counts as changed";
  }
}

// Strg+Return in the wall's remark starts a new line of it; the window's
// tool "Übernehmen" then keeps the remark with its lines.
TEST_F(ProjectFlow, StrgReturnInTheRemarkIsALineBreak) {
  std::string remark;
  inModal([&] { main->click("Neue Wand"); }, [&](Window& w) {
    QWidget* memo = nullptr;
    for (QWidget* f : w.fields())
      if (qobject_cast<QPlainTextEdit*>(f)) memo = f;
    ASSERT_NE(memo, nullptr);
    w.click(memo);
    w.type("Nische");
    w.press(Qt::Key_Return, Qt::ControlModifier);
    w.type("links");
    EXPECT_TRUE(w.isOpen()) << "Strg+Return accepted the window";
    if (!w.isOpen()) return;
    EXPECT_EQ(Window::text(memo), "Nische\nlinks");
    w.chooseMenu("Dialog", "Übernehmen");
  });
  main->clickGridRow(1);
  inModal([&] { main->click("Wand bearbeiten"); }, [&](Window& w) {
    for (QWidget* f : w.fields())
      if (qobject_cast<QPlainTextEdit*>(f)) remark = Window::text(f);
    w.click("Abbrechen");
  });
  EXPECT_EQ(remark, "Nische\nlinks");
}

// The entries of the equipment cards (dialogs 50, 52, 53) a project file
// holds, as "dialog element name: values".
std::vector<std::string> cardEntries(const std::string& file) {
  std::vector<ol::Store::Entry> entries;
  if (!ol::parseProject(file, &entries)) return {"(no project file)"};
  std::vector<std::string> found;
  for (const ol::Store::Entry& e : entries) {
    if (e.dialog != "50" && e.dialog != "52" && e.dialog != "53") continue;
    std::string line = e.dialog + " " + e.element + " " + e.name + ":";
    for (const std::string& v : e.values) line += " " + v;
    found.push_back(line);
  }
  return found;
}

// The cards show a wall's equipment, which the walls list holds: what they
// showed last goes into no file, neither the project's nor the one opened
// or started after it, and each wall keeps its equipment.
TEST_F(ProjectFlow, TheEquipmentCardsOfOneProjectAreNotTheNextOnes) {
  withoutModal([&] { main->click("Standardwand"); });
  const DemoWindow* equipment = demoWindow("equipment");
  ASSERT_NE(equipment, nullptr);
  inModal([&] { equipment->open(*main); }, [&](Window& w) {
    equipment->change(w);
    w.click("Übernehmen");
  });
  const auto saveAs = [&](const std::string& name) {
    const std::filesystem::path file = folder / name;
    program->ui().queueFile(file.string());
    main->chooseMenu("Datei", "Speichern unter...");
    return fileText(file);
  };
  const std::string equipped = saveAs("Ausgestattet.qdl");
  EXPECT_EQ(cardEntries(equipped), std::vector<std::string>{});
  // Started anew, and another project opened after it.
  main->press(Qt::Key_N, Qt::ControlModifier);
  withoutModal([&] { main->click("Standardwand"); });
  const std::string plain = saveAs("Neu.qdl");
  EXPECT_EQ(cardEntries(plain), std::vector<std::string>{});
  EXPECT_EQ(plain.find("chrom matt"), std::string::npos);
  program->ui().queueFile((folder / "Ausgestattet.qdl").string());
  main->press(Qt::Key_O, Qt::ControlModifier);
  program->ui().queueFile((folder / "Neu.qdl").string());
  main->press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(saveAs("Neu2.qdl").find("chrom matt"), std::string::npos);
  // The equipped wall keeps its equipment.
  program->ui().queueFile((folder / "Ausgestattet.qdl").string());
  main->press(Qt::Key_O, Qt::ControlModifier);
  std::string plate;
  inModal([&] { equipment->open(*main); }, [&](Window& w) {
    plate = Window::text(w.fieldBeside("Betätigungsplatte:"));
    w.click("Abbrechen");
  });
  EXPECT_EQ(plate, "Betätigungsplatte Duo, chrom matt");
}

}  // namespace
}  // namespace kav::flow
