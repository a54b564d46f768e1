// A number typed past its field's range, then accepted by any gesture
// (the button, Enter, the tool "Übernehmen" by its key Strg+Return or by the
// menu with the mouse or the keys, or leaving the field with Tab): the user
// is told the range by the same message whatever the gesture, the window
// stays, and what is stored is never a number the user did not type. An
// entry above the range is neither cut nor stored while it is typed (a
// message then would take the next key, Enter, as its answer): the gesture
// refuses it, and the field keeps it. An entry below the range (or none)
// is refused the same way: no bound is put in for the user, which a later
// accept would store. A gesture repeated on an entry refused is told
// again, every time.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSpontaneKeyEvent>
#include <QWindow>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editions/OL/action/project_file.h"
#include "platform/ui/qt/qt_translations.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "tests/dialogcontainer/container_fixture.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

// A range field of the demo: how its window opens over the main window (a
// second-level window over the single articles), and what the project or
// the dialog database keeps of it.
struct RangeField {
  const char* name;
  const char* label;
  int depth;
  std::function<void(Window& main, const std::function<void(Window&)>& in)> inWindow;
  // What is stored: the new wall's width, the discount the price settings
  // keep, the pieces of the article added ("" when nothing was stored).
  std::function<std::string(const ProgramFolder& folder, Window& main)> stored;
};

// The entry typed and what the user is told and finds.
struct Entry {
  const char* field;
  const char* typed;
  const char* message;
  const char* storedBefore;  // what is stored before the window opens
};

std::vector<RangeField> rangeFields() {
  return {
      {"wall width", "Wandbreite (mm):", 1,
       [](Window& main, const std::function<void(Window&)>& in) { inModal([&] { main.click("Neue Wand"); }, in); },
       [](const ProgramFolder&, Window& main) {
         const auto rows = main.gridRows();
         return rows.empty() || rows.back().size() < 6 ? std::string() : rows.back()[5];
       }},
      {"discount", "Rabatt (%):", 1,
       [](Window& main, const std::function<void(Window&)>& in) {
         inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, in);
       },
       [](const ProgramFolder& folder, Window&) {
         return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = 1019");
       }},
      {"quantity", "Menge:", 2,
       [](Window& main, const std::function<void(Window&)>& in) {
         inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& below) {
           inModal([&] { below.doubleClickTreeNode("OL-700.010 Ablage 600 mm"); }, in);
           below.click("Schließen");
         });
       },
       [](const ProgramFolder&, Window& main) {
         std::string pieces;
         inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& w) {
           const auto rows = w.gridRows();
           if (!rows.empty() && rows.back().size() > 3) pieces = rows.back()[3];
           w.click("Abbrechen");
         });
         return pieces;
       }},
  };
}

