#pragma once
// The VELT edition's wall-list window: the shared window with VELT settings.

#include "program/walllists/frm_listen_ol.h"
#include "program/walllists/list_edition.h"

namespace kav::walllists {

class frmListenVELT : public frmListenOL {
 public:
  explicit frmListenVELT(program::Framework* owner) : frmListenOL(owner, veltEdition()) {}
};

}  // namespace kav::walllists
