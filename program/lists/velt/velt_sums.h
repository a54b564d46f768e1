#pragma once
// The VELT edition's sum blocks below its tender, calculation and material
// lists, written into the first list table from the row after `j`.

#include <cstdint>

namespace kav::walllists {

struct TenderTable;

void PrintSummeAusschreibungVELT(TenderTable& t, int32_t& j);
void PrintSummeKalkulationVELT(TenderTable& t, int32_t& j);
// Prints when WallSum is not 0 and clears WallSum in any case.
void PrintSummeMaterialVELT(TenderTable& t, int32_t& j);

}  // namespace kav::walllists