const RangeField* rangeFieldNamed(const std::vector<RangeField>& fields, const std::string& name) {
  for (const RangeField& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

const Entry kEntries[] = {
    {"wall width", "7000", "Die Wandbreite muss zwischen 400 und 6000 mm liegen! 400 <= x <= 6000", ""},
    {"wall width", "300", "Die Wandbreite muss zwischen 400 und 6000 mm liegen! 400 <= x <= 6000", ""},
    {"discount", "70", "Der Rabatt muss zwischen 0 und 62,5 % liegen! 0 <= x <= 62.5", "10"},
    {"discount", "", "Der Rabatt muss zwischen 0 und 62,5 % liegen! 0 <= x <= 62.5", "10"},
    {"quantity", "0", "Bitte geben Sie eine Stückzahl zwischen 1 und 999 ein! 1 <= x <= 999", ""},
};

// The gestures that accept a window (or leave the field, Tab), at the
// window's level; false when the level offers none such.
struct Gesture {
  const char* name;
  std::function<bool(Window& w, int depth)> make;
};

const Gesture kGestures[] = {
    {"button", [](Window& w, int) { w.click("Übernehmen"); return true; }},
    {"Enter", [](Window& w, int) { w.press(Qt::Key_Return); return true; }},
    {"Strg+Return",
     [](Window& w, int depth) {
       if (depth != 1) return false;
       w.press(Qt::Key_Return, Qt::ControlModifier);
       return true;
     }},
    {"menu",
     [](Window& w, int depth) {
       w.chooseMenu(depth == 1 ? "Dialog" : "Bearbeiten", "Übernehmen");
       return true;
     }},
    {"menu by keys",
     [](Window& w, int depth) {
       w.press(depth == 1 ? Qt::Key_D : Qt::Key_B, Qt::AltModifier);
       w.press(Qt::Key_Return);
       return true;
     }},
    {"Tab", [](Window& w, int) { w.press(Qt::Key_Tab); return true; }},
};

// After an accept gesture on `entry` in the field `label`: the user was
// told its message, and the window stays with the entry refused as typed,
// the field holding the window's focus. False, with a failure, when the
// window took the entry.
bool toldAndKept(RunningProgram& program, Window& w, const char* label, const Entry& entry) {
  EXPECT_EQ(program.messages(), std::vector<std::string>{entry.message});
  program.ui().clear();
  if (!w.isOpen()) {
    ADD_FAILURE() << "the window took an entry beyond the range";
    return false;
  }
  EXPECT_EQ(Window::text(w.fieldBeside(label)), entry.typed);
  EXPECT_EQ(w.widget()->focusWidget(), w.fieldBeside(label));
  return true;
}

TEST(RangeFlow, EveryAcceptGestureTellsTheRangeAndStoresNothingTheUserDidNotSee) {
  const std::vector<RangeField> fields = rangeFields();
  for (const Entry& entry : kEntries) {
    const RangeField* field = rangeFieldNamed(fields, entry.field);
    ASSERT_NE(field, nullptr);
    for (const Gesture& gesture : kGestures) {
      SCOPED_TRACE(std::string(entry.field) + " \"" + entry.typed + "\", " + gesture.name);
      FreshProgram fresh;
      ProgramFolder& folder = fresh.folder;
      RunningProgram& program = fresh.program;
      Window& main = fresh.main;
      ASSERT_EQ(field->stored(folder, main), entry.storedBefore);
      program.ui().clear();
      bool offered = true;
      field->inWindow(main, [&](Window& w) {
        typeInto(w, field->label, entry.typed);
        // Typed, the entry stands as the user typed it, untold.
        EXPECT_EQ(program.messages(), std::vector<std::string>{});
        EXPECT_EQ(Window::text(w.fieldBeside(field->label)), entry.typed);
        offered = gesture.make(w, field->depth);
        if (!offered) {
          w.click("Abbrechen");
          return;
        }
        if (!toldAndKept(program, w, field->label, entry)) return;
        // The same gesture again on the entry kept: told again, every time,
        // and the window stays with the entry.
        for (int again = 2; again <= 3; ++again) {
          SCOPED_TRACE("accept " + std::to_string(again));
          gesture.make(w, field->depth);
          if (!toldAndKept(program, w, field->label, entry)) return;
        }
        w.click("Abbrechen");
      });
      if (!offered) continue;
      EXPECT_EQ(field->stored(folder, main), entry.storedBefore);
    }
  }
}

// A project's line from before the bound (an article chosen again was
// added to its line without one: "20;1998;") opens in the row editor as it
// stands. Accepted by any gesture with nothing typed, it is kept, untold:
// the window bounds what the user types, as a quantity typed over it
// shows. The grid and the saved project keep the line.
TEST(RangeFlow, AQuantityOpenedBeyondTheRangeIsKeptWhenNothingIsTyped) {
  for (const Gesture& gesture : kGestures) {
    SCOPED_TRACE(gesture.name);
    FreshProgram fresh;
    RunningProgram& program = fresh.program;
    Window& main = fresh.main;
    const std::filesystem::path file = fresh.folder / "Alt.qdl";
    std::ofstream(file, std::ios::binary)
        << ol::withChecksum("OL-Projekt 1\n-2\t0\tOLWand\t1\n1;1;18;1200;1150;15,0;1120;1;Wand 1;0;\n"
                            "-2\t0\tMaterialArtikel\t1\n20;1998;\n");
    program.ui().queueFile(file.string());
    main.chooseMenu("Datei", "Öffnen...");
    ASSERT_EQ(program.messages(), std::vector<std::string>{});
    bool offered = true;
    inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& below) {
      inModal([&] { editRow(below, 1); }, [&](Window& row) {
        QWidget* box = row.fieldBeside("Menge:");
        EXPECT_EQ(Window::text(box), "1998");
        row.click(box);
        offered = gesture.make(row, 2);
        if (!offered) {
          row.click("Abbrechen");
          return;
        }
        EXPECT_EQ(program.messages(), std::vector<std::string>{});
        if (row.isOpen()) row.click("Abbrechen");
      });
      const auto rows = below.gridRows();
      ASSERT_EQ(rows.size(), 1u);
      ASSERT_GT(rows[0].size(), 3u);
      EXPECT_EQ(rows[0][3], "1998");
      below.click("Schließen");
    });
    if (!offered) continue;
    const std::filesystem::path saved = fresh.folder / "Gespeichert.qdl";
    program.ui().queueFile(saved.string());
    main.chooseMenu("Datei", "Speichern unter...");
    EXPECT_NE(fileText(saved).find("\tMaterialArtikel\t1\n20;1998;\n"), std::string::npos);
    // Typed over it, a quantity beyond the range is told as ever: below it,
    // it is refused as typed (no bound is put in).
    program.ui().clear();
    inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& below) {
      inModal([&] { editRow(below, 1); }, [&](Window& row) {
        typeInto(row, "Menge:", "0");
        gesture.make(row, 2);
        EXPECT_EQ(program.messages(),
                  std::vector<std::string>{"Bitte geben Sie eine Stückzahl zwischen 1 und 999 ein! 1 <= x <= 999"});
        ASSERT_TRUE(row.isOpen());
        EXPECT_EQ(Window::text(row.fieldBeside("Menge:")), "0");
        row.click("Abbrechen");
      });
      below.click("Schließen");
    });
  }
}

