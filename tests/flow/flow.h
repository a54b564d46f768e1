#pragma once
// User flows: the demo program folder (build/bin) copied to a temporary
// folder, the program started there in this process as main starts it (the
// real main window, servers and demo action library), driven only by input
// events, and its results read where a user finds them: the databases with
// SQLite itself, the saved files, the windows after a restart in the same
// folder. The host's dialogs (message boxes, file dialogs) are answered
// through a recording host UI service. Ending the program is watched on a
// child process (runChild).
//
//   kav::flow::ProgramFolder folder;
//   kav::flow::RunningProgram program(folder);
//   program.start();
//   Window main = program.mainWindow();
//   inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& w) {
//     w.click(w.fieldBeside("Stundensatz (EUR):"));
//     w.type("60");
//     w.click("Übernehmen");
//   });
//   queryValue(folder / "OL/OL.mdb", "SELECT Caption FROM Dialog WHERE ID = 1017");

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <Qt>

#include "tests/file_text.h"

class QMenu;
#include <QWidget>

namespace kav::ui {
class RecordingUi;
}

namespace kav::program {
class Program;
enum class StartupResult;
}  // namespace kav::program

namespace kav::flow {

// How long a flow waits for what an input event sets off (a window that
// becomes active, a list or menu that opens), in milliseconds: long enough
// for a small, busy machine under the sanitizers. A wait whose condition
// comes true returns at once.
constexpr int kEventWaitMs = 15000;

// A copy of the demo program folder, removed again at the end, with a user's
// data folder of its own beside it (XDG_DATA_HOME while the copy lives).
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }
  // The program's folder in the user's data folder (for the demo edition).
  std::filesystem::path userFolder() const { return userData_ / "kavPlanora" / "OL"; }

 private:
  std::filesystem::path path_;
  std::filesystem::path userData_;
};

// The rows of a query on a database file, read with SQLite itself; a NULL
// reads as "". A failing query fails the test and gives no rows.
using Rows = std::vector<std::vector<std::string>>;
Rows query(const std::filesystem::path& database, const std::string& sql);
// The first column of the first row; "" when there is none.
std::string queryValue(const std::filesystem::path& database, const std::string& sql);
// `value` with `decimals` places as the program shows numbers under the
// regional settings it runs with ("8,54" in Germany, "8.54" in the C locale).
std::string shownNumber(double value, int decimals);
// The whole content of a file ("" when it cannot be read).
using testfiles::fileText;
// Runs SQL statements on a database of the copied folder, before the
// program starts: a small fixture beside the demo data.
void execute(const std::filesystem::path& database, const std::string& sql);

// Offers the demo's file-list dialog 70 (element 701, "DIASH") under the
// tree node "Gespeicherte Listen" below "Dokumente": the demo keeps no saved
// lists and offers none.
void addSavedListsDialog(const ProgramFolder& folder);

// A window of the running program as the user sees it. Lookups fail the
// test (and give nullptr) when nothing visible matches.
class Window {
 public:
  explicit Window(QWidget* window) : window_(window) {}
  QWidget* widget() const { return window_.data(); }
  std::string caption() const;
  bool isOpen() const;

  // The visible control that shows `caption` (a button, check box, option
  // button or label; "&" marks are ignored).
  QWidget* find(const std::string& caption) const;
  // The visible input field (text field, combo box, drop-down list) on the
  // row of the label `label`, nearest to its right.
  QWidget* fieldBeside(const std::string& label) const;
  // The visible input fields from top to bottom, left to right.
  std::vector<QWidget*> fields() const;
  // The visible button of the button bar whose tip is `tip` (its buttons
  // show pictures, not captions).
  QWidget* barButton(const std::string& tip) const;

