#pragma once
// The KELVARO tender window's list: the template of the document kind and
// product series, the price settings and list kind, the header fields, one
// block per entry of the project's "Material" list, the totals and the page
// lines of header and footer.

#include <cstdint>
#include <string>

#include "program/lists/frame/lookup.h"

namespace kav::textdoc {
class Editor;
}

namespace kav::documents::kelvaro {

// Entry `index` of the "Material" list: "product ID;order number;quantity;".
// A product that is no product ID (a key), or a quantity that is no whole
// number of pieces from 0 up ("1,5", "2.5" and "" are none), is missing
// (entry_lookup.h): the list being built is refused naming the entry and
// the field.
struct MaterialEntry {
  int32_t productId = 0;
  std::string orderNumber;
  int32_t quantity = 0;
};
walllists::Lookup<MaterialEntry> materialEntry(int32_t index, const std::string& entry);

// The series code of the template name: "WN" for a product index other
// than 0, else from the grid's product type ("ZENO MAX" gives "ZM").
std::string seriesCode(int32_t productIndex, const std::string& productType);

// The template of the document kind below the manufacturer folder, by the
// print options (without "KELVARO-" prefix, with the series code).
std::string tenderTemplate(const std::string& kind, const std::string& series);

// Whether the kind is one the window knows.
bool knownKind(const std::string& kind);

// VAT, discount and price database from dialog 92 when it holds data.
void Preisangaben();
// The list kind of the document kind (tender with long or short texts,
// material list, calculation).
void Druckausgabeart();

void PrintKopfdaten(textdoc::Editor& doc);
void PrintIt(textdoc::Editor& doc, int16_t& row);
void PrintHeaderAndFooter(textdoc::Editor& doc);
// The whole tender: header, products, totals, page lines.
void ListeAusschreibung(textdoc::Editor& doc, int16_t& row);

}  // namespace kav::documents::kelvaro
