#pragma once
// The windows of the demo that change the project, as a user opens them
// from the main window and changes something in them; the gestures that
// fill them; and what a flow compares of two saved projects.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/flow/flow.h"

namespace kav::flow {

// The quantity of the article choice or of the row editor, typed over; the
// field keeps the focus.
void typeQuantity(Window& w, const std::string& quantity);
// A click on a check box's box, at its left end.
void tick(Window& w, const std::string& caption);
// A click on the tab card `name`.
void clickCard(Window& w, const std::string& name);
// Opens row `row` of the single articles in the row editor: the row
// chosen, then "Zeile bearbeiten" (returns once the editor has closed).
void editRow(Window& articles, int row);
// Adds three articles to the single articles, each by a double click on its
// node of the window's tree and "Übernehmen": OL-600.100, OL-700.020 and
// OL-700.010.
void addThreeArticles(Window& articles);
// The same in the window "Einzelartikel" opened from the main window's tree
// and closed with "Schließen".
void keepThreeArticles(Window& main);
// A new project's three walls: "Neue Wand" 1000 wide, then "Standardwand"
// twice; the first row chosen.
void planThreeWalls(Window& main);

// The ways a user leaves a modal window, and what each means: its accept
// button, Enter, Strg+Return (the first level's tool key), the action bar's
// "Übernehmen" by mouse and by keys, "Als Vorgabe", its cancel button,
// Escape, the action bar's "Abbrechen" by mouse and by keys.
enum class Meaning { Accept, AsDefault, Cancel };
struct ClosingWay {
  const char* name;
  Meaning meaning;
};
const std::vector<ClosingWay>& closingWays();

// The two windows of the price settings ("Kalkulationsgrundlagen") in which
// a price is typed and written, the price overview and the price editor:
// the settings' button that opens each, its price field, its button that
// writes the price and its closing button.
struct PriceWindow {
  const char* button;
  const char* priceField;
  const char* write;
  const char* close;
};
const std::vector<PriceWindow>& priceWindows();

// A window of the demo that changes the project: how the user opens it from
// the main window, and what the user changes in it.
struct DemoWindow {
  const char* name;
  std::function<void(Window& main)> open;
  std::function<void(Window& w)> change;
};
// Each such window of the first level; the single articles changed in the
// windows over them too (an article added, a row edited).
const std::vector<DemoWindow>& demoWindows();
// The one named `name` (a failure and nullptr when there is none).
const DemoWindow* demoWindow(const std::string& name);

// The program started with a project saved into its file: a standard wall
// and a single article (OL-600.100, 3 pieces).
class SavedProjectTest : public StartedProgramTest {
 protected:
  void SetUp() override;

  // The saved project opened again: unchanged, as the file has it; changed
  // when `changed`: a standard wall added.
  void openTheProject(bool changed = false);
  // Whether the save question comes before the project is left: "Öffnen"
  // (Strg+O) asks it as "Neu" does, and the project stays when the file
  // choice is cancelled (or, asked, the save's).
  bool asksToSave();
  // The list the "Listen" menu's `command` shows, as the user saves it from
  // its window (RTF).
  std::string savedList(const std::string& command);
  std::string materialList() { return savedList("Materialliste"); }

  std::filesystem::path file = folder / "Projekt.qdl";
  std::string start;  // the file's text
};

// Whether "Öffnen" (Strg+O) asks to save the project first, as "Neu" asks;
// the project stays (the file choice is cancelled, or, asked, the save's).
bool asksToSave(RunningProgram& program, Window& main);

// The entries in which two project files differ, as "dialog element name";
// "(no project file)" when either is none.
std::vector<std::string> differences(const std::string& a, const std::string& b);

}  // namespace kav::flow
