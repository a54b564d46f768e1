// What the user enters in the modal dialogs is kept: typed into the fields,
// committed by the closing buttons, written back into the dialog database
// and shown again after reopening and after a restart.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

std::string tableCaption(const ProgramFolder& folder, int element) {
  return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = " + std::to_string(element));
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

// The value `name` of the element as the project file `file` holds it (""
// when it holds none).
std::string fileValue(const std::filesystem::path& file, int dialog, int element, const std::string& name) {
  const std::string s = fileText(file);
  const std::string key = std::to_string(dialog) + "\t" + std::to_string(element) + "\t" + name + "\t";
  size_t at = s.find("\n" + key);
  if (at == std::string::npos) return {};
  size_t value = s.find('\n', at + 1) + 1;
  return s.substr(value, s.find('\n', value) - value);
}

// Saves the project with "Datei", "Speichern unter..." into `file`, as the
// user names it in the file dialog; the value `name` of the element as the
// project file holds it.
std::string savedValue(RunningProgram& program, const std::filesystem::path& file, int dialog, int element,
                       const std::string& name) {
  program.ui().queueFile(file.string());
  program.mainWindow().chooseMenu("Datei", "Speichern unter...");
  return fileValue(file, dialog, element, name);
}

// Opens the modal window of nesting depth `depth` (1: the price settings
// from the tree, deeper: "Tiefer" in the window above), runs `act` there and
// closes the windows it was opened over with "OK", which keeps what was done
// in them ("Abbrechen" would leave the project as each of them found it).
void inLevel(Window& below, int depth, const std::function<void(Window&)>& act, int level = 1) {
  inModal([&] { level == 1 ? below.clickTreeNode("Kalkulationsgrundlagen") : below.click("Tiefer"); },
          [&](Window& w) {
            if (level == depth) return act(w);
            inLevel(w, depth, act, level + 1);
            w.click("OK");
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
      // A nested window shows it again, and so does the price settings'
      // window that the tree opens: they are the project's.
      inLevel(main, level.depth, [&](Window& w) {
        EXPECT_EQ(Window::text(w.fieldBeside(level.label)), "42");
        w.click("Abbrechen");
      });
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
    }
  }
}

// ---- a click whose press and release come at once ----
// A tap on a touchpad, or a click while the program is busy, brings the
// press and the release of the mouse button together: the field that the
// click leaves stores what the user typed before the clicked control acts,
// as it does for a slow click, and the action's refresh shows the entry.

QCheckBox* checkBox(Window& w, const std::string& caption) { return qobject_cast<QCheckBox*>(w.find(caption)); }

// That click on a check box's or option button's box, at its left end.
void tickAtOnce(Window& w, const std::string& caption) {
  if (QWidget* box = w.find(caption)) w.quickClick(box, QPoint(8, box->height() / 2));
}

TEST(InputFlow, WhatIsTypedInTheWallDialogIsKeptByAClickThatComesAtOnce) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  inModal([&] { main.click("Neue Wand"); },
          [&](Window& w) {
            typeInto(w, "Wandbreite (mm):", "1500");
            tickAtOnce(w, "Feuchtraum-Ausführung");
            EXPECT_EQ(Window::text(w.fieldBeside("Wandbreite (mm):")), "1500");
            EXPECT_EQ(checkBox(w, "Feuchtraum-Ausführung")->checkState(), Qt::Unchecked);
            typeInto(w, "Bezeichnung der Wand:", "Bad EG");
            tickAtOnce(w, "Gipskarton 2 x 12,5 mm (25 mm)");
            EXPECT_EQ(Window::text(w.fieldBeside("Bezeichnung der Wand:")), "Bad EG");
            typeInto(w, "Wandhöhe (mm):", "2000");
            w.quickClick(w.find("Übernehmen"));
            EXPECT_FALSE(w.isOpen());
          });
  const Rows planned{{"1", "1", "W01 WC-Vorwand", "Bad EG", "1", "1500", "2000", "25 mm"}};
  EXPECT_EQ(main.gridRows(), planned);
  main.clickGridRow(1);
  inModal([&] { main.click("Wand bearbeiten"); },
          [&](Window& w) {
            EXPECT_EQ(checkBox(w, "Feuchtraum-Ausführung")->checkState(), Qt::Unchecked);
            EXPECT_TRUE(qobject_cast<QRadioButton*>(w.find("Gipskarton 2 x 12,5 mm (25 mm)"))->isChecked());
            w.click("Abbrechen");
          });
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

TEST(InputFlow, WhatIsTypedInThePrintOptionsIsKeptByAClickThatComesAtOnce) {
  ProgramFolder folder;
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  inModal([&] { main.clickTreeNode("Druckoptionen"); },
          [&](Window& w) {
            typeInto(w, "Vorsatz der Wandnummer:", "H-");
            tickAtOnce(w, "Listen ohne Preise");
            EXPECT_EQ(Window::text(w.fieldBeside("Vorsatz der Wandnummer:")), "H-");
            w.click("Übernehmen");
          });
  EXPECT_EQ(savedValue(program, folder / "Projekt.qdl", 94, 1189, "Caption"), "H-");
  EXPECT_EQ(savedValue(program, folder / "Projekt2.qdl", 94, 1183, "Value"), "1");
}

// The nested levels of the price settings (see addNestedDialogs), each with
// a check box "Eilig".
TEST(InputFlow, WhatIsTypedInANestedWindowIsKeptByAClickThatComesAtOnce) {
  struct Level {
    int depth, dialog, element;
  } levels[] = {{2, 96, 9602}, {3, 97, 9702}};
  for (const Level& level : levels) {
    SCOPED_TRACE(level.depth);
    ProgramFolder folder;
    addNestedDialogs(folder);
    execute(folder / kDialogDb,
            "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex) VALUES"
            " (9607, 96, 'CheckBox', 200, 10, 100, 20, 'Eilig', 6), (9707, 97, 'CheckBox', 200, 10, 100, 20, 'Eilig', 6);");
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    inLevel(main, level.depth, [&](Window& w) {
      typeInto(w, "Stück:", "42");
      tickAtOnce(w, "Eilig");
      EXPECT_EQ(Window::text(w.fieldBeside("Stück:")), "42");
      EXPECT_EQ(checkBox(w, "Eilig")->checkState(), Qt::Checked);
      w.click("OK");
    });
    EXPECT_EQ(savedValue(program, folder / "Projekt.qdl", level.dialog, level.element, "Caption"), "42");
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
  }
}

// The overview in the main window gets a number field "Projektnummer:"
// (1 to 999, no bChange: the forward button or a click commits it), a check
// box, two option buttons and a combo box with the colours rot, grün, blau.
void addMainPanelFields(const ProgramFolder& folder) {
  execute(folder / kDialogDb,
          "INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, \"Left\", Top, Width, Height, Caption, Value, TabIndex,"
          " IsEdit, CaptionEdit, bChange, IsNumeric, \"Limit\", LimitUnten, LimitOben, MaxLength, SpaltenName, bList)"
          " VALUES"
          " (150, 10, 0, 'Label', 140, 102, 90, 20, 'Projektnummer:', 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, '', 0),"
          " (151, 10, 0, 'Edit', 232, 100, 60, 22, '7', 0, 6, -1, -1, 0, -1, -1, 1, 999, 3, 'Nummer', 0),"
          " (152, 10, 0, 'CheckBox', 300, 102, 90, 20, 'Eilauftrag', 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, '', 0),"
          " (153, 10, 0, 'Option', 400, 102, 90, 20, 'Variante A', -1, 8, 0, 0, 0, 0, 0, 0, 0, 0, '', 0),"
          " (154, 10, 0, 'Option', 490, 102, 90, 20, 'Variante B', 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, '', 0),"
          " (155, 10, 0, 'Combo', 580, 100, 150, 24, 'rot|grün|blau', 0, 10, -1, -1, 0, 0, 0, 0, 0, 0, 'Farbe', 0);");
}

TEST(InputFlow, WhatIsTypedInTheMainPanelIsStoredBeforeAnyClickActs) {
  ProgramFolder folder;
  addMainPanelFields(folder);
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  QWidget* colours = nullptr;
  for (QWidget* f : main.fields()) {
    if (auto* c = qobject_cast<QComboBox*>(f); c && c->findText("grün") >= 0) colours = c;
  }
  ASSERT_TRUE(colours) << "no combo box shows the colours";
  struct Act {
    const char* name;
    std::function<void()> act;
  } acts[] = {
      {"check box", [&] { tickAtOnce(main, "Eilauftrag"); }},
      {"option button", [&] { tickAtOnce(main, "Variante B"); }},
      {"combo box's list", [&] { main.choose(colours, "grün"); }},
  };
  int typed = 10;
  for (const Act& act : acts) {
    SCOPED_TRACE(act.name);
    const std::string number = std::to_string(++typed);
    typeInto(main, "Projektnummer:", number);
    act.act();
    EXPECT_EQ(Window::text(main.fieldBeside("Projektnummer:")), number);
  }
  // A menu command takes no focus: the entry still in the field is saved.
  typeInto(main, "Projektnummer:", "77");
  EXPECT_EQ(savedValue(program, folder / "Projekt.qdl", 10, 151, "Caption"), "77");
  EXPECT_EQ(savedValue(program, folder / "Projekt2.qdl", 10, 152, "Value"), "1");
  EXPECT_EQ(savedValue(program, folder / "Projekt3.qdl", 10, 154, "Value"), "-1");
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// ---- the typed entry of every control that holds one ----
// A text field, a combo box's edit part and a memo keep what the user typed
// before anything acts on their window, refreshes it or gives another
// control the focus: a menu command or a tool (which take no focus), a
// click that comes at once, the focus passed to another field. On the main
// panel and on each modal level; the entries are found in the saved project.
// A cancel by key or menu keeps what only leaving the control stores.

// The main panel's fields (addMainPanelFields) get a memo; the nested
// dialogs (addNestedDialogs) get a memo, a combo box with an edit part (the
// colours) and a check box "Eilig"; the first two levels' bars get a tool
// "Prüfen" whose text is no verb (its action runs, the window refreshes);
// Escape clicks the nested dialogs' "Abbrechen".
void addEntryHolders(const ProgramFolder& folder) {
  addMainPanelFields(folder);
  addNestedDialogs(folder);
  std::string sql =
      "UPDATE Dialog SET Width = 300 WHERE ID = 110;"
      "UPDATE Dialog SET ButtonCancel = -1 WHERE ID IN (9605, 9705);"
      "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex, SpaltenName)"
      " VALUES (156, 10, 'Memo', 450, 36, 280, 60, '', 11, 'Notiz');";
  struct Place {
    int dialog, top;
  } places[] = {{92, 224}, {96, 100}, {97, 100}};
  for (const Place& p : places) {
    const std::string d = std::to_string(p.dialog), top = std::to_string(p.top);
    sql += "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex, IsEdit,"
           " CaptionEdit, SpaltenName) VALUES"
           " (" + d + "11, " + d + ", 'Memo', 8, " + top + ", 200, 50, '', 11, 0, 0, 'Notiz'),"
           " (" + d + "12, " + d + ", 'Combo', 216, " + top + ", 120, 22, 'rot|grün|blau', 12, -1, -1, 'Farbe'),"
           " (" + d + "13, " + d + ", 'CheckBox', 344, " + top + ", 100, 20, 'Eilig', 13, 0, 0, '');";
  }
  sql += "INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Action, DialogID,"
         " ShortCut, Befehls_Zusatz, BMPFilename) VALUES"
         " (308, 300, 1, 'Prüfen', 'mdPruefen', 'Dialog', -1, -1, 'Pruefen', 0, '', '', ''),"
         " (356, 350, 2, 'Prüfen', 'm1Pruefen', 'Bearbeiten', -1, -1, 'Pruefen', 0, '', '', '');";
  execute(folder / kDialogDb, sql);
}

enum class Holder { TextField, ComboEdit, Memo };
enum class Gesture {
  CommandOrTool, CommandByKeys, ClickAtOnce, OtherField,
  CancelKey, CancelClick, CancelCommand, CancelCommandByKeys,
  CloseBox, ExitMenu, ExitFrameButton, ExitBar, NewBar, OpenMenu
};

// The ways out of the main panel's project: each asks whether to save the
// changes, is answered "Ja" and saves into `file` (the opening that follows
// is cancelled). False for a gesture that stays in the project.
bool leaveSaving(RunningProgram& program, Window& main, Gesture gesture, const std::filesystem::path& file) {
  program.ui().queueAnswer(ui::Answer::Yes);
  program.ui().queueFile(file.string());
  program.ui().queueFile(std::nullopt);
  switch (gesture) {
    case Gesture::CloseBox: main.widget()->close(); return true;
    case Gesture::ExitMenu: main.chooseMenu("Datei", "Beenden"); return true;
    case Gesture::ExitFrameButton: main.click("Abbrechen"); return true;
    case Gesture::ExitBar: main.click(main.barButton("Programm beenden")); return true;
    case Gesture::NewBar: main.click(main.barButton("Neues Projekt")); return true;
    case Gesture::OpenMenu: main.chooseMenu("Datei", "Öffnen..."); return true;
    default: return false;
  }
}

// The visible control of the window that holds entries of `holder`.
QWidget* holderIn(Window& w, Holder holder, const std::string& textLabel) {
  switch (holder) {
    case Holder::TextField: return w.fieldBeside(textLabel);
    case Holder::ComboEdit:
      for (QWidget* f : w.fields()) {
        if (auto* c = qobject_cast<QComboBox*>(f); c && c->isEditable() && c->findText("grün") >= 0) return c;
      }
      break;
    case Holder::Memo:
      for (QPlainTextEdit* m : w.widget()->findChildren<QPlainTextEdit*>()) {
        if (m->isVisible()) return m;
      }
      break;
  }
  ADD_FAILURE() << "the window shows no such control";
  return nullptr;
}

// The dialog's button "Abbrechen", not the main window's frame button of
// that name (which ends the program).
QWidget* dialogsCancel(Window& w) {
  for (QWidget* c : w.widget()->findChildren<QWidget*>()) {
    if (c->isVisible() && c->property("text").toString() == "Abbrechen" && c->toolTip() != "Programm beenden") return c;
  }
  ADD_FAILURE() << "the dialog shows no button Abbrechen";
  return nullptr;
}

// One test for each level of the table below, so that the sharded runs
// share them.
constexpr size_t kTypingLevels = 5;
class TypingTable : public ::testing::TestWithParam<size_t> {};

TEST_P(TypingTable, WhatIsTypedIsKeptByEveryGestureThatActsOnEveryLevel) {
  // Where the fields are: the main panel's own dialog, the price settings
  // shown in the panel in its place (from the button bar), or a modal
  // window of that depth.
  enum class Place { MainPanel, PanelDialog, Modal };
  struct Level {
    const char* name;
    Place place;
    int depth;
    int dialog, text, combo, memo;
    const char *textLabel, *check, *toolMenu;
    Qt::Key menuKey;  // Alt with it opens the menu `toolMenu`
  } levels[] = {
      {"main panel", Place::MainPanel, 0, 10, 151, 155, 156, "Projektnummer:", "Eilauftrag", "Datei", Qt::Key_D},
      {"dialog in the panel", Place::PanelDialog, 0, 92, 1017, 9212, 9211, "Stundensatz (EUR):", "Eilig", "Datei",
       Qt::Key_D},
      {"level 1", Place::Modal, 1, 92, 1017, 9212, 9211, "Stundensatz (EUR):", "Eilig", "Dialog", Qt::Key_D},
      {"level 2", Place::Modal, 2, 96, 9602, 9612, 9611, "Stück:", "Eilig", "Bearbeiten", Qt::Key_B},
      {"level 3", Place::Modal, 3, 97, 9702, 9712, 9711, "Stück:", "Eilig", nullptr, Qt::Key_unknown},
  };
  static_assert(sizeof levels / sizeof levels[0] == kTypingLevels);
  struct Kind {
    const char* name;
    Holder holder;
    const char* typed;
  } kinds[] = {{"text field", Holder::TextField, "42"},
               {"combo box's edit part", Holder::ComboEdit, "gelb"},
               {"memo", Holder::Memo, "Nische links"}};
  // A cancel (a modal level's Escape, a click on "Abbrechen", its menu
  // command "Abbrechen" by mouse or by keys) closes the window over the
  // entry: nothing typed is kept, no range is checked, no field's action
  // runs. An accept from the menu by keys keeps the entry as one by mouse.
  struct Way {
    const char* name;
    Gesture gesture;
    bool keeps = true;
  } ways[] = {{"menu command or tool", Gesture::CommandOrTool},
              {"menu command by keys", Gesture::CommandByKeys},
              {"click on a check box that comes at once", Gesture::ClickAtOnce},
              {"the focus through another field", Gesture::OtherField},
              {"Escape", Gesture::CancelKey, false},
              {"click on Abbrechen", Gesture::CancelClick, false},
              {"menu command Abbrechen", Gesture::CancelCommand, false},
              {"menu command Abbrechen by keys", Gesture::CancelCommandByKeys, false},
              // Only the main window's: they leave the project, saving it.
              {"close box", Gesture::CloseBox}, {"Datei, Beenden", Gesture::ExitMenu},
              {"frame button Abbrechen", Gesture::ExitFrameButton}, {"button bar, Beenden", Gesture::ExitBar},
              {"button bar, Neu", Gesture::NewBar}, {"Datei, Öffnen...", Gesture::OpenMenu}};
  // Whether the level offers the gesture: the deepest level has no menu,
  // the main window's menu has no cancel and its Escape leaves the
  // program; the ways out are tried from the main panel's own dialog, the
  // dialog in the panel is left by its cancel and by a menu command.
  auto offers = [](const Level& level, Gesture g) {
    switch (g) {
      case Gesture::CommandByKeys: return level.toolMenu != nullptr;
      case Gesture::CommandOrTool: return level.toolMenu != nullptr && level.place != Place::PanelDialog;
      case Gesture::ClickAtOnce:
      case Gesture::OtherField: return level.place != Place::PanelDialog;
      case Gesture::CancelClick: return level.place != Place::MainPanel;
      case Gesture::CancelKey: return level.place == Place::Modal;
      case Gesture::CancelCommand:
      case Gesture::CancelCommandByKeys: return level.place == Place::Modal && level.toolMenu != nullptr;
      default: return level.place == Place::MainPanel;
    }
  };
  const Level& level = levels[GetParam()];
  for (const Kind& kind : kinds) {
    for (const Way& way : ways) {
      if (!offers(level, way.gesture)) continue;
      SCOPED_TRACE(std::string(level.name) + ", " + kind.name + ", " + way.name);
      ProgramFolder folder;
      addEntryHolders(folder);
      if (level.place == Place::PanelDialog) {
        execute(folder / kDialogDb, "UPDATE Dialog SET WindowCaption = '' WHERE DialogID = 92;");
      }
      RunningProgram program(folder);
      ASSERT_EQ(program.start(), program::StartupResult::Running);
      Window main = program.mainWindow();
      const int element = kind.holder == Holder::TextField ? level.text
                          : kind.holder == Holder::ComboEdit ? level.combo
                                                              : level.memo;
      const std::filesystem::path byKeys = folder / "Tasten.qdl";
      auto typeAndAct = [&](Window& w) {
        QWidget* field = holderIn(w, kind.holder, level.textLabel);
        w.click(field);
        w.press(Qt::Key_Home);
        w.press(Qt::Key_End, Qt::ShiftModifier);
        w.type(kind.typed);
        switch (way.gesture) {
          case Gesture::CommandOrTool:
            // The main panel's command is the saving below.
            if (level.place == Place::Modal) w.chooseMenu(level.toolMenu, "Prüfen");
            break;
          case Gesture::CommandByKeys:
            w.press(level.menuKey, Qt::AltModifier);
            if (level.place != Place::Modal) {
              // "Speichern unter...", which leaves a dialog in the panel.
              program.ui().queueFile(byKeys.string());
              w.press(Qt::Key_U);
              return;
            }
            // Its first command: "Übernehmen".
            w.press(Qt::Key_Return);
            return;
          case Gesture::ClickAtOnce: tickAtOnce(w, level.check); break;
          case Gesture::OtherField:
            // Into another field (the colours from the text field, the
            // text field from the others) and on with Tab.
            w.click(holderIn(w, kind.holder == Holder::TextField ? Holder::ComboEdit : Holder::TextField,
                             level.textLabel));
            w.press(Qt::Key_Tab);
            break;
          case Gesture::CancelKey: w.press(Qt::Key_Escape); return;
          case Gesture::CancelClick: w.click(dialogsCancel(w)); return;
          case Gesture::CancelCommand: w.chooseMenu(level.toolMenu, "Abbrechen"); return;
          case Gesture::CancelCommandByKeys:
            w.press(level.menuKey, Qt::AltModifier);
            w.press(Qt::Key_A);
            return;
          default: break;  // a way out: below
        }
        EXPECT_EQ(Window::text(field), kind.typed) << "the window shows the entry no more";
      };
      switch (level.place) {
        case Place::MainPanel: typeAndAct(main); break;
        case Place::PanelDialog:
          withoutModal([&] { main.click(main.barButton("Kalkulationsgrundlagen")); });
          typeAndAct(main);
          break;
        case Place::Modal:
          inLevel(main, level.depth, [&](Window& w) {
            typeAndAct(w);
            if (way.keeps && way.gesture != Gesture::CommandByKeys) w.click("OK");
            EXPECT_FALSE(w.isOpen());
          });
          break;
      }
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
      if (leaveSaving(program, main, way.gesture, folder / "Projekt.qdl")) {
        EXPECT_EQ(program.messages().size(), 1u) << "the entry is a change to ask about";
        EXPECT_EQ(fileValue(folder / "Projekt.qdl", level.dialog, element, "Caption"), kind.typed);
        continue;
      }
      if (level.place == Place::PanelDialog && !way.keeps) {
        EXPECT_TRUE(main.find("Neue Wand")) << "the panel did not go back to the project";
      }
      if (way.gesture == Gesture::CommandByKeys && level.place != Place::Modal) {
        EXPECT_EQ(fileValue(byKeys, level.dialog, element, "Caption"), kind.typed);
      }
      // A combo box's edit part stores its text with each change; a cancel
      // puts the project back as the window found it, and a dialog in the
      // panel is built again from its table.
      const bool kept = way.keeps;
      const std::string saved = savedValue(program, folder / "Projekt.qdl", level.dialog, element, "Caption");
      if (kept) EXPECT_EQ(saved, kind.typed);
      if (!kept) EXPECT_NE(saved, kind.typed) << "the cancelled entry was kept";
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
    }
  }
}
INSTANTIATE_TEST_SUITE_P(EachLevel, TypingTable, ::testing::Range<size_t>(0, kTypingLevels));

// ---- a cancel in the demo's dialogs ----
// Entries that their fields would correct or refuse when left: a wall width
// below its range ("00"), an emptied actuator plate, the quantity of a
// single article. "Abbrechen" clicked, Escape and the menu's "Abbrechen"
// chosen by keys close the window at the first gesture, without a message,
// and leave what the dialog showed before.
TEST(InputFlow, ACancelInADemoDialogClosesAtOnceSaysNothingAndKeepsWhatWasThere) {
  // Opens the dialog once for each of `acts` and runs it there.
  using Acts = std::vector<std::function<void(Window&)>>;
  using InDialog = std::function<void(Window& main, const Acts& acts)>;
  auto fromMain = [](std::function<void(Window& main)> open) -> InDialog {
    return [open](Window& main, const Acts& acts) {
      for (const auto& act : acts) inModal([&] { open(main); }, act);
    };
  };
  const InDialog newWall = fromMain([](Window& main) { main.click("Neue Wand"); });
  const InDialog plannedWall = fromMain([](Window& main) {
    main.clickGridRow(1);
    main.click("Wand bearbeiten");
  });
  const InDialog equipment = fromMain([](Window& main) {
    main.clickGridRow(1);
    main.clickTreeNode("Ausstattung");
  });
  // "Artikel auswählen" with "Artikel hinzufügen" from the project's single
  // articles, which stay open with the article chosen in their tree: in
  // the second level, or in the third over the single articles opened
  // from the price settings (their button "Einzelartikel...").
  auto choices = [](Window& articles, const Acts& acts) {
    articles.clickTreeNode("OL-400.100 Duo, weiß");
    for (const auto& act : acts) inModal([&] { articles.click("Artikel hinzufügen"); }, act);
    articles.click("Abbrechen");
  };
  const InDialog articleChoice = [&](Window& main, const Acts& acts) {
    inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& articles) { choices(articles, acts); });
  };
  const InDialog deeperArticleChoice = [&](Window& main, const Acts& acts) {
    inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
            [&](Window& settings) {
              inModal([&] { settings.click("Einzelartikel..."); }, [&](Window& articles) { choices(articles, acts); });
              settings.click("Abbrechen");
            });
  };
  struct Row {
    const char* name;
    bool wallFirst;  // a standard wall is planned before
    InDialog inDialog;
    const char* label;
    const char* typed;  // "": the entry deleted
    Qt::Key menuKey;    // Alt with it opens the window's menu
  } rows[] = {
      {"wall width below its range, new wall", false, newWall, "Wandbreite (mm):", "00", Qt::Key_D},
      {"wall width below its range, planned wall", true, plannedWall, "Wandbreite (mm):", "00", Qt::Key_D},
      {"actuator plate emptied", true, equipment, "Betätigungsplatte:", "", Qt::Key_D},
      {"quantity of a single article", false, articleChoice, "Menge:", "7", Qt::Key_B},
      {"quantity of a single article, third level", false, deeperArticleChoice, "Menge:", "7", Qt::Key_unknown},
  };
  enum class Cancel { Click, Escape, MenuByKeys };
  const std::pair<const char*, Cancel> cancels[] = {
      {"click on Abbrechen", Cancel::Click}, {"Escape", Cancel::Escape}, {"menu Abbrechen by keys", Cancel::MenuByKeys}};
  for (const Row& row : rows) {
    for (const auto& [cancelName, cancel] : cancels) {
      if (cancel == Cancel::MenuByKeys && row.menuKey == Qt::Key_unknown) continue;
      SCOPED_TRACE(std::string(row.name) + ", " + cancelName);
      ProgramFolder folder;
      execute(folder / kDialogDb,
              "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex, Action)"
              " VALUES (9221, 92, 'Button', 8, 220, 148, 28, 'Einzelartikel...', 9, 'GOSUB 30');");
      RunningProgram program(folder);
      ASSERT_EQ(program.start(), program::StartupResult::Running);
      Window main = program.mainWindow();
      if (row.wallFirst) withoutModal([&] { main.click("Standardwand"); });
      const Rows walls = main.gridRows();
      std::string before;
      auto look = [&](Window& w) {
        before = Window::text(w.fieldBeside(row.label));
        w.click("Abbrechen");
      };
      auto typeAndCancel = [&](Window& w) {
        w.click(w.fieldBeside(row.label));
        w.press(Qt::Key_Home);
        w.press(Qt::Key_End, Qt::ShiftModifier);
        if (*row.typed) {
          w.type(row.typed);
        } else {
          w.press(Qt::Key_Delete);
        }
        switch (cancel) {
          case Cancel::Click: w.click("Abbrechen"); break;
          case Cancel::Escape: w.press(Qt::Key_Escape); break;
          case Cancel::MenuByKeys:
            w.press(row.menuKey, Qt::AltModifier);
            w.press(Qt::Key_A);
            break;
        }
        EXPECT_FALSE(w.isOpen()) << "the first cancel did not close the window";
        EXPECT_EQ(program.messages(), std::vector<std::string>{});
      };
      auto lookAgain = [&](Window& w) {
        EXPECT_EQ(Window::text(w.fieldBeside(row.label)), before);
        w.click("Abbrechen");
      };
      row.inDialog(main, {look, typeAndCancel, lookAgain});
      EXPECT_EQ(main.gridRows(), walls);
      EXPECT_EQ(program.messages(), std::vector<std::string>{});
    }
  }
}

