#pragma once
// The main window with the real dialog engine and the first-level modal
// window, over the test dialog database; a way to act inside the modal loop.

#include <functional>
#include <memory>

#include <Qt>

#include "program/modaldialogs/modal_dialog.h"
#include "tests/dialogengine/engine_fixture.h"

namespace kav::controls {
class Bar;
class FlexGrid;
class Tree;
}  // namespace kav::controls

namespace kav::program::testing {

class ModalTest : public EngineTest {
 protected:
  // Counts the pools and loads the main window with both windows plugged in.
  Framework& loadWithModal();
  // Runs `act` once the window is up in its modal loop, then closes it
  // unless `act` did; `open` is what shows it (SetDialog by default).
  void whileOpen(const std::function<void(ModalDialog&)>& act, const std::function<void()>& open = {});
  // Dialog 12 (laid out by its ModalFramework row): IDs 1 label (editable
  // caption), 2 edit (written back), 3 button "RETOK", 4 button "RETCA";
  // dialog 13 (its row asks for its own size): ID 5 edit. Loads the main
  // window and makes dialog 12 current and modal. `moreRows` adds rows to
  // table Dialog before the window loads.
  void openableDialogs(const std::function<void()>& moreRows = {});
  // Gives `dialog` a window caption in the container.
  void markModal(int32_t dialog, const std::string& caption, int32_t product = 0);

  // As whileOpen; a window one level deeper that `act` opens runs `nested`
  // once it is up, and is closed afterwards as a closing verb would.
  void whileOpenWithNested(const std::function<void(ModalDialog&)>& act,
                           const std::function<void(ModalDialog&)>& nested = {});

  ModalDialog& modal() { return window_->window(); }
  // The dialog the last nested window showed when it came up.
  int32_t nestedDialog = 0;

 private:
  std::shared_ptr<FirstLevelModalWindow> window_;
};

// Opens `next` modally over `over` and runs `whenUp` once it is up in its
// own loop; returns when `next` has closed.
void openOver(ModalDialog& next, ModalDialog& over, const std::function<void()>& whenUp);

// The user's mouse: a click (or a double click) on a node of a tree, on a
// cell of a grid (row 1 the first data row), on an entry of a menu of a bar.
void clickNode(controls::Tree& tree, const std::string& key, bool twice = false);
void clickCell(controls::FlexGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton,
               bool twice = false);
void chooseTool(controls::Bar& bar, const std::string& menuTool, const std::string& entryTool);

}  // namespace kav::program::testing
