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
//     strip ("bTabActive" set, the strip's "TabCardDialogID" the window's
//     dialog) is a card of that window; any other dialog built while a window
//     is open opens one over it;
//   - a closing button ("RETOK", "RETDB", "RETCA") sends the action of an
//     element of its window's dialog: the first level for its own dialog, the
//     second level for the dialog below it, the third for its own;
//   - the tools "Übernehmen" and "Abbrechen" close the top window;
//   - a verb that closes a window without an action ("RETDB" of a tool or of
//     a nested window) leaves it noted as open until something tells that it
//     is not: the action of an element of a window below it, a dialog of it
//     built or opened by a tree ("Action" and its number) anew, the project
//     overview built again or acting (no window is open then).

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
  // window, and how; what it tells of windows closed before is noted.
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
  // The window that shows `dialog` has closed, and those over it.
  void dropWindowOf(int32_t dialog);

  std::vector<Window> windows_;  // the first level first
};

}  // namespace ol