  // A left click in the middle of the control, or at a point of it.
  void click(QWidget* control);
  void click(QWidget* control, QPoint at);
  // The same click with its press and release delivered back to back, as a
  // tap on a touchpad or a click while the program is busy comes: nothing of
  // what the press set off runs before the release.
  void quickClick(QWidget* control);
  void quickClick(QWidget* control, QPoint at);
  // The control is looked up once the window is active: activating it may
  // rebuild its bars.
  void click(const std::string& caption) {
    activate();
    click(find(caption));
  }
  // One step of the mouse wheel with the pointer over the middle of
  // `control` (`down`: towards the user), delivered to the window as the
  // window system delivers it.
  void wheel(QWidget* control, bool down = true);
  // Drags the selected text of `source` (a text field or memo) onto the
  // middle of `target` and drops it there, proposing a move, as the window
  // system delivers a drag to the program (Qt's offscreen platform runs
  // none of its own): the drag enters, moves, drops. A drop taken as a move
  // then takes the text out of the source, as the source does when its drag
  // ends so. What the drop was answered.
  Qt::DropAction dragText(QWidget* source, QWidget* target);
  // Keys into the control that has the focus (the window when none has).
  void type(const std::string& text);
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Types `text` over the text of the field beside the label `label`, as a
  // user selects the old entry and types (an empty text: Delete), and leaves
  // the field with Tab.
  void typeOver(const std::string& label, const std::string& text);
  QWidget* focused() const;
  // The control that has the focus (a combo box or drop-down list for its
  // edit field).
  QWidget* focusedControl() const;
  // The text of a text field, combo box or drop-down list.
  static std::string text(QWidget* field);

  // Chooses the item `item` of a drop-down list with the mouse.
  void choose(QWidget* list, const std::string& item);
  // A click on the tree node with the text `node`; closed nodes above it
  // are opened first with a click on their "+".
  void clickTreeNode(const std::string& node);
  // A click on the "+" or "-" before the tree node `node`: opens or closes
  // its branch.
  void clickTreeBranch(const std::string& node);
  // A double click on the tree node `node` (it is opened to as above).
  void doubleClickTreeNode(const std::string& node);
  // The text of the tree's current node ("" when there is none), and
  // whether the node `node` is shown selected.
  std::string currentTreeNode() const;
  bool treeNodeSelected(const std::string& node) const;
  // The text of the visible panel that shows text, below the tree (the Info
  // panel): "" when there is none.
  std::string infoText() const;

  // The grid's data rows as it shows them, cell by cell (the heading row
  // left out; a cell of a column without width reads as empty).
  std::vector<std::vector<std::string>> gridRows() const;
  // The data rows (from 1) that the grid shows highlighted.
  std::vector<int> highlightedGridRows() const;
  // A click (or a double click) on data row `row` (from 1) of the grid, on
  // its cell in column `column` (0: the row's number).
  void clickGridRow(int row, bool twice = false, int column = 1);
  // A click on the grid below its last row.
  void clickBelowGridRows();
  // The left button pressed on data row `row` (from 1) of the grid and held
  // there, and let go again: on that row, below the grid's last row, or
  // outside the grid (over the window's tree, which lies beside it).
  void pressGridRow(int row);
  void releaseGridRow(int row);
  void releaseBelowGridRows();
  void releaseOutsideGrid();
  // A right click on `control` (the grid or the tree when nullptr: the
  // grid), then a click on the entry `entry` of the menu that pops up.
  // False when no menu popped up.
  bool chooseContextMenu(const std::string& entry, QWidget* control = nullptr);
  // A right click on data row `row` (from 1) of the grid, on its cell in
  // column `column` (0: the row's number), then a click on the entry
  // `entry` of the menu that pops up (an empty `entry`: the menu is closed
  // with Escape). False when no menu popped up.
  bool chooseRowMenu(int row, const std::string& entry, int column = 1);
  // The same with the right click on the grid's caption row (over column
  // `column`), or below its last row.
  bool chooseCaptionMenu(const std::string& entry, int column = 1);
  bool chooseMenuBelowGridRows(const std::string& entry);
  // Opens the menu `menu` of the menu bar with a click on its title and
  // clicks its command `command`.
  void chooseMenu(const std::string& menu, const std::string& command);
  // The same with the command in the sub-menu `subMenu` of that menu,
  // opened with a click.
  void chooseSubMenu(const std::string& menu, const std::string& subMenu, const std::string& command);
  // Only the click on the title: the menu that opened (keys go to it), or
  // nullptr (and a failure) when none did.
  QMenu* openMenu(const std::string& menu);
  // A click on the tool `name` of the window's tool bar.
  void clickTool(const std::string& name);

