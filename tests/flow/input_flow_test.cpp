// What the user enters in the modal dialogs is kept: typed into the fields,
// committed by the closing buttons, written back into the dialog database
// and shown again after reopening and after a restart.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

std::string tableCaption(const ProgramFolder& folder, int element) {
  return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = " + std::to_string(element));
}

// Replaces the text of the field beside `label` by typing `text`, as a user
// selects the old entry and types over it.
void typeInto(Window& w, const std::string& label, const std::string& text) {
  w.click(w.fieldBeside(label));
  w.press(Qt::Key_Home);
  w.press(Qt::Key_End, Qt::ShiftModifier);
  w.type(text);
}

// The price settings (dialog 92, first level) get a button "OK" (RETOK) and
// a button "Tiefer" that opens dialog 96 one level deeper; dialog 96 opens
// dialog 97 in the third level the same way. 96 and 97 each have a number
// field "Stück:" (1 to 500, written back into the table) and the buttons
// "OK" (RETOK), "Übernehmen" (RETDB) and "Abbrechen" (RETCA).
void addNestedDialogs(const ProgramFolder& folder) {
  std::string sql =
      "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex, Action) VALUES"
      " (9201, 92, 'Button', 8, 300, 100, 28, 'OK', 9, 'RETOK'),"
      " (9202, 92, 'Button', 116, 300, 100, 28, 'Tiefer', 10, 'GOSUB 96');";
  for (int d : {96, 97}) {
    std::string id = std::to_string(d) + "0";
    std::string dialog = std::to_string(d);
    sql += "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex, IsEdit,"
           " CaptionEdit, IsNumeric, \"Limit\", LimitUnten, LimitOben, SpaltenName, Action) VALUES"
           " (" + id + "1, " + dialog + ", 'Label', 8, 12, 100, 20, 'Stück:', 0, 0, 0, 0, 0, 0, 0, '', ''),"
           " (" + id + "2, " + dialog + ", 'Edit', 112, 10, 80, 22, '1', 1, -1, -1, -1, -1, 1, 500, 'Stueck', ''),"
           " (" + id + "3, " + dialog + ", 'Button', 8, 60, 100, 28, 'OK', 2, 0, 0, 0, 0, 0, 0, '', 'RETOK'),"
           " (" + id + "4, " + dialog + ", 'Button', 116, 60, 100, 28, 'Übernehmen', 3, 0, 0, 0, 0, 0, 0, '', 'RETDB'),"
           " (" + id + "5, " + dialog + ", 'Button', 224, 60, 100, 28, 'Abbrechen', 4, 0, 0, 0, 0, 0, 0, '', 'RETCA');";
  }
  sql += "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex, Action) VALUES"
         " (9606, 96, 'Button', 332, 60, 100, 28, 'Tiefer', 5, 'GOSUB 97');";
  execute(folder / kDialogDb, sql);
}

// Saves the project with "Datei", "Speichern unter..." into `file`, as the
// user names it in the file dialog; the value `name` of the element as the
// project file holds it ("" when it holds none).
std::string savedValue(RunningProgram& program, const std::filesystem::path& file, int dialog, int element,
                       const std::string& name) {
  program.ui().queueFile(file.string());
  program.mainWindow().chooseMenu("Datei", "Speichern unter...");
  const std::string s = fileText(file);
  const std::string key = std::to_string(dialog) + "\t" + std::to_string(element) + "\t" + name + "\t";
  size_t at = s.find("\n" + key);
  if (at == std::string::npos) return {};
  size_t value = s.find('\n', at + 1) + 1;
  return s.substr(value, s.find('\n', value) - value);
}

// Opens the modal window of nesting depth `depth` (1: the price settings
// from the tree, deeper: "Tiefer" in the window above), runs `act` there and
// closes the windows above it with "Abbrechen".
void inLevel(Window& below, int depth, const std::function<void(Window&)>& act, int level = 1) {
  inModal([&] { level == 1 ? below.clickTreeNode("Kalkulationsgrundlagen") : below.click("Tiefer"); },
          [&](Window& w) {
            if (level == depth) return act(w);
            inLevel(w, depth, act, level + 1);
            w.click("Abbrechen");
          });
}

TEST(InputFlow, ATypedHourlyRateSurvivesAcceptReopeningAndARestart) {
  ProgramFolder folder;
  {
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
            [&](Window& w) {
              typeInto(w, "Stundensatz (EUR):", "60");
              w.press(Qt::Key_Tab);
              w.click("Übernehmen");
              EXPECT_FALSE(w.isOpen());
            });
    EXPECT_EQ(tableCaption(folder, 1017), "60");
    inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
            [&](Window& w) {
              EXPECT_EQ(Window::text(w.fieldBeside("Stundensatz (EUR):")), "60");
              w.click("Abbrechen");
            });
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
  }
  RunningProgram restarted(folder);
  ASSERT_EQ(restarted.start(), program::StartupResult::Running);
  Window main = restarted.mainWindow();
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& w) {
            EXPECT_EQ(Window::text(w.fieldBeside("Stundensatz (EUR):")), "60");
            w.click("Abbrechen");
          });
}