// ---- entries that are no number ----

// A decimal number typed with a second decimal point (the key filter takes
// the comma key as the point, key by key) is no number: every accept
// gesture tells so, once, and the window stays with the entry in its field,
// which has the focus. Nothing is stored, neither the entry nor the number
// it begins with: after "Abbrechen" the project has no new wall, and the
// price settings keep their hourly rate.
TEST(RangeFlow, EveryAcceptGestureTellsAnEntryThatIsNoNumberAndStoresNothing) {
  const std::vector<RangeField> walls = rangeFields();
  const RangeField* wallWidth = rangeFieldNamed(walls, "wall width");
  ASSERT_NE(wallWidth, nullptr);
  const struct {
    const char* label;
    std::function<void(Window& main, const std::function<void(Window&)>& in)> inWindow;
    std::function<std::string(const ProgramFolder& folder, Window& main)> stored;
    const char* typed;
    const char* shown;
  } fields[] = {
      {"Wandtiefe (cm):", wallWidth->inWindow, wallWidth->stored, "1,2,5", "1.2.5"},
      {"Stundensatz (EUR):",
       [](Window& main, const std::function<void(Window&)>& in) {
         inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, in);
       },
       [](const ProgramFolder& folder, Window&) {
         return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = 1017");
       },
       "62,5,0", "62.5.0"},
  };
  for (const auto& field : fields) {
    // The message quotes what the user typed, not what the field shows.
    const std::vector<std::string> told{"„" + std::string(field.typed) +
                                        "“ ist keine gültige Zahl. Eine Zahl hat höchstens ein Dezimalzeichen, "
                                        "keine Tausenderpunkte und ein Minuszeichen nur am Anfang."};
    for (const Gesture& gesture : kGestures) {
      SCOPED_TRACE(std::string(field.label) + " \"" + field.typed + "\", " + gesture.name);
      FreshProgram fresh;
      RunningProgram& program = fresh.program;
      const std::string before = field.stored(fresh.folder, fresh.main);
      field.inWindow(fresh.main, [&](Window& w) {
        typeInto(w, field.label, field.typed);
        EXPECT_EQ(Window::text(w.fieldBeside(field.label)), field.shown);
        EXPECT_EQ(program.messages(), std::vector<std::string>{});
        program.ui().clear();
        if (!gesture.make(w, 1)) {
          w.click("Abbrechen");
          return;
        }
        EXPECT_EQ(program.messages(), told);
        if (!w.isOpen()) {
          ADD_FAILURE() << "the window took an entry that is no number";
          return;
        }
        EXPECT_EQ(Window::text(w.fieldBeside(field.label)), field.shown);
        EXPECT_EQ(w.widget()->focusWidget(), w.fieldBeside(field.label));
        w.click("Abbrechen");
      });
      EXPECT_EQ(field.stored(fresh.folder, fresh.main), before);
    }
  }
}

