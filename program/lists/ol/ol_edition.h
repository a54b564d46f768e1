#pragma once
// The OL edition's settings of the wall-list window: its templates, list
// kinds, page furniture, lists and the GAEB 90 and UGL exports.

#include "program/lists/frame/list_edition.h"

namespace kav::walllists {

const ListEdition& olEdition();

}  // namespace kav::walllists
