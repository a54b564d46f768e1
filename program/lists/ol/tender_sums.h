#pragma once
// The money lines of the tender: each wall's sum block, the project's single
// articles with their own sum blocks, and the project's closing lines.

#include <cstdint>

namespace kav::walllists {

struct TenderTable;

void PrintSummeAusschreibungWand(TenderTable& t, int32_t& j, int32_t walls);
void PrintSummeAusschreibungProjekteinzelartikel(TenderTable& t, int32_t& j, double quantity);
int32_t ObjektangabenEinzelartikel(TenderTable& t, int32_t& j, int32_t lastWall);
void PrintSummeAusschreibung(TenderTable& t, int32_t& j);

}  // namespace kav::walllists
