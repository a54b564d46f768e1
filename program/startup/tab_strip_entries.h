#pragma once
// The program-wide entries of the open window's tab strip (product 0,
// dialog -2, element 0): "TabCardDialogID", the dialog whose tab strip the
// cards count from, and "bTabActive", "-1" while that strip is built and
// its cards are in use. The program writes them where a dialog definition
// is read, a strip is built, a card is chosen and a window closes; the
// action library may write them too. What the program wrote last is noted,
// so that a modal window tells an entry the action library set (which it
// follows) from one a window over it or start-up left behind (for which it
// keeps to its own strip).

#include <string>

namespace kav::program {

// Writes `value` into the entry `name` ("TabCardDialogID" or "bTabActive")
// as SetContainerValue does, and notes what the entry then holds.
void writeTabStripEntry(const std::string& name, const std::string& value, bool append = false);

struct TabStripEntry {
  std::string value;  // the entry's first value
  // The value differs from what the program wrote last: the action library set it.
  bool setByLibrary = false;
};
TabStripEntry readTabStripEntry(const std::string& name);

}  // namespace kav::program