// An accept over an entry that its field refuses (an emptied actuator
// plate) keeps the window open, whichever way the user accepts: the field
// says so once. "Abbrechen" then closes the window at
// the first click, without a further message, and the plate stays.
TEST(InputFlow, AnAcceptOverARefusedEntryKeepsTheWindowAndACancelStillClosesIt) {
  const std::pair<const char*, std::function<void(Window&)>> accepts[] = {
      {"click on Übernehmen", [](Window& w) { w.click("Übernehmen"); }},
      {"Enter", [](Window& w) { w.press(Qt::Key_Return); }},
      {"menu Übernehmen", [](Window& w) { w.chooseMenu("Dialog", "Übernehmen"); }},
      {"menu Übernehmen by keys",
       [](Window& w) {
         w.press(Qt::Key_D, Qt::AltModifier);
         w.press(Qt::Key_Return);
       }},
  };
  const char* const plate = "Betätigungsplatte:";
  for (const auto& [name, accept] : accepts) {
    SCOPED_TRACE(name);
    ProgramFolder folder;
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    withoutModal([&] { main.click("Standardwand"); });
    main.clickGridRow(1);
    std::string before;
    inModal([&] { main.clickTreeNode("Ausstattung"); },
            [&](Window& w) {
              before = Window::text(w.fieldBeside(plate));
              w.click(w.fieldBeside(plate));
              w.press(Qt::Key_Home);
              w.press(Qt::Key_End, Qt::ShiftModifier);
              w.press(Qt::Key_Delete);
              accept(w);
              EXPECT_TRUE(w.isOpen()) << "the refused entry was accepted";
              EXPECT_EQ(program.messages(), std::vector<std::string>{"Bitte vervollständigen Sie ihre Eingabe!"});
              w.click("Abbrechen");
              EXPECT_FALSE(w.isOpen()) << "the first click on Abbrechen did not close the window";
            });
    EXPECT_EQ(program.messages().size(), 1u);
    inModal([&] { main.clickTreeNode("Ausstattung"); },
            [&](Window& w) {
              EXPECT_EQ(Window::text(w.fieldBeside(plate)), before);
              w.click("Abbrechen");
            });
  }
}

