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
//     dialog) is a card of that window; the dialog of a window below the top
//     one built again is that window shown again: the windows over it have
//     closed (a nested window closed by "RETDB" returns so); any other dialog
//     built while a window is open opens one over it;
//   - a closing button ("RETOK", "RETDB", "RETCA") sends the action of an
//     element of its window's dialog: the first level for its own dialog, the
//     second level for the dialog below it, the third for its own;
//   - the tools "Übernehmen" and "Abbrechen" close the window of their level
//     (the first level's tools and the second level's have names of their
//     own; both are sent for the first level's dialog), and do what its
//     button of the same verb does;
//   - a window that closes without an action ("RETDB") is told by the calls
//     that follow: the action of an element of a window below it, a closing
//     tool of a window below it, the dialog of the window below built again
//     (a tab card), a dialog of it built or opened by a tree ("Action" and
//     its number) anew, or the project overview built or acting (no window
//     is open then).
// A window that closed without its closing action has left what it was
// editing: the library ends that edit (closedWithoutAction()).

#include <cstdint>
#include <string>
#include <vector>

#include "store.h"

namespace ol {

class OpenWindows {
 public:
  enum class Closing { None, Accept, Cancel };

  // A dialog is being built (DialogInit, before the library fills it): the
  // windows it tells closed are dropped.
  void building(const Store& store, int32_t dialog);
  // The dialog has been built and filled: a window it opens is noted with
  // the project as it finds it.
  void built(const Store& store, int32_t dialog);
  // Whether the action `name` for `dialog`, about to run, closes the top
  // window, and how; what it tells of windows closed before is noted.
  Closing closing(const Store& store, int32_t dialog, const std::string& name);
  // The element whose action the button of the top window with the verb of
  // `closing` sends ("RETOK" for an accept, "RETCA" for a cancel): a tool
  // acts as that button. Looked for in `dialog` first (the card the tool was
  // chosen on), then in the window's dialogs; -1 when it has none.
  int32_t buttonFor(const Store& store, int32_t dialog, Closing closing) const;
  // Puts the project back as the top window found it (a cancel); nothing
  // when no window is open.
  void rollBack(Store& store) const;
  // The top window has closed.
  void closed();
  struct Window {
    std::vector<int32_t> dialogs;  // its dialog and its cards
    std::vector<Store::Entry> found;
  };
  // The windows that closed without their closing action since the last
  // call, with the project as each found it.
  std::vector<Window> closedWithoutAction();
  // How many windows are open, one over the other.
  size_t depth() const { return windows_.size(); }

 private:
  // The window whose dialogs hold `element`; -1 for none.
  int32_t windowOf(const Store& store, int32_t element) const;
  // The window that shows `dialog` has closed, and those over it.
  void dropWindowOf(int32_t dialog);
  // The windows from `first` on have closed without their closing action.
  void dropFrom(size_t first);

  std::vector<Window> windows_;  // the first level first
  std::vector<Window> closedWithoutAction_;
  bool opens_ = false;  // the dialog being built opens a window
};

}  // namespace ol
