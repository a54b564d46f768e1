#pragma once
// The main window with the real dialog engine and the first-level modal
// window, over the test dialog database; a way to act inside the modal loop.

#include <functional>
#include <memory>

#include "program/modaldialogs/modal_dialog.h"
#include "tests/dialogengine/engine_fixture.h"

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
  // window and makes dialog 12 current and modal.
  void openableDialogs();
  // Gives `dialog` a window caption in the container.
  void markModal(int32_t dialog, const std::string& caption, int32_t product = 0);

  ModalDialog& modal() { return window_->window(); }

 private:
  std::shared_ptr<FirstLevelModalWindow> window_;
};

}  // namespace kav::program::testing