// The Delete key, as the X11 keyboard delivers it: with the text DEL.
void pressDeleteAsX11(Window& w) {
  QWidget* target = w.focused();
  ASSERT_NE(target, nullptr);
  QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
  QCoreApplication::processEvents();
}

// ---- a drop refused ----
// In a new wall the user types a remark into the memo (or a name into the
// wall's name field), selects it and drags it onto the wall's width or
// onto the element height (a combo box's edit part): the number field
// refuses the text (its key filter takes digits only), shows what it
// showed, and the drag's source keeps its text, unchanged; so does the
// wall's name for a remark that would make it longer than the field. A
// field that takes the text (the wall's name) takes it as a move, out of
// the memo.
TEST(InputFlow, ADropANumberFieldRefusesLeavesItsSourceAsItWas) {
  const struct {
    const char* name;
    bool fromMemo;  // else from the text field of the wall's name
    const char* target;
    bool taken;
    const char* remark = "Nische links";
  } drags[] = {
      {"memo onto the width", true, "Wandbreite (mm):", false},
      {"memo onto the element height", true, "Bauhöhe Element (mm):", false},
      {"name onto the width", false, "Wandbreite (mm):", false},
      {"memo onto the name", true, "Bezeichnung der Wand:", true},
      {"memo onto the name, too long for it", true, "Bezeichnung der Wand:", false,
       "Nische links hinter der Tür zum Flur"},
  };
  for (const auto& drag : drags) {
    const std::string remark = drag.remark;
    SCOPED_TRACE(drag.name);
    FreshProgram fresh;
    std::string sourceText, targetText, targetBefore;
    Qt::DropAction answer = Qt::IgnoreAction;
    inModal([&] { fresh.main.click("Neue Wand"); }, [&](Window& w) {
      QWidget* source = drag.fromMemo ? holderIn(w, Holder::Memo, "") : w.fieldBeside("Bezeichnung der Wand:");
      w.click(source);
      w.press(Qt::Key_A, Qt::ControlModifier);
      w.type(remark);
      w.press(Qt::Key_A, Qt::ControlModifier);
      QWidget* target = w.fieldBeside(drag.target);
      targetBefore = Window::text(target);
      answer = w.dragText(source, target);
      sourceText = drag.fromMemo ? qobject_cast<QPlainTextEdit*>(source)->toPlainText().toStdString()
                                 : Window::text(source);
      targetText = Window::text(target);
      w.click("Übernehmen");
    });
    if (drag.taken) {
      EXPECT_EQ(answer, Qt::MoveAction);
      EXPECT_EQ(sourceText, "");
      EXPECT_NE(targetText.find(remark), std::string::npos) << targetText;
    } else {
      EXPECT_NE(answer, Qt::MoveAction) << "the refused drop was taken as a move";
      EXPECT_EQ(sourceText, remark) << "the source lost the text dragged from it";
      EXPECT_EQ(targetText, targetBefore);
    }
    EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{});
    EXPECT_EQ(fresh.main.gridRows().size(), 1u) << "the wall was not taken";
  }
}

