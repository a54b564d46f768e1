#pragma once
// The exports of the wall lists: the tender as a GAEB 90 bill of quantities
// through the program's GAEB writer, the material list as a UGL order through
// its UGL writer. Each writer asks for the file itself; afterwards the program
// holds a fresh writer, so no writer ever carries data of two exports.

#include <cstdint>
#include <string>

#include "program/lists/frame/gaeb_writer.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

void cmdGAEB_export(const BuildHost& host);
void cmdUGL_export();

// The long text of a wall's position for "Material" entry `index`; `wall`
// and `walls` receive the wall number and the number of identical walls.
std::string gaebWallText(int32_t index, const std::string& entry, int32_t& wallType, int32_t& wall, int32_t& walls);

}  // namespace kav::walllists
