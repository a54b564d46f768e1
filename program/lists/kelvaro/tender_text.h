#pragma once
// The body of the KELVARO tender list in the template's table 24: one block
// per product of the project (quantity, order number and the product's text
// blocks from DruckATexte by ProduktID), its price lines when the price
// option is set, and the project's totals after the last product.

#include <cstdint>
#include <optional>
#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::documents::kelvaro {

// The list table of the tender templates (their fourteenth table).
inline constexpr int kListTable = 24;

// Writes one product from row `j` (0 counts as 1) and returns the row the
// next product continues from. A product that cannot be written (no price
// database, no text blocks) writes nothing and returns the row it was given,
// so the rows written before it stay as they are.
int32_t PrintATextLang(textdoc::Editor& doc, int32_t productId, int32_t quantity, const std::string& orderNumber,
                       int16_t j);

// Whether the print options ask for price lines and totals (option 1458).
bool pricesShown();

// The product's unit price (PreisInEuro of its first row in Preise); none
// when the price database gives no answer, 0 when the price is on request
// (no row, an empty cell). A price the lists cannot bill reads as 0 and is
// noted as the reason the list is not made.
std::optional<double> PreisProArtikel(int32_t productId);

// Net total, VAT and gross total below row `j`, when the priced products
// add up to more than nothing; `j` moves past them.
void PrintSummeAusschreibung(textdoc::Editor& doc, int16_t& j);

}  // namespace kav::documents::kelvaro
