#pragma once
// The program's one GAEB 90 writer, which every list window that exports a
// bill of quantities fills, and the header of the bill from a GAEB header
// dialog.

#include <cstdint>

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

}  // namespace kav::walllists