TEST(InputFlow, TheClerkDataAskedForAtTheFirstStartAreKeptAndNotAskedAgain) {
  ProgramFolder folder;
  execute(folder / kDialogDb, "UPDATE Framework SET SachbearbeiterDaten = 0;");
  {
    RunningProgram program(folder);
    program::StartupResult started{};
    inModal([&] { started = program.start(); },
            [&](Window& w) {
              typeInto(w, "Name:", "Hans Planer");
              typeInto(w, "Ort:", "Planstadt");
              w.click("Übernehmen");
            });
    EXPECT_EQ(started, program::StartupResult::Running);
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
  }
  EXPECT_EQ(query(folder / "Bearbeiter.mdb", "SELECT Sachbearbeiter, Ort FROM Sachbearbeiter"),
            (Rows{{"Hans Planer", "Planstadt"}}));
  EXPECT_EQ(queryValue(folder / kDialogDb, "SELECT SachbearbeiterDaten FROM Framework"), "-1");
  EXPECT_EQ(tableCaption(folder, 1160), "Hans Planer");
  RunningProgram restarted(folder);
  withoutModal([&] { EXPECT_EQ(restarted.start(), program::StartupResult::Running); });
}

// After an update of the installation the clerk data kept in the clerk
// register come back into the clerk dialog, once.
TEST(InputFlow, AfterAnUpdateTheClerkDialogShowsTheRegisteredClerk) {
  ProgramFolder folder;
  execute(folder / kDialogDb, "UPDATE Framework SET UpdateInstallation = -1;");
  execute(folder / "Bearbeiter.mdb", "DELETE FROM Sachbearbeiter;"
                                     "INSERT INTO Sachbearbeiter (Sachbearbeiter, Ort) VALUES ('Karl Kunde', 'Kassel');");
  {
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    inModal([&] { main.clickTreeNode("Sachbearbeiter"); },
            [&](Window& w) {
              EXPECT_EQ(Window::text(w.fieldBeside("Name:")), "Karl Kunde");
              EXPECT_EQ(Window::text(w.fieldBeside("Ort:")), "Kassel");
              w.click("Abbrechen");
            });
  }
  EXPECT_EQ(tableCaption(folder, 1160), "Karl Kunde");
  EXPECT_EQ(tableCaption(folder, 1164), "Kassel");
  // An empty register field gives the field one blank.
  EXPECT_EQ(tableCaption(folder, 1161), " ");
  EXPECT_EQ(queryValue(folder / kDialogDb, "SELECT UpdateInstallation FROM Framework"), "0");
}

TEST(InputFlow, EachClosingButtonOfEachLevelKeepsOrDropsTheTypedNumber) {
  struct Level {
    int depth;
    const char* label;
    int dialog, element;
    const char* before;
  } levels[] = {{1, "Stundensatz (EUR):", 92, 1017, "52"}, {2, "Stück:", 96, 9602, "1"}, {3, "Stück:", 97, 9702, "1"}};
  // kept: the project holds the entry; written: so does table Dialog.
  struct Verb {
    const char* button;
    bool kept, written;
  } verbs[] = {{"OK", true, false}, {"Übernehmen", true, true}, {"Abbrechen", false, false}};
  for (const Level& level : levels) {
    for (const Verb& verb : verbs) {
      SCOPED_TRACE(std::string("level ") + std::to_string(level.depth) + ", " + verb.button);
      ProgramFolder folder;
      addNestedDialogs(folder);
      RunningProgram program(folder);
      ASSERT_EQ(program.start(), program::StartupResult::Running);
      Window main = program.mainWindow();
      inLevel(main, level.depth, [&](Window& w) {
        typeInto(w, level.label, "42");
        w.click(verb.button);
        EXPECT_FALSE(w.isOpen());
      });
      EXPECT_EQ(tableCaption(folder, level.element), verb.written ? "42" : level.before);
      if (!verb.kept) continue;
      EXPECT_EQ(savedValue(program, folder / "Projekt.qdl", level.dialog, level.element, "Caption"), "42");
      // A nested window shows it again; the tree gives a first-level dialog
      // the table's entries whenever it opens it.
      inLevel(main, level.depth, [&](Window& w) {
        EXPECT_EQ(Window::text(w.fieldBeside(level.label)), level.depth > 1 || verb.written ? "42" : level.before);
        w.click("Abbrechen");
      });
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace kav::flow
