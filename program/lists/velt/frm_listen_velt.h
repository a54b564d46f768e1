#pragma once
// The VELT edition's wall-list window: the shared window with VELT settings.

#include "program/lists/frame/wall_list_window.h"
#include "program/lists/velt/velt_edition.h"

namespace kav::walllists {

class frmListenVELT : public WallListWindow {
 public:
  explicit frmListenVELT(program::Framework* owner) : WallListWindow(owner, veltEdition()) {}
};

}  // namespace kav::walllists
