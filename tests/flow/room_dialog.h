#pragma once
// A dialog of the main window's panel beside the demo's, for the flows that
// need one of their own.

#include <string>

#include "tests/flow/flow.h"

namespace kav::flow {

// Adds to the demo's dialog database dialog 95, shown in the main window's
// panel by the tree node "Raum" and by the menu command "Extras" > "Raum";
// `controls` inserts its rows into the dialog table.
void addRoomDialog(const ProgramFolder& folder, const std::string& controls);

}  // namespace kav::flow
