#pragma once
// The VELT material list: the project's summed material in three groups
// (mounting material, built-in parts and accessories, planking), with unit
// prices, row totals and the sum block when prices are printed.

#include <cstdint>

namespace kav::walllists {

struct TenderTable;

void PrintIt_MaterialVELT(TenderTable& t, int32_t& row);

}  // namespace kav::walllists