// A number typed one digit past its field's length (the demo's wall width
// takes 4 digits, the discount 4 characters, the quantity 3): the key that
// the length has no room for tells the range at once, the field shows the
// number as typed, and no accept takes it or a shorter number cut from it.
TEST(RangeFlow, ADigitPastTheLengthIsToldAndNeverLeavesAShorterNumber) {
  const struct {
    const char* field;
    const char* typed;
    const char* message;
    const char* storedBefore;
  } entries[] = {
      {"wall width", "15000", "Die Wandbreite muss zwischen 400 und 6000 mm liegen! 400 <= x <= 6000", ""},
      {"discount", "62.55", "Der Rabatt muss zwischen 0 und 62,5 % liegen! 0 <= x <= 62.5", "10"},
      {"quantity", "1000", "Bitte geben Sie eine Stückzahl zwischen 1 und 999 ein! 1 <= x <= 999", ""},
  };
  const std::vector<RangeField> fields = rangeFields();
  for (const auto& entry : entries) {
    const RangeField* field = rangeFieldNamed(fields, entry.field);
    ASSERT_NE(field, nullptr);
    for (const Gesture& gesture : kGestures) {
      SCOPED_TRACE(std::string(entry.field) + " \"" + entry.typed + "\", " + gesture.name);
      FreshProgram fresh;
      RunningProgram& program = fresh.program;
      ASSERT_EQ(field->stored(fresh.folder, fresh.main), entry.storedBefore);
      program.ui().clear();
      bool offered = true;
      field->inWindow(fresh.main, [&](Window& w) {
        typeInto(w, field->label, entry.typed);
        EXPECT_EQ(program.messages(), std::vector<std::string>{entry.message});
        EXPECT_EQ(Window::text(w.fieldBeside(field->label)), entry.typed);
        program.ui().clear();
        offered = gesture.make(w, field->depth);
        if (!offered) {
          w.click("Abbrechen");
          return;
        }
        EXPECT_EQ(program.messages(), std::vector<std::string>{entry.message});
        if (!w.isOpen()) {
          ADD_FAILURE() << "the window took a number the user did not type";
          return;
        }
        EXPECT_EQ(Window::text(w.fieldBeside(field->label)), entry.typed);
        w.click("Abbrechen");
      });
      if (!offered) continue;
      EXPECT_EQ(field->stored(fresh.folder, fresh.main), entry.storedBefore);
    }
  }
}

// ---- numbers typed or pasted past a field's length ----

// How the number reaches the field: typed key by key, or pasted from the
// clipboard over the entry with Umschalt+Einfg or the field's context menu.
enum class Input { Typed, ShiftInsert, ContextMenu };

const struct {
  const char* name;
  Input input;
} kInputs[] = {{"typed", Input::Typed}, {"Umschalt+Einfg", Input::ShiftInsert}, {"Einfügen", Input::ContextMenu}};

// A right click on `field`, then the entry `entry` of its context menu,
// which the window system asks for with the press.
void chooseFieldMenu(QWidget* field, const std::string& entry) {
  // The menu speaks German, as the program's start makes Qt's texts.
  static const bool german = ui::installQtTranslations();
  EXPECT_TRUE(german) << "Qt's German texts are not installed";
  // A combo box's edit part is where the press lands.
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) field = combo->lineEdit();
  const QPoint at(8, field->height() / 2);
  QTest::mousePress(field, Qt::RightButton, Qt::NoModifier, at);
  QContextMenuEvent asked(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
  QSpontaneKeyEvent::setSpontaneous(&asked);
  QApplication::sendEvent(field, &asked);
  QTest::mouseRelease(field, Qt::RightButton, Qt::NoModifier, at);
  QMenu* menu = nullptr;
  (void)QTest::qWaitFor([&] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(t); m && m->isVisible()) menu = m;
    return menu != nullptr;
  }, kEventWaitMs);
  if (!menu) {
    ADD_FAILURE() << "the field shows no context menu";
    return;
  }
  for (QAction* a : menu->actions()) {
    if (a->text().remove('&').split('\t').front().toStdString() != entry) continue;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
    QTest::qWait(0);
    return;
  }
  menu->close();
  ADD_FAILURE() << "the context menu has no entry " << entry;
}

void enter(Window& w, QWidget* field, const std::string& number, Input input) {
  if (input == Input::Typed) {
    w.click(field);
    w.press(Qt::Key_Home);
    w.press(Qt::Key_End, Qt::ShiftModifier);
    w.type(number);
    return;
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(number));
  w.click(field);
  w.press(Qt::Key_Home);
  w.press(Qt::Key_End, Qt::ShiftModifier);
  if (input == Input::ShiftInsert) {
    w.press(Qt::Key_Insert, Qt::ShiftModifier);
  } else {
    chooseFieldMenu(field, "Einfügen");
  }
}

size_t beeps(RunningProgram& program) {
  size_t n = 0;
  for (const ui::UiEvent& e : program.ui().events()) n += e.kind == ui::UiEvent::Kind::Beep;
  return n;
}

// A number field of the demo and where its number is stored: the range
// fields above, and the price of the price overview (no range: an empty
// box leaves the article's price as it is), written into the price
// database for OL-100.020 (its third row).
struct LengthField {
  const char* name;
  const char* label;
  int depth;
  std::function<void(Window& main, const std::function<void(Window&)>& in)> inWindow;
  const char* accept;  // the button that stores the entry
  std::function<std::string(const ProgramFolder& folder, Window& main)> stored;
};

