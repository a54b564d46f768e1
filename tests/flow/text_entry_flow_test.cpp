// A text field takes a text as the user typed it or not at all, and says
// why: a text longer than the field shows whole and is refused, with a
// message, by the gesture that accepts it (the window's button or Tab); a
// date field takes only a date that exists, in its form. Nothing is stored
// cut to what fits; an entry the field takes reaches the files as typed.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"
#include "tests/flow/room_dialog.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

std::string tooLong(const std::string& text, int length) {
  return "„" + text + "“ ist zu lang: Dieses Feld nimmt höchstens " + std::to_string(length) + " Zeichen auf.";
}

std::string notADate(const std::string& text) {
  return "„" + text + "“ ist kein gültiges Datum. Bitte geben Sie das Datum in der Form TT.MM.JJ ein "
         "(zum Beispiel 16.12.26).";
}

// A text field of the demo: how its window opens, and what the user finds
// of its entry afterwards.
struct TextField {
  const char* name;
  const char* label;
  std::function<void(Window& main, const std::function<void(Window&)>& in)> inWindow;
  std::function<std::string(const ProgramFolder& folder, Window& main)> kept;
};

void inTreeWindow(Window& main, const char* node, const std::function<void(Window&)>& in) {
  inModal([&] { main.clickTreeNode(node); }, in);
}

std::vector<TextField> textFields() {
  return {
      {"wall name", "Bezeichnung der Wand:",
       [](Window& main, const std::function<void(Window&)>& in) { inModal([&] { main.click("Neue Wand"); }, in); },
       // The new wall's row in the project grid, its name beside the type.
       [](const ProgramFolder&, Window& main) {
         std::string names;
         for (const auto& row : main.gridRows())
           for (const std::string& cell : row) names += cell + ";";
         return names;
       }},
      {"UGL customer number", "Kundennummer:",
       [](Window& main, const std::function<void(Window&)>& in) { inTreeWindow(main, "UGL-Kopfdaten", in); },
       [](const ProgramFolder&, Window& main) {
         std::string shown;
         inTreeWindow(main, "UGL-Kopfdaten", [&](Window& w) {
           shown = Window::text(w.fieldBeside("Kundennummer:"));
           w.click("Abbrechen");
         });
         return shown;
       }},
      {"GAEB date", "Datum:",
       [](Window& main, const std::function<void(Window&)>& in) { inTreeWindow(main, "GAEB-Kopfdaten", in); },
       // "Übernehmen" saves the header as the dialog's defaults.
       [](const ProgramFolder& folder, Window&) {
         return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = 1818");
       }},
  };
}

// An entry a field refuses: the message that tells it, and the entry the
// user then corrects it to, which the field takes.
struct Refused {
  const char* field;
  const char* typed;
  std::string message;
  const char* corrected;
};

void PrintTo(const Refused& r, std::ostream* out) { *out << r.field << ": " << r.typed; }

class TextEntryFlow : public ::testing::TestWithParam<Refused> {};

TEST_P(TextEntryFlow, AnEntryTheFieldCannotKeepIsToldAndNothingIsStoredCut) {
  const Refused& r = GetParam();
  const std::vector<TextField> fields = textFields();
  const TextField* field = nullptr;
  for (const TextField& f : fields)
    if (f.name == std::string(r.field)) field = &f;
  ASSERT_NE(field, nullptr);
  FreshProgram p;
  const std::string before = field->kept(p.folder, p.main);
  for (const bool byTab : {true, false}) {
    SCOPED_TRACE(byTab ? "Tab" : "Übernehmen");
    p.program.ui().clear();
    bool open = false;
    std::string shown;
    field->inWindow(p.main, [&](Window& w) {
      typeInto(w, field->label, r.typed);
      if (byTab) {
        w.press(Qt::Key_Tab);
      } else {
        w.click("Übernehmen");
      }
      open = w.isOpen();
      shown = Window::text(w.fieldBeside(field->label));
      if (w.isOpen()) w.click("Abbrechen");
    });
    EXPECT_EQ(p.program.messages(), std::vector<std::string>{r.message});
    EXPECT_TRUE(open);
    // Shown whole, as typed, not cut to the field's length.
    EXPECT_EQ(shown, r.typed);
    EXPECT_EQ(field->kept(p.folder, p.main), before);
  }
  // The corrected entry is taken as typed.
  p.program.ui().clear();
  field->inWindow(p.main, [&](Window& w) {
    typeInto(w, field->label, r.corrected);
    w.click("Übernehmen");
    EXPECT_FALSE(w.isOpen());
  });
  EXPECT_EQ(p.program.messages(), std::vector<std::string>{});
  EXPECT_NE(field->kept(p.folder, p.main).find(r.corrected), std::string::npos) << field->kept(p.folder, p.main);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TextEntryFlow,
    ::testing::Values(
        Refused{"wall name", "Vorwandinstallation Bad im Obergeschoss",
                tooLong("Vorwandinstallation Bad im Obergeschoss", 30), "Bad im Obergeschoss"},
        Refused{"UGL customer number", "10020030040", tooLong("10020030040", 10), "1002003004"},
        // The year with four digits does not fit the form the bill carries.
        Refused{"GAEB date", "16.12.2026", notADate("16.12.2026"), "16.12.26"},
        Refused{"GAEB date", "31.02.26", notADate("31.02.26"), "28.02.26"},
        Refused{"GAEB date", "29.02.27", notADate("29.02.27"), "29.02.28"},
        Refused{"GAEB date", "16.13.26", notADate("16.13.26"), "16.12.26"},
        Refused{"GAEB date", "1.12.26", notADate("1.12.26"), "01.12.26"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return "Entry" + std::to_string(info.index); });

// Columns 43 to 50 of the GAEB bill's record 01: its date.
std::string billDate(const std::string& gaeb) {
  std::istringstream lines(gaeb);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("01", 0) == 0) return line.size() >= 50 ? line.substr(42, 8) : line;
  return {};
}

