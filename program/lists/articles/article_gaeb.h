#pragma once
// The tender of the article list window as a GAEB 90 bill of quantities: the
// header from the GAEB header dialog 80, one Los, one position "Artikel" and
// a sub-position for every article with a tender text block. The writer asks
// for the file; afterwards the program holds a fresh writer. The document on
// screen is not touched.

#include <cstdint>
#include <string>

namespace kav::articlelists {

// The unit of a sub-position: the part of the block's first row before its
// first "~"; a square-metre unit ("m2", "m²") is written "qm".
std::string gaebUnit(const std::string& unit);

// The export of the tender with long (ListKind 1) or short (2) texts; the
// other list kinds export nothing.
void cmdGAEB_export();

}  // namespace kav::articlelists