std::vector<LengthField> lengthFields() {
  std::vector<LengthField> fields;
  for (const RangeField& f : rangeFields()) fields.push_back({f.name, f.label, f.depth, f.inWindow, "Übernehmen", f.stored});
  fields.push_back(
      {"price overview price", "Einzelpreis ohne MwSt. und Rabatt (EUR):", 2,
       [](Window& main, const std::function<void(Window&)>& in) {
         inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
           inModal([&] { settings.click("Preisübersicht..."); }, [&](Window& w) {
             w.clickGridRow(3);
             in(w);
             if (w.isOpen()) w.click("Schließen");
           });
           settings.click("Abbrechen");
         });
       },
       "In die Preisdatenbank übernehmen",
       [](const ProgramFolder& folder, Window&) {
         return queryValue(folder / "OL/Preise/Preisliste2026.mdb",
                           "SELECT EPreisinEuro FROM Preise WHERE Artikelnummer = 'OL-100.020'");
       }});
  return fields;
}

// A number that does not fit its field is never shortened or joined: one
// above the range is told with the field's message and shown whole (no
// accept takes it), else what the field cannot take is refused with a beep
// and the field shows what it holds: typed, the key that the length has no
// room for; pasted, all of it. The accept then stores what the field shows.
// (A decimal separator in a field of whole pieces: WholeNumberTable.)
TEST(RangeFlow, ANumberPastTheLengthIsToldOrRefusedWhetherTypedOrPasted) {
  const char* const kWidth = "Die Wandbreite muss zwischen 400 und 6000 mm liegen! 400 <= x <= 6000";
  const char* const kPieces = "Bitte geben Sie eine Stückzahl zwischen 1 und 999 ein! 1 <= x <= 999";
  const struct {
    const char* field;
    const char* number;
    Input input;  // Typed, or any paste
    const char* message;  // "" for a beep
    const char* shown;    // "" for what the field showed before
  } entries[] = {
      {"wall width", "15000", Input::Typed, kWidth, "15000"},
      {"wall width", "15000", Input::ShiftInsert, kWidth, "15000"},
      {"quantity", "1000", Input::Typed, kPieces, "1000"},
      {"quantity", "1000", Input::ShiftInsert, kPieces, "1000"},
      {"price overview price", "123456.78", Input::Typed, "", "123456.7"},
      {"price overview price", "123456.78", Input::ShiftInsert, "", ""},
      {"discount", "12.55", Input::Typed, "", "12.5"},
      {"discount", "12.55", Input::ShiftInsert, "", ""},
  };
  const std::vector<LengthField> fields = lengthFields();
  for (const auto& entry : entries) {
    const LengthField* field = nullptr;
    for (const LengthField& f : fields)
      if (f.name == std::string(entry.field)) field = &f;
    ASSERT_NE(field, nullptr);
    for (const auto& input : kInputs) {
      if ((input.input == Input::Typed) != (entry.input == Input::Typed)) continue;
      SCOPED_TRACE(std::string(entry.field) + " " + entry.number + ", " + input.name);
      FreshProgram fresh;
      RunningProgram& program = fresh.program;
      const std::string storedBefore = field->stored(fresh.folder, fresh.main);
      std::string before;
      bool refused = false;
      program.ui().clear();
      field->inWindow(fresh.main, [&](Window& w) {
        QWidget* box = w.fieldBeside(field->label);
        before = Window::text(box);
        enter(w, box, entry.number, input.input);
        const std::string shown = *entry.shown ? entry.shown : before;
        EXPECT_EQ(Window::text(box), shown);
        if (*entry.message) {
          EXPECT_EQ(program.messages(), std::vector<std::string>{entry.message});
        } else {
          EXPECT_EQ(program.messages(), std::vector<std::string>{});
          EXPECT_EQ(beeps(program), 1u) << "the refusal was not heard";
        }
        program.ui().clear();
        w.click(field->accept);
        refused = *entry.message;
        if (refused) {
          EXPECT_EQ(program.messages(), std::vector<std::string>{entry.message});
          EXPECT_TRUE(w.isOpen()) << "the window took a number the user did not enter";
          if (w.isOpen()) w.click("Abbrechen");
        }
      });
      const std::string stored = field->stored(fresh.folder, fresh.main);
      if (refused) {
        EXPECT_EQ(stored, storedBefore);
      } else if (std::string(entry.field) == "price overview price") {
        EXPECT_EQ(stored, *entry.shown ? entry.shown : storedBefore);
      } else {
        EXPECT_EQ(stored, *entry.shown ? entry.shown : before);
      }
    }
  }
}

// ---- picks while an entry is refused ----