 private:
  void activate();
  // A click on the command `command` of the open menu `popup`.
  void chooseIn(QMenu* popup, const std::string& command);
  // A right click at `at` of `target`, then the menu's entry `entry`.
  bool rightClickMenu(QWidget* target, QPoint at, const std::string& entry);
  // A window that closes goes with its deferred deletion.
  QPointer<QWidget> window_;
};

// Types `text` over the entry of `field` in `w`, or of the field beside the
// label `label`, as a user selects the old entry and types (an empty text:
// Delete); the field keeps the focus.
void typeInto(Window& w, QWidget* field, const std::string& text);
void typeInto(Window& w, const std::string& label, const std::string& text);

// The program, started in this process in a program folder with a
// recording host UI service.
class RunningProgram {
 public:
  explicit RunningProgram(const ProgramFolder& folder);
  // Unloads every window, releases the servers, resets the shared state.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Start-up as main runs it.
  program::StartupResult start();
  Window mainWindow();
  bool mainWindowLoaded();
  ui::RecordingUi& ui() { return *ui_; }
  // The message boxes shown so far, their texts.
  std::vector<std::string> messages() const;

 private:
  struct Scope;
  const ProgramFolder& folder_;
  std::unique_ptr<ui::RecordingUi> ui_;
  std::unique_ptr<Scope> scope_;
  std::unique_ptr<program::Program> program_;
};

// A test on the program started in a fresh copy of the demo program folder:
// the folder, the running program and its main window.
class StartedProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ProgramFolder folder;
  std::unique_ptr<RunningProgram> program;
  std::unique_ptr<Window> main;
};

// The program started in a fresh copy of the demo program folder, for a
// table whose rows each start anew: the folder, the running program and its
// main window.
struct FreshProgram {
  FreshProgram();
  ProgramFolder folder;
  RunningProgram program{folder};
  Window main;
};

// The wall-list window, once a list command has opened it (a failure and
// no window when none is open).
Window listWindow();

// Whether the step that `inModal` runs must open a modal window or may
// leave it unopened (a step that opens one only in some states).
enum class ModalWindow { MustOpen, MayOpen };

// Runs `open`, which opens a modal window and returns once it has closed,
// and `act` in that window once it is up in its modal loop. Whether one
// opened: none that must (a test failure) or none that may; a window that
// `act` leaves open fails the test and is closed.
bool inModal(const std::function<void()>& open, const std::function<void(Window&)>& act,
             ModalWindow expected = ModalWindow::MustOpen);

// Runs `run` (a start, a click), during which no modal window may open: one
// that does fails the test and is closed.
void withoutModal(const std::function<void()>& run);

// The program run as its own process in `folder` (tests-bin/flow_child):
// once its main window is up, the scenario's input events are sent
// ("escape": the Escape key; "menu-exit": Datei, Beenden with the mouse;
// "menu-keys": the same with Alt+D and B; "shortcut": its shortcut Alt+F4;
// "close": the window's close box; "close-choose-price": the close box, then
// in the price-database dialog that follows "Preisliste2025" and
// "Übernehmen"). A modal main window is driven in its own loop. Whether the
// process ended within `timeoutMs`, its exit code and what it wrote.
struct ChildRun {
  bool ended = false;
  int exitCode = -1;
  std::string output;
};
ChildRun runChild(const ProgramFolder& folder, const std::string& scenario, int timeoutMs);

}  // namespace kav::flow