// Home, then Delete, in a number field: the first digit goes, on every level.
TEST(InputFlow, TheDeleteKeyDeletesInANumberFieldOnEveryLevel) {
  struct Row {
    const char* name;
    int depth;  // 0: the main panel; -1: the wall configuration
    const char* label;
    const char* typed;
    const char* after;
  } rows[] = {
      {"main panel", 0, "Projektnummer:", "123", "23"},
      {"wall configuration", -1, "Wandbreite (mm):", "", "200"},
      {"wall configuration, combo box", -1, "Bauhöhe Element (mm):", "", "120"},
      {"level 1", 1, "Stundensatz (EUR):", "123", "23"},
      {"level 2", 2, "Stück:", "123", "23"},
      {"level 3", 3, "Stück:", "123", "23"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramFolder folder;
    addEntryHolders(folder);
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    auto edit = [&](Window& w) {
      if (*row.typed) typeInto(w, row.label, row.typed);
      if (!*row.typed) w.click(w.fieldBeside(row.label));
      w.press(Qt::Key_Home);
      pressDeleteAsX11(w);
      EXPECT_EQ(Window::text(w.fieldBeside(row.label)), row.after);
    };
    if (row.depth == 0) {
      edit(main);
    } else if (row.depth < 0) {
      // Escape leaves the width below its range unchecked.
      inModal([&] { main.click("Neue Wand"); },
              [&](Window& w) {
                edit(w);
                w.press(Qt::Key_Escape);
              });
    } else {
      inLevel(main, row.depth, [&](Window& w) {
        edit(w);
        w.click("Abbrechen");
      });
    }
  }
}

}  // namespace
}  // namespace kav::flow
