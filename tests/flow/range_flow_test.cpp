// A number typed past its field's range, then accepted by any gesture
// (the button, Enter, the tool "Übernehmen" by its key Strg+Return or by the
// menu with the mouse or the keys, or leaving the field with Tab): the user
// is told the range by the same message whatever the gesture, the window
// stays, and what is stored is never a number the user did not see. An
// entry above the range is neither cut nor stored while it is typed (a
// message then would take the next key, Enter, as its answer): the gesture
// refuses it, and the field keeps it. An entry below the range (or none)
// becomes the lower bound, which the window shows and the next accept
// takes. A gesture repeated on an entry refused is told again, every time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

// Types `text` over the entry of the field beside `label`, which keeps the
// focus.
void typeInto(Window& w, const std::string& label, const std::string& text) {
  w.click(w.fieldBeside(label));
  w.press(Qt::Key_Home);
  w.press(Qt::Key_End, Qt::ShiftModifier);
  if (text.empty()) {
    w.press(Qt::Key_Delete);
  } else {
    w.type(text);
  }
}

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
  bool above;  // above the range: refused; else below it: the lower bound
  const char* lower;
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
    {"wall width", "7000", true, "400", "Die Wandbreite muss zwischen 400 und 6000 mm liegen! 400 <= x <= 6000", ""},
    {"wall width", "300", false, "400", "Die Wandbreite muss zwischen 400 und 6000 mm liegen! 400 <= x <= 6000", ""},
    {"discount", "70", true, "0", "Der Rabatt muss zwischen 0 und 62,5 % liegen! 0 <= x <= 62.5", "10"},
    {"discount", "", false, "0", "Der Rabatt muss zwischen 0 und 62,5 % liegen! 0 <= x <= 62.5", "10"},
    {"quantity", "0", false, "1", "Bitte geben Sie eine Stückzahl zwischen 1 und 999 ein! 1 <= x <= 999", ""},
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
        EXPECT_EQ(program.messages(), std::vector<std::string>{entry.message});
        program.ui().clear();
        // The window stays with the field as it is stored: above the range
        // the entry refused, below it the lower bound; the field has the
        // window's focus.
        if (!w.isOpen()) {
          ADD_FAILURE() << "the window took an entry beyond the range";
          return;
        }
        EXPECT_EQ(Window::text(w.fieldBeside(field->label)), entry.above ? entry.typed : entry.lower);
        EXPECT_EQ(w.widget()->focusWidget(), w.fieldBeside(field->label));
        if (entry.above) {
          // The same gesture again on the entry kept: told again, every
          // time, and the window stays with the entry.
          for (int again = 2; again <= 3; ++again) {
            SCOPED_TRACE("accept " + std::to_string(again));
            gesture.make(w, field->depth);
            EXPECT_EQ(program.messages(), std::vector<std::string>{entry.message});
            program.ui().clear();
            if (!w.isOpen()) {
              ADD_FAILURE() << "the window took an entry beyond the range";
              return;
            }
            EXPECT_EQ(Window::text(w.fieldBeside(field->label)), entry.typed);
            EXPECT_EQ(w.widget()->focusWidget(), w.fieldBeside(field->label));
          }
          w.click("Abbrechen");
          return;
        }
        // The next accept takes the bound without a word more.
        w.click("Übernehmen");
        EXPECT_EQ(program.messages(), std::vector<std::string>{});
        EXPECT_FALSE(w.isOpen());
      });
      if (!offered) continue;
      EXPECT_EQ(field->stored(folder, main), entry.above ? entry.storedBefore : entry.lower);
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

}  // namespace
}  // namespace kav::flow
