#pragma once
// The exports of the wall lists: the tender as a GAEB 90 bill of quantities
// through the program's GAEB writer, the material list as a UGL order through
// its UGL writer. Each writer asks for the file itself; afterwards the program
// holds a fresh writer, so no writer ever carries data of two exports.

#include <cstdint>
#include <string>

#include "program/walllists/tender_table.h"

namespace kav::automation {
class AutoRef;
}

namespace kav::walllists {

// The program's GAEB writer, created when there is none; after an export the
// program takes a fresh one.
automation::AutoRef& gaebWriter();
void renewGaebWriter();

// The elements of the GAEB header dialog 80 that give the bill of quantities,
// the project, the date ("TT.MM.JJ" sends none) and the four parts of the
// client ("a,b,c d").
struct GaebHeaderElements {
  int32_t bill, project, date;
  int32_t client[4];
};
void gaebHeader(const automation::AutoRef& w, const GaebHeaderElements& elements);

void cmdGAEB_export(const BuildHost& host);
void cmdUGL_export();

// The long text of a wall's position for one "Material" entry; `wall` and
// `walls` receive the wall number and the number of identical walls.
std::string gaebWallText(std::string entry, int32_t& wallType, int32_t& wall, int32_t& walls);

}  // namespace kav::walllists
