#pragma once
// The menus, tool bands and context menus of a window from the rows of table
// MenuBar that belong to it (column Zuordnung: 0 the main window, 1 and 2 the
// first- and second-level modal windows, 4 the list windows). Every window
// builds its bar with the same five passes; what differs is said here.

#include <cstdint>
#include <functional>

namespace kav::controls {
class Bar;
class BarTool;
}  // namespace kav::controls

namespace kav::program {

class TableHandle;

struct MenuBarRows {
  int32_t zuordnung = 0;
  // Where an entry's caption gets its blank: in front (main window, first
  // level, list windows) or behind it (second level).
  bool blankBehind = false;
  // The top-level rows make tool bars or pop-up bands by their ToolbarType
  // and no menu bar is built (list windows); else each top-level row makes a
  // drop-down band and the visible ones stand on the menu bar "mnuMain".
  bool toolBands = false;
  // What the window keeps of an entry row besides what every window keeps
  // (the handle stands on the row).
  std::function<void(TableHandle& row, controls::BarTool& tool)> entry;
};

// Builds `bar` from the window's rows; gives the number of tools it added.
// A top-level row with Action "KontextMenu" registers its band as the
// context menu of its DialogID ("KontextMenu" of dialog -2 at that element).
// Rows that name a tool or band that does not exist are passed over; a tool
// picture that cannot be loaded leaves the tool without one.
int BuildMenuBar(controls::Bar& bar, const MenuBarRows& rows);

}  // namespace kav::program
