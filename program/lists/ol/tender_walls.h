#pragma once
// The tender's body: every wall of the project with its wall block, articles,
// modules, closing text and sum block, then the project's single articles.

#include <cstdint>
#include <string>

namespace kav::walllists {

struct TenderTable;

struct WallFields;

void PrintIt_Ausschreibung(TenderTable& t, int32_t& row);
// The wall block of "Material" entry `index` from `row`; leaves `row` on the
// block's second row and returns the wall-type code.
std::string Wandangaben_Ausschreibung(TenderTable& t, int32_t index, const WallFields& entry, int32_t& row,
                                      int32_t& wall, int32_t& walls, bool& planked);
// The wall description's dimension lines for the values of "Material"
// entry `entry` from its field 7 on (the last may lack its ";"), each
// caption of the wall type with the value in its place; none for an entry
// that gives no dimension value. A caption the data leave empty prints
// empty before its value; a value left empty, or not given, where a caption
// awaits it is noted with the list being built, naming its field. Values
// beyond the captions are not read.
std::string dimensionLines(int32_t wallType, const std::string& values, int32_t entry);

}  // namespace kav::walllists
