// An entry a field refuses leaves what is stored as it was, and the user
// where he was. A number outside its field's range, none too, is refused by
// every gesture that commits it (Tab, "Übernehmen"), as typed: the field
// keeps it, marked, with the focus, and no bound is put in for the user, so
// that a later "Übernehmen" stores nothing the user did not type. The
// refusal's message, closed with OK, gives the focus back to the refused
// field, never to the field the window marks for it. A number is refused
// or quoted as the user gave it, typed or pasted, and zeros at its end are
// the same number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editions/OL/action/project_file.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/file_text.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

std::string selectedText(QWidget* field) {
  auto* line = qobject_cast<QLineEdit*>(field);
  return line ? line->selectedText().toStdString() : std::string();
}

// The project saved into `file` by "Speichern unter...": its text.
std::string savedProject(RunningProgram& program, Window& main, const fs::path& file) {
  program.ui().queueFile(file.string());
  main.chooseMenu("Datei", "Speichern unter...");
  return testfiles::fileText(file);
}

// The value the saved project holds for `name` of `element` of `dialog`
// ("(none)" when it holds none).
std::string savedValue(const std::string& project, int dialog, int element, const std::string& name) {
  std::vector<ol::Store::Entry> entries;
  if (!ol::parseProject(project, &entries)) return "(no project file)";
  for (const ol::Store::Entry& e : entries) {
    if (e.dialog == std::to_string(dialog) && e.element == std::to_string(element) && e.name == name) {
      return e.values.size() == 1 ? e.values[0] : "(" + std::to_string(e.values.size()) + " values)";
    }
  }
  return "(none)";
}

// The walls of the project saved into `file`: each wall's fields
// (number;type;planking;width;height;depth;...).
std::vector<std::vector<std::string>> savedWalls(RunningProgram& program, Window& main, const fs::path& file) {
  savedProject(program, main, file);
  std::vector<std::vector<std::string>> walls;
  for (const std::string& line : testfiles::fileLines(file)) {
    std::vector<std::string> fields;
    for (size_t from = 0, semi; (semi = line.find(';', from)) != std::string::npos; from = semi + 1)
      fields.push_back(line.substr(from, semi - from));
    if (fields.size() >= 10 && fields[0].find_first_not_of("0123456789") == std::string::npos) {
      walls.push_back(fields);
    }
  }
  return walls;
}

// A field whose range is checked, the window it is in as the user opens it
// over the project, and what the saved project holds of it (the hourly
// rate the program also keeps in its dialog table).
struct RangeField {
  const char* name;
  const char* label;
  const char* held;  // what the project holds, as its window shows it
  const char* message;
  std::function<void(Window& main, const std::function<void(Window&)>& in)> inWindow;
  std::function<std::string(const ProgramFolder& folder, RunningProgram& program, Window& main)> stored;
};

const char* const kRateRange = "Der Stundensatz muss zwischen 10 und 150 liegen! 10 <= x <= 150";
const char* const kDepthRange = "Die Wandtiefe muss zwischen 12,5 und 40,5 cm liegen! 12.5 <= x <= 40.5";

std::vector<RangeField> rangeFields() {
  const auto inSettings = [](Window& main, const std::function<void(Window&)>& in) {
    inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, in);
  };
  const auto inWall = [](Window& main, const std::function<void(Window&)>& in) {
    main.clickGridRow(1);
    inModal([&] { main.click("Wand bearbeiten"); }, in);
  };
  return {
      {"Stundensatz", "Stundensatz (EUR):", "48.50", kRateRange, inSettings,
       [](const ProgramFolder& folder, RunningProgram& program, Window& main) {
         return savedValue(savedProject(program, main, folder / "Projekt.qdl"), 92, 1017, "Caption") + " / " +
                queryValue(folder / "OL/OL.mdb", "SELECT Caption FROM Dialog WHERE ID = 1017");
       }},
      {"Wandtiefe", "Wandtiefe (cm):", "17.5", kDepthRange, inWall,
       [](const ProgramFolder& folder, RunningProgram& program, Window& main) {
         const auto walls = savedWalls(program, main, folder / "Projekt.qdl");
         return walls.size() == 1 ? walls[0][3] + " mm, " + walls[0][5] + " cm" : std::string("no one wall");
       }},
  };
}

