#pragma once
// The money of one wall in the VELT tender: the base components that only
// add to the wall's sum, and the wall's price block for all identical walls.

#include <cstdint>

namespace kav::walllists {

struct TenderTable;

// Adds material and labour of the wall's base components to WallSum when
// prices are printed.
void WandangabenGrundbauteileVELT(int32_t wall);
// Three rows and an empty one below row `j`; adds walls x WallSum to the net
// total and clears WallSum. Nothing when WallSum is 0.
void PrintSummeAusschreibungWandVELT(TenderTable& t, int32_t& j, int32_t walls);

}  // namespace kav::walllists
