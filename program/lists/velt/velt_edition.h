#pragma once
// The VELT edition's settings of the wall-list window: its templates, list
// kinds, page furniture and lists; it offers no export.

#include "program/lists/frame/list_edition.h"

namespace kav::walllists {

const ListEdition& veltEdition();

}  // namespace kav::walllists