// The project the table starts from: the hourly rate 48,50 and one wall
// 1200 mm wide and 17,5 cm deep.
void planProject(Window& main) {
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [](Window& w) {
    w.typeOver("Stundensatz (EUR):", "48,50");
    w.click("Übernehmen");
  });
  inModal([&] { main.click("Neue Wand"); }, [](Window& w) {
    w.typeOver("Wandbreite (mm):", "1200");
    w.typeOver("Wandtiefe (cm):", "17,5");
    w.click("Übernehmen");
  });
}

// One test for each field, so that the sharded runs share them.
class RefusedRangeTable : public ::testing::TestWithParam<size_t> {};

TEST_P(RefusedRangeTable, AnEntryOutsideTheRangeIsRefusedAsTypedAndTheStoredValueKept) {
  const RangeField field = rangeFields().at(GetParam());
  const struct {
    const char* name;
    const char* typed;
  } entries[] = {{"empty", ""}, {"below", "5"}, {"above", "200"}};
  const char* const gestures[] = {"Tab", "Übernehmen"};
  FreshProgram fresh;
  planProject(fresh.main);
  ASSERT_EQ(fresh.program.messages(), std::vector<std::string>{});
  const std::string before = field.stored(fresh.folder, fresh.program, fresh.main);
  ASSERT_EQ(before, GetParam() == 0 ? "48.50 / 48.50" : "1200 mm, 17,5 cm");
  for (const auto& entry : entries) {
    for (const std::string gesture : gestures) {
      SCOPED_TRACE(std::string(field.name) + ", " + entry.name + ", " + gesture);
      fresh.program.ui().clear();
      field.inWindow(fresh.main, [&](Window& w) {
        QWidget* box = w.fieldBeside(field.label);
        ASSERT_EQ(Window::text(box), field.held);
        typeInto(w, box, entry.typed);
        gesture == "Tab" ? w.press(Qt::Key_Tab) : w.click(gesture);
        EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{field.message});
        fresh.program.ui().clear();
        ASSERT_TRUE(w.isOpen()) << "the window took the entry";
        // The entry stays as typed, marked, in the field that has the focus:
        // no bound is put in.
        EXPECT_EQ(Window::text(box), entry.typed);
        EXPECT_EQ(selectedText(box), entry.typed);
        EXPECT_EQ(w.focused(), box);
        // A later accept refuses it again and stores nothing.
        w.click("Übernehmen");
        EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{field.message});
        fresh.program.ui().clear();
        ASSERT_TRUE(w.isOpen()) << "the later accept took a value the user did not type";
        EXPECT_EQ(Window::text(box), entry.typed);
        EXPECT_EQ(w.focused(), box);
        w.click("Abbrechen");
      });
      EXPECT_EQ(field.stored(fresh.folder, fresh.program, fresh.main), before);
      // The window shows what the project holds again.
      field.inWindow(fresh.main, [&](Window& w) {
        EXPECT_EQ(Window::text(w.fieldBeside(field.label)), field.held);
        w.click("Abbrechen");
      });
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RefusedEntryFlow, RefusedRangeTable, ::testing::Values(0u, 1u));

// The message boxes shown as the user meets them: a window over the active
// one, closed with OK by its key once it is active; the window under it
// becomes active again, as the window system makes it.
void showMessagesAsWindows(RunningProgram& program) {
  program.ui().onMessage([](const ui::MessageRequest& request) {
    const QPointer<QWidget> below = QApplication::activeWindow();
    QMessageBox box(below);
    box.setText(QString::fromStdString(request.text));
    box.setStandardButtons(QMessageBox::Ok);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &box, [&box] {
      if (box.isVisible() && box.isActiveWindow()) QTest::keyClick(&box, Qt::Key_Return);
    });
    closer.start(10);
    box.exec();
    if (!below) return;
    below->activateWindow();
    QTest::qWaitFor([&] { return !below || below->isActiveWindow(); }, 5000);
  });
}