// The list or combo box of a window: its label, or the text its entry
// begins with when it has none beside it (the wall type in its frame).
QWidget* listIn(Window& w, const std::string& label) {
  if (label.back() == ':') return w.fieldBeside(label);
  for (QWidget* f : w.fields())
    if (Window::text(f).rfind(label, 0) == 0) return f;
  ADD_FAILURE() << "no list shows " << label;
  return nullptr;
}

// The wall of the last row as "Wand bearbeiten" shows it: its type, its
// width, the height of its element and its stop.
std::vector<std::string> lastWall(Window& main) {
  std::vector<std::string> shown;
  main.clickGridRow(static_cast<int>(main.gridRows().size()));
  inModal([&] { main.click("Wand bearbeiten"); }, [&](Window& w) {
    shown = {Window::text(listIn(w, "W0")), Window::text(w.fieldBeside("Wandbreite (mm):")),
             Window::text(w.fieldBeside("Bauhöhe Element (mm):")), Window::text(w.fieldBeside("Anschlag:"))};
    w.click("Abbrechen");
  });
  return shown;
}

// While an entry is refused, a wheel step over a list or combo box of the
// window tells the refusal again and shows what its element holds: nothing
// else is stored, and the accept once the entry is mended stores what the
// window shows. A valid entry still pending is stored first, and the step
// then goes on.
TEST(RangeFlow, AWheelStepWhileAnEntryIsRefusedShowsWhatIsStored) {
  const char* const kWidth = "Die Wandbreite muss zwischen 400 und 6000 mm liegen! 400 <= x <= 6000";
  const struct {
    const char* list;
    const char* pending;  // the entry typed before the step
    bool refused;
  } cases[] = {
      {"W0", "15000", true}, {"Bauhöhe Element (mm):", "15000", true}, {"W0", "1500", false},
      {"Bauhöhe Element (mm):", "1500", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " after " + c.pending);
    FreshProgram fresh;
    RunningProgram& program = fresh.program;
    Window& main = fresh.main;
    std::vector<std::string> shown;
    std::string stepped;
    inModal([&] { main.click("Neue Wand"); }, [&](Window& w) {
      typeInto(w, "Wandbreite (mm):", c.pending);
      program.ui().clear();
      QWidget* list = listIn(w, c.list);
      const std::string before = Window::text(list);
      w.wheel(list);
      stepped = Window::text(list);
      if (c.refused) {
        EXPECT_EQ(stepped, before) << "the list shows what nothing stores";
        EXPECT_EQ(program.messages(), std::vector<std::string>{kWidth});
        EXPECT_EQ(w.widget()->focusWidget(), w.fieldBeside("Wandbreite (mm):"));
        typeInto(w, "Wandbreite (mm):", "1500");
      } else {
        EXPECT_NE(stepped, before) << "the step was dropped";
        EXPECT_EQ(program.messages(), std::vector<std::string>{});
      }
      shown = {Window::text(listIn(w, "W0")), Window::text(w.fieldBeside("Wandbreite (mm):")),
               Window::text(w.fieldBeside("Bauhöhe Element (mm):")), Window::text(w.fieldBeside("Anschlag:"))};
      w.click("Übernehmen");
      EXPECT_FALSE(w.isOpen());
    });
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], "1500");
    EXPECT_EQ(lastWall(main), shown);
  }
}

// The same at the second level: the article choice with a quantity refused
// keeps the article shown, and adds it.
TEST(RangeFlow, AWheelStepOverTheArticlesWhileTheQuantityIsRefusedKeepsTheArticle) {
  FreshProgram fresh;
  RunningProgram& program = fresh.program;
  Window& main = fresh.main;
  std::string article;
  std::vector<std::vector<std::string>> rows;
  inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& below) {
    inModal([&] { below.doubleClickTreeNode("OL-700.010 Ablage 600 mm"); }, [&](Window& w) {
      typeInto(w, "Menge:", "1000");
      program.ui().clear();
      QWidget* list = w.fieldBeside("Artikel:");
      article = Window::text(list);
      w.wheel(list);
      EXPECT_EQ(Window::text(list), article) << "the list shows an article nothing stores";
      EXPECT_EQ(program.messages(),
                std::vector<std::string>{"Bitte geben Sie eine Stückzahl zwischen 1 und 999 ein! 1 <= x <= 999"});
      typeInto(w, "Menge:", "2");
      w.click("Übernehmen");
      EXPECT_FALSE(w.isOpen());
    });
    rows = below.gridRows();
    below.click("Abbrechen");
  });
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(article.find(rows.back()[1]), std::string::npos) << "added " << rows.back()[1] << " for " << article;
  EXPECT_EQ(rows.back()[3], "2");
}

// ---- what is pasted into a number combo box ----

