#pragma once
// The VELT calculation: per wall its heading rows, the supporting-frame and
// (for a planked wall, or one whose lists hold planking) the planking block with quantities, prices, assembly
// hours and labour, and the wall's sum rows; then the project's single
// articles. The project sums follow from ProjectCalcTotal.

#include <cstdint>
#include <string>

#include "program/lists/frame/entry_lookup.h"

namespace kav::walllists {

struct TenderTable;
struct WallEntry;

// The calculation body from row 1; leaves `row` on the next free row.
void PrintIt_KalkulationVELT(TenderTable& t, int32_t& row);

// The heading rows from `j`: position, fields, count and "Stück", the
// wall-type short text, "Bestehend aus:" (where `j` is left). True when
// the wall is planked.
bool Wandangaben_KalkulationVELT(TenderTable& t, const WallEntry& wall, int32_t& j);

// The blocks from `j` on; each leaves `j` on its next free row and adds its
// total to NetTotal.
void WandangabenKalkulationTragwerkVELT(TenderTable& t, int32_t& j, int32_t wall);
void WandangabenKalkulationBeplankungVELT(TenderTable& t, int32_t& j, int32_t wall);
// Whether the wall's lists hold a planking article with a quantity, which
// the planking block bills (false, noted, when a value cannot be read).
bool holdsPlanking(int32_t wall);

// The sum rows of `walls` identical walls of WallSum each, below row `j`;
// nothing when WallSum is 0.
void PrintSummeKalkulationWandVELT(TenderTable& t, int32_t& j, int32_t walls);

// One single article in three rows from `row` (1 when 0); returns the next
// free row. WallSum holds the article's amount afterwards.
int32_t PrintKTextKurzVELT(TenderTable& t, const ArticleValue& value, int32_t row);

}  // namespace kav::walllists
