#pragma once
// The tender's body: every wall of the project with its wall block, articles,
// modules, closing text and sum block, then the project's single articles.

#include <cstdint>
#include <string>

namespace kav::walllists {

struct TenderTable;

void PrintIt_Ausschreibung(TenderTable& t, int32_t& row);
// The wall block of one "Material" entry from `row`; leaves `row` on the
// block's second row and `entry` holding the wall-type code.
void Wandangaben_Ausschreibung(TenderTable& t, std::string& entry, int32_t& row, int32_t& wall, int32_t& walls,
                               bool& planked);
// The wall description's dimension lines for the entry's remaining values.
std::string dimensionLines(int32_t wallType, std::string values);

}  // namespace kav::walllists
