#pragma once
// The calculation: per wall its header, frame-component and planking blocks
// and sum block, then the project's single articles and the project sums.

#include <cstdint>
#include <string>

namespace kav::walllists {

struct TenderTable;
struct WallFields;

void PrintIt_Kalkulation(TenderTable& t, int32_t& row);
// The header of one "Material" entry from `row`, each field read by its
// position; leaves `row` on the caption row. `planked` is only ever set.
void Wandangaben_Kalkulation(TenderTable& t, const WallFields& entry, int32_t& row, int32_t& wall, int32_t& walls,
                             bool& planked);
// The frame-component block. Returns whether the wall's list holds planking
// material (boards, filler, joint tape), which the block passes over: a wall
// without planking that holds it has it billed in its planking block, as the
// tender and the material list bill it.
bool WandangabenKalkulationTragwerk(TenderTable& t, int32_t& row, int32_t wall);
// The planking block: the wall's planking articles with the assembly times
// its planking gives them, and its sum row.
void WandangabenKalkulationBeplankung(TenderTable& t, int32_t& row, int32_t wall);
// One single article of the project, of `quantity` as the lists bill it
// (olQuantity); returns the row after it.
int32_t PrintKTextKurz(TenderTable& t, int32_t articleId, double quantity, int32_t row);
void PrintSummeKalkulationWand(TenderTable& t, int32_t& row, int32_t& walls);
void PrintSummeKalkulation(TenderTable& t, int32_t& row);

}  // namespace kav::walllists
