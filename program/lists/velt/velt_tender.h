#pragma once
// The VELT tender body: per wall its position row, picture row with the
// wall-type text, accessory rows, built-in elements and accessories as
// article rows and, with prices, the wall's price block.

#include <cstdint>
#include <string>

namespace kav::walllists {

struct TenderTable;

void PrintItVELT(TenderTable& t, int32_t& row);
// The wall's planking entry from its wall-type dialog (1, 8 or 9) into
// `caption`; planked unless it reads "0".
bool WandangabenBeplankung(bool& planked, std::string& caption, int32_t wallDialog);

}  // namespace kav::walllists
