#pragma once
// The OL edition's wall-list window: the shared window with OL settings.

#include "program/lists/frame/wall_list_window.h"
#include "program/lists/ol/ol_edition.h"

namespace kav::walllists {

class frmListenOL : public WallListWindow {
 public:
  // `owner` may be null (no placement and no progress bar).
  explicit frmListenOL(program::Framework* owner) : WallListWindow(owner, olEdition()) {}
};

}  // namespace kav::walllists
