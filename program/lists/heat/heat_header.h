#pragma once
// The head of the heat-exchanger documents: the template by print option
// 84, the price settings of the offer and the header fields (address block,
// project texts, clerk, date, title; the offer adds the currency).

#include <cstdint>
#include <string>

#include "program/lists/heat/heat_product_text.h"

namespace kav::textdoc {
class Editor;
}

namespace kav::documents {

// "rtf\Datenblatt.rtf" / "rtf\QX-Datenblatt.rtf", "rtf\Ausschr1a.rtf" /
// "rtf\QX-Ausschr1a.rtf" below the manufacturer folder.
std::string heatTemplate(HeatDocument document);

// The element of the price dialog 92 whose caption names the project's price
// list.
constexpr int32_t kHeatPriceList = 9;

// VAT, discount and price database from dialog 92 when it holds data.
void PreisangabenHeat();

// Header fields 1 to 12 (data sheet) or 1 to 14 (offer; written only when
// the price database gives its currency).
void PrintKopfdatenHeat(textdoc::Editor& doc, HeatDocument document);

}  // namespace kav::documents
