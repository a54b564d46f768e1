#pragma once
// The product text of the two heat-exchanger documents in their product
// table 22: quantity, order number and the text blocks of the selected
// product's kind and medium; the data sheet closes the block with its sum
// row, the offer adds the price lines.

#include <cstdint>
#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::documents {

enum class HeatDocument { DataSheet, Offer };

// The product table of both heat-exchanger templates.
inline constexpr int kHeatProductTable = 22;

// A price the lists cannot bill is noted as the reason the offer is not
// made (price_rule.h); an empty one is on request, as a price of 0.
void PrintProduktID(textdoc::Editor& doc, int16_t startRow, HeatDocument document);

// Whether the print options ask for the offer's price lines (option 74).
bool offerPricesShown();

}  // namespace kav::documents
