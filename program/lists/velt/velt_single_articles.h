#pragma once
// The project's single articles after the last wall of the VELT tender: a
// new page, a blank row and one article row each, with unit price and total
// when prices are printed; every article's amount goes to the net total.

#include <cstdint>

namespace kav::walllists {

struct TenderTable;

// `lastWall` is 0 when no wall was printed (then no page break).
void ObjektangabenEinzelartikelVELT(TenderTable& t, int32_t& j, int32_t lastWall);

}  // namespace kav::walllists