TEST(TextEntryDateFlow, ADateTheFieldTakesReachesTheGaebBillAsTyped) {
  FreshProgram p;
  inModal([&] { p.main.click("Neue Wand"); }, [&](Window& w) { w.click("Übernehmen"); });
  inTreeWindow(p.main, "GAEB-Kopfdaten", [&](Window& w) {
    typeInto(w, "Datum:", "16.12.2026");
    w.click("Übernehmen");
    ASSERT_TRUE(w.isOpen()) << "the window took a date it cannot keep";
    typeInto(w, "Datum:", "29.02.28");
    w.click("Übernehmen");
  });
  EXPECT_EQ(p.program.messages(), std::vector<std::string>{notADate("16.12.2026")});
  p.main.chooseMenu("Listen", "Ausschreibung");
  Window tender = listWindow();
  p.program.ui().queueFile((p.folder / "Ausschreibung.d81").string());
  tender.clickTool("GAEB 90");
  EXPECT_EQ(billDate(fileText(p.folder / "Ausschreibung.d81")), "29.02.28");
}

// The main window's panel stores a text once another of its fields takes
// the focus: a text longer than its field is told then, and the field keeps
// it and the focus. A dialog of the panel beside the demo's, shown by a menu
// command.
TEST(TextEntryPanelFlow, ATextLongerThanItsFieldIsToldWhenTheNextFieldIsClicked) {
  ProgramFolder folder;
  addRoomDialog(folder,
                "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex)"
                " VALUES (9501, 95, 'Label', 8, 8, 100, 20, 'Raumname:', 0),"
                " (9503, 95, 'Label', 8, 40, 100, 20, 'Geschoss:', 0);"
                "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex,"
                " IsEdit, CaptionEdit, MaxLength) VALUES (9502, 95, 'Edit', 120, 8, 160, 22, 'Bad', 1, -1, -1, 10),"
                " (9504, 95, 'Edit', 120, 40, 160, 22, 'EG', 2, -1, -1, 10);");
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  withoutModal([&] { main.chooseMenu("Extras", "Raum"); });
  const std::string typed = "Gäste-WC im Erdgeschoss";
  typeInto(main, "Raumname:", typed);
  program.ui().clear();
  main.click(main.fieldBeside("Geschoss:"));
  EXPECT_EQ(program.messages(), std::vector<std::string>{tooLong(typed, 10)});
  EXPECT_EQ(Window::text(main.fieldBeside("Raumname:")), typed);
  EXPECT_EQ(main.focusedControl(), main.fieldBeside("Raumname:"));
  // Corrected, it is taken: the next field takes the focus.
  typeInto(main, "Raumname:", "Gäste-WC");
  program.ui().clear();
  main.click(main.fieldBeside("Geschoss:"));
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
  EXPECT_EQ(main.focusedControl(), main.fieldBeside("Geschoss:"));
  EXPECT_EQ(Window::text(main.fieldBeside("Raumname:")), "Gäste-WC");
}

}  // namespace
}  // namespace kav::flow