// The element height of a new wall (a combo box whose edit part takes digits
// only, 820 to 1300 mm) takes what is pasted as what is typed: the letters
// of "1000abc" typed are dropped key by key, each with a beep; pasted, they
// refuse the whole paste with a beep, and the box shows what it showed. No
// accept then stores a text that is no number, nor does the action library
// answer one with its range: the wall keeps what the box shows.
TEST(RangeFlow, ANumberComboTakesWhatIsPastedAsWhatIsTyped) {
  const struct {
    const char* number;
    Input input;  // Typed, or any paste
    const char* shown;  // "" for what the box showed before
    size_t beeps;
  } entries[] = {
      {"1000abc", Input::Typed, "1000", 3},
      {"1000abc", Input::ShiftInsert, "", 1},
      {"1000", Input::Typed, "1000", 0},
      {"1000", Input::ShiftInsert, "1000", 0},
  };
  const char* const label = "Bauhöhe Element (mm):";
  for (const auto& entry : entries) {
    for (const auto& input : kInputs) {
      if ((input.input == Input::Typed) != (entry.input == Input::Typed)) continue;
      SCOPED_TRACE(std::string(entry.number) + ", " + input.name);
      FreshProgram fresh;
      RunningProgram& program = fresh.program;
      std::string before, shown;
      inModal([&] { fresh.main.click("Neue Wand"); }, [&](Window& w) {
        QWidget* box = w.fieldBeside(label);
        before = Window::text(box);
        program.ui().clear();
        enter(w, box, entry.number, input.input);
        shown = Window::text(box);
        EXPECT_EQ(shown, *entry.shown ? entry.shown : before);
        EXPECT_EQ(beeps(program), entry.beeps);
        EXPECT_EQ(program.messages(), std::vector<std::string>{});
        w.click("Übernehmen");
        EXPECT_EQ(program.messages(), std::vector<std::string>{});
        EXPECT_FALSE(w.isOpen()) << "the wall was not taken";
        if (w.isOpen()) w.click("Abbrechen");
      });
      const std::vector<std::string> wall = lastWall(fresh.main);
      ASSERT_EQ(wall.size(), 4u);
      EXPECT_EQ(wall[2], shown) << "the wall keeps another element height than the box showed";
    }
  }
}

// ---- an entry that is no whole number ----

// A field for whole numbers on each level, the window it is in opened anew
// for each entry (`in` runs in it; the main panel is its own window), the
// gesture that commits its entry, and the element that stores it: the
// main panel's "Stückzahl:" (a manufacturer's, 1 to 999, stored before a
// menu command acts: "Speichern unter...", its file choice cancelled), the number of equal walls of a new wall (first level,
// stored at every change), the pieces of a single article chosen and of
// the row edited (second level). The action library is the stand-in in
// front of the demo library, which records every call.
struct WholeField {
  const char* name;
  const char* label;
  int element;
  std::function<void(Window& main, const std::function<void(Window&)>& in)> inWindow;
  std::function<void(RunningProgram& program, Window& w)> accept;
  const char* cancel;  // nullptr on the main panel: the next entry is typed over
};

std::vector<WholeField> wholeFields() {
  const auto button = [](RunningProgram&, Window& w) { w.click("Übernehmen"); };
  const auto articles = [](Window& main, const std::function<void(Window&)>& in) {
    inModal([&] { main.clickTreeNode("Einzelartikel"); }, in);
  };
  return {
      {"main panel", "Stückzahl:", 151, [](Window& main, const std::function<void(Window&)>& in) { in(main); },
       [](RunningProgram& program, Window& main) {
         program.ui().queueFile(std::nullopt);
         main.chooseMenu("Datei", "Speichern unter...");
       },
       nullptr},
      {"new wall", "Anzahl gleicher Wände:", 214,
       [](Window& main, const std::function<void(Window&)>& in) { inModal([&] { main.click("Neue Wand"); }, in); },
       button, "Abbrechen"},
      {"article chosen", "Menge:", 313,
       [articles](Window& main, const std::function<void(Window&)>& in) {
         articles(main, [&](Window& below) {
           inModal([&] { below.doubleClickTreeNode("OL-700.010 Ablage 600 mm"); }, in);
           below.click("Abbrechen");
         });
       },
       button, "Abbrechen"},
      {"row edited", "Menge:", 604,
       [articles](Window& main, const std::function<void(Window&)>& in) {
         articles(main, [&](Window& below) {
           inModal([&] { editRow(below, 1); }, in);
           below.click("Abbrechen");
         });
       },
       button, "Abbrechen"},
  };
}

