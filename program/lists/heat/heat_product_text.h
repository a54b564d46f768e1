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

void PrintProduktID(textdoc::Editor& doc, int16_t startRow, HeatDocument document);


}  // namespace kav::documents
