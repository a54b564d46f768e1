#pragma once
// What the article lists carry around their articles: the template's header
// fields, the page lines in the page header and footer, and the sum blocks
// below the tender and the calculation.

#include <cstdint>

namespace kav::textdoc {
class Editor;
}
namespace kav::walllists {
struct TenderTable;
}

namespace kav::articlelists {

// Fields 1 to 3 (building project, clerk, client) and, for the material
// list, fields 4 and following from "MaterialDaten".
void PrintKopfdaten(textdoc::Editor& doc);
// "Seite: n von m" in both page parts, when the price database is readable.
void PrintHeaderAndFooter(textdoc::Editor& doc);
// Net total, VAT and gross total below row `j`; nothing without a net total.
void PrintSummeAusschreibung(walllists::TenderTable& t, int32_t& j);
// The same and the total assembly time; nothing when both totals are 0.
void PrintSummeKalkulation(walllists::TenderTable& t, int32_t& j);

}  // namespace kav::articlelists