// The entries, typed or pasted, and what the field then shows: what the
// user gave, refused whole by the accept and told; a letter is refused as
// every number field refuses it, typed key by key with a beep (the field
// shows the digits), pasted as a whole with a beep (the field shows what it
// showed), nothing told.
struct WholeEntry {
  const char* given;
  Input input;
  const char* shown;  // nullptr: what the field showed before
  bool told;
};

const WholeEntry kWholeEntries[] = {
    {"2,5", Input::Typed, "2,5", true},          {"2,5", Input::ShiftInsert, "2,5", true},
    {"2.5", Input::Typed, "2.5", true},          {"2.5", Input::ShiftInsert, "2.5", true},
    {"1.000", Input::Typed, "1.000", true},      {"1.000", Input::ShiftInsert, "1.000", true},
    {"12a", Input::Typed, "12", false},          {"12a", Input::ShiftInsert, nullptr, false},
};

// One test for each field, so that the sharded runs share them.
class WholeNumberTable : public ::testing::TestWithParam<size_t> {};

TEST_P(WholeNumberTable, AnEntryThatIsNoWholeNumberIsRefusedWholeAndTold) {
  const WholeField field = wholeFields().at(GetParam());
  SCOPED_TRACE(field.name);
  ProgramFolder folder;
  const std::filesystem::path library = folder / "OL" / "libkavstandin.so";
  std::filesystem::copy_file(container::testing::testBin("libkavstandin.so"), library);
  execute(folder / kDialogDb,
          "UPDATE Framework SET ActionDLLName = 'libkavstandin.so';"
          "INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, \"Left\", Top, Width, Height, Caption, Value,"
          " TabIndex, IsEdit, CaptionEdit, bChange, IsNumeric, IsDouble, \"Limit\", LimitUnten, LimitOben, MaxLength,"
          " SpaltenName, bList) VALUES"
          " (150, 10, 0, 'Label', 140, 102, 90, 20, 'Stückzahl:', 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0),"
          " (151, 10, 0, 'Edit', 232, 100, 60, 22, '7', 0, 6, -1, -1, 0, -1, 0, -1, 1, 999, 5, 'Stueck', 0);");
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  // Held here, the library keeps its record until the test has read it.
  void* held = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(held, nullptr);
  const auto calls = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : container::testing::recordedCalls(library.string()))
      if (line != "SetDataBase" && line != "SetDialogData") lines.push_back(line);
    container::testing::clearRecordedCalls(library.string());
    return lines;
  };
  if (field.element == 604) {
    // The row to edit: a single article of 3 pieces.
    inModal([&] { main.clickTreeNode("Einzelartikel"); }, [&](Window& below) {
      inModal([&] { below.doubleClickTreeNode("OL-700.010 Ablage 600 mm"); }, [&](Window& w) {
        typeInto(w, "Menge:", "3");
        w.click("Übernehmen");
      });
      below.click("Schließen");
    });
  }
  for (const WholeEntry& entry : kWholeEntries) {
    SCOPED_TRACE(std::string(entry.given) + (entry.input == Input::Typed ? ", typed" : ", pasted"));
    field.inWindow(main, [&](Window& w) {
      QWidget* box = w.fieldBeside(field.label);
      const std::string before = Window::text(box);
      const std::string stored = program::GetDialogItem(field.element, "Caption", 0);
      enter(w, box, entry.given, entry.input);
      EXPECT_EQ(Window::text(box), entry.shown ? entry.shown : before);
      calls();
      program.ui().clear();
      if (!entry.told) {
        // The letter was refused as it came: nothing told, nothing sent.
        EXPECT_EQ(beeps(program), 0u);
      } else {
        field.accept(program, w);
        EXPECT_EQ(program.messages(), std::vector<std::string>{std::string("„") + entry.given + "“ ist keine ganze Zahl."});
        ASSERT_TRUE(w.isOpen()) << "the window took an entry that is no whole number";
        EXPECT_EQ(Window::text(box), entry.given);
        EXPECT_EQ(w.widget()->focusWidget(), box);
        EXPECT_EQ(calls(), std::vector<std::string>{}) << "the action library was sent the entry";
      }
      // Stored is at most what the field stores while the user types (the
      // equal walls: at each change), never the entry or a number read from it.
      const std::string now = program::GetDialogItem(field.element, "Caption", 0);
      if (entry.told && field.element != 214) EXPECT_EQ(now, stored);
      for (const char* misread : {"25", "2.5", "2,5", "1000", "1.000"})
        if (entry.told) EXPECT_NE(now, misread) << "the container holds " << now;
      if (field.cancel) w.click(field.cancel);
    });
  }
  dlclose(held);
}

INSTANTIATE_TEST_SUITE_P(EachField, WholeNumberTable, ::testing::Range<size_t>(0, 4));

}  // namespace
}  // namespace kav::flow
