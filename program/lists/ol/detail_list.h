#pragma once
// The detail list: per wall a short header, its component lines (profiles
// with their lengths, articles with their counts) and, by print option, the
// wall's picture.

#include <cstdint>
#include <string>

namespace kav::walllists {

struct TenderTable;
struct WallFields;

void PrintIt_Details(TenderTable& t, int32_t& row);
// The header rows of one "Material" entry from `row`; leaves `row` on its
// second row.
void Wandangaben_Details(TenderTable& t, const WallFields& entry, int32_t& row, int32_t& wall);
// The wall's component lines and picture from `row`; leaves `row` behind them.
void WandangabenDetail_Bauteile(TenderTable& t, int32_t& row, int32_t wall);

}  // namespace kav::walllists
