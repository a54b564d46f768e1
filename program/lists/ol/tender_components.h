#pragma once
// The blocks of one wall in the tender: its single articles and its modules
// (a heading and one line per article), and the pricing of its frame
// components into the wall sums.

#include <cstdint>

namespace kav::walllists {

struct TenderTable;

int32_t WandangabenEinzelartikel(TenderTable& t, int32_t& j, int32_t wall);
int32_t WandangabenEinbauelemente(TenderTable& t, int32_t& j, int32_t wall);
void WandangabenGrundbauteile(int32_t wall);

}  // namespace kav::walllists
