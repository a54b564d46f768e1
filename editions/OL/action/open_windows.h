#pragma once
// The modal windows the user has open, one over the other, and the project
// as each of them found it. "Abbrechen" of a window (its button, Escape, the
// action-bar tool) puts the project back as that window found it, whatever
// it and the windows over it changed: walls, equipment, single articles,
// the entries of the project and settings dialogs and every list made from
// them. What the running program keeps for itself (window handles, its
// settings, the tab strip's state) stays.
//
// The library learns of the windows from the dialogs the program builds and
// from the actions of their closing buttons and tools:
//   - a dialog with a window caption built while no window is open opens the
//     first; a dialog built after a click on a card of the top window's tab
//     strip ("bTabActive" set) is a card of that window; any other dialog
//     built while a window is open opens one over it;
//   - a closing button ("RETOK", "RETDB", "RETCA") sends the action of an
//     element of its window's dialog: the first level for its own dialog, the
//     second level for the dialog below it, the third for its own;
//   - the tools "Übernehmen" and "Abbrechen" close the top window;
//   - the action of an element of a window below the top one means that the
//     windows over it have closed (by a verb that runs no action);
//   - the project overview built again (after a first-level window was
//     accepted) means that no window is open.

#include <cstdint>
#include <string>
#include <vector>

#include "store.h"

namespace ol {

class OpenWindows {
 public:
  enum class Closing { None, Accept, Cancel };

  // A dialog was built (DialogInit), after the library filled it.
  void built(const Store& store, int32_t dialog);
  // Whether the action `name` for `dialog`, about to run, closes the top
  // window, and how.
  Closing closing(const Store& store, int32_t dialog, const std::string& name);
  // Puts the project back as the top window found it (a cancel); nothing
  // when no window is open.
  void rollBack(Store& store) const;
  // The top window has closed.
  void closed();

 private:
  struct Window {
    std::vector<int32_t> dialogs;  // its dialog and its cards
    std::vector<Store::Entry> found;
  };
  // The window whose dialogs hold `element`; -1 for none.
  int32_t windowOf(const Store& store, int32_t element) const;

  std::vector<Window> windows_;  // the first level first
};

}  // namespace ol
