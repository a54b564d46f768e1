#pragma once
// The material list: the project's articles in seven groups with running
// position numbers, quantities, unit prices and line totals, closed by the
// sum block when prices are printed.

#include <cstdint>

namespace kav::walllists {

struct TenderTable;

void PrintIt_Material(TenderTable& t, int32_t& row);
// The sum block below the last group: list price, net, VAT and gross.
void PrintSummeMaterial(TenderTable& t, int32_t& row);

}  // namespace kav::walllists
