#pragma once
// The VELT detail list: per wall its heading rows, the profile pieces, wall
// material and built-in elements, the wall's picture and the closing note.

#include <cstdint>

namespace kav::walllists {

struct TenderTable;

void PrintIt_DetailsVELT(TenderTable& t, int32_t& row);

}  // namespace kav::walllists