// The wall window marks "Wandbreite" for the focus (its "Als Vorgabe
// speichern" here reloads its definition, which holds the mark; the demo's
// keeps the dialog as built). A depth it refuses ("12,55": more decimals
// than the wall keeps; "5": below the range), the refusal closed with OK:
// the refused field has the focus with its entry marked, so that the
// user's correction replaces it, and the width stays as it was. Checked in
// the saved project.
TEST(RefusedEntryFlow, TheRefusedFieldKeepsTheFocusAfterItsMessage) {
  const char* const gestures[] = {"Tab", "Übernehmen"};
  for (const char* typed : {"12,55", "5"}) {
    for (const std::string gesture : gestures) {
      SCOPED_TRACE(std::string(typed) + ", " + gesture);
      ProgramFolder folder;
      execute(folder / "OL/OL.mdb", "UPDATE MenuBar SET Befehls_Zusatz = 'RETDB 20' WHERE ID = 304");
      RunningProgram program(folder);
      ASSERT_EQ(program.start(), program::StartupResult::Running);
      Window main = program.mainWindow();
      inModal([&] { main.click("Neue Wand"); }, [](Window& w) { w.chooseMenu("Dialog", "Als Vorgabe speichern"); });
      ASSERT_EQ(program.messages(), std::vector<std::string>{});
      showMessagesAsWindows(program);
      inModal([&] { main.click("Neue Wand"); }, [&](Window& w) {
        QWidget* width = w.fieldBeside("Wandbreite (mm):");
        QWidget* depth = w.fieldBeside("Wandtiefe (cm):");
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.focused() == width; }, 5000)) << "the window marks no field";
        typeInto(w, depth, typed);
        gesture == "Tab" ? w.press(Qt::Key_Tab) : w.click(gesture);
        EXPECT_EQ(program.messages().size(), 1u);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.widget()->isActiveWindow(); }, 5000));
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.isOpen());
        EXPECT_EQ(w.focused(), depth) << "the focus left the refused field";
        EXPECT_EQ(selectedText(depth), Window::text(depth));
        // The user's correction goes where he sees it.
        w.type("17,5");
        EXPECT_EQ(Window::text(width), "1200");
        EXPECT_EQ(Window::text(depth), "17.5");
        w.click("Übernehmen");
        EXPECT_FALSE(w.isOpen());
      });
      const auto walls = savedWalls(program, main, folder / "Projekt.qdl");
      ASSERT_EQ(walls.size(), 1u);
      EXPECT_EQ(walls[0][3], "1200");
      EXPECT_EQ(walls[0][5], "17,5");
    }
  }
}

// A depth with more decimals than the wall keeps is refused and quoted as
// the user gave it, typed or pasted (Umschalt+Einfg): „12,55“,
// never as the field shows it. A depth whose decimals end in zeros is the
// number without them: "12,50" is kept as 12,5.
TEST(RefusedEntryFlow, ADepthIsQuotedAsGivenAndTrailingZerosAreTheSameNumber) {
  enum class Given { Typed, ShiftInsert };
  const struct {
    const char* name;
    Given given;
    const char* entry;
    const char* saved;  // nullptr: refused
  } cases[] = {
      {"typed", Given::Typed, "12,55", nullptr},
      {"Umschalt+Einfg", Given::ShiftInsert, "12,55", nullptr},
      {"Umschalt+Einfg", Given::ShiftInsert, "12,50", "12,5"},
      {"typed", Given::Typed, "40,500", "40,5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + c.name);
    FreshProgram fresh;
    inModal([&] { fresh.main.click("Neue Wand"); }, [&](Window& w) {
      QWidget* depth = w.fieldBeside("Wandtiefe (cm):");
      if (c.given == Given::Typed) {
        typeInto(w, depth, c.entry);
      } else {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.entry));
        w.click(depth);
        w.press(Qt::Key_Home);
        w.press(Qt::Key_End, Qt::ShiftModifier);
        w.press(Qt::Key_Insert, Qt::ShiftModifier);
      }
      w.press(Qt::Key_Tab);
      if (c.saved) {
        EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{});
        w.click("Übernehmen");
        EXPECT_FALSE(w.isOpen());
        return;
      }
      EXPECT_EQ(fresh.program.messages(),
                std::vector<std::string>{"„" + std::string(c.entry) + "“ hat mehr als eine Nachkommastelle."});
      EXPECT_TRUE(w.isOpen());
      w.click("Abbrechen");
    });
    const auto walls = savedWalls(fresh.program, fresh.main, fresh.folder / "Projekt.qdl");
    if (!c.saved) {
      EXPECT_TRUE(walls.empty());
      continue;
    }
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0][5], c.saved);
  }
}

}  // namespace
}  // namespace kav::flow
