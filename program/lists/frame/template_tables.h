#pragma once
// The numbered tables of a print window's RTF template: while the template
// loads, each table the component creates gets its identifier (the first
// 11, then 12, ...); afterwards the tables whose first cell holds their own
// identifier are listed in "TabellenID" (element 0 the first) and the numbers
// are cleared from the document.

#include <string>

#include "platform/base/status.h"

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

// The identifier the component gives a created table (-32768 -> 11).
int tableIdentifier(int number);

// Loads the template; with `keepTableCount` the highest identifier handed
// out is kept in "Tabellenanzahl".
Status loadTemplate(textdoc::Editor& doc, const std::string& file, bool keepTableCount = true);

// Records the tables whose first cell holds their identifier in "TabellenID"
// and clears that cell.
void ListenTabellenNummer(textdoc::Editor& doc);

}  // namespace kav::walllists
