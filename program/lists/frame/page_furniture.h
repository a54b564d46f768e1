#pragma once
// The page furniture of the list documents: price settings from the price
// dialog, the head fields of the first page, page numbering in the footers and
// the tender's running header.

#include <cstdint>
#include <optional>
#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

// Today as dd.mm.yyyy.
std::string todayText();
// Makes text field `number` current and gives it `text`.
void setField(textdoc::Editor& doc, int number, const std::string& text);
// Copies VAT, discount and hourly rate from dialog 92 and takes its element
// 1167 as the one naming the project's price list (priceListName).
void Preisangaben();
// The same with the price dialog's elements of an edition. Without values of
// dialog 92 nothing changes.
// An hourly rate of element 0 is one the edition does not have (kept).
struct PriceElements {
  int32_t vat, discount, hourlyRate, database;
};
void copyPriceSettings(const PriceElements& elements);
// The document title of the tender (print options 1174/1175).
std::string documentTitle();
void PrintKopfdaten(textdoc::Editor& doc);
void PrintHeaderAndFooter(textdoc::Editor& doc);
void PrintHeaderAndFooter_Detailliste(textdoc::Editor& doc);

// The page line of one page part: a page-number field at `numberAt` and a
// field "<totalText> <page count>" at `totalAt`, each behind two blanks.
void numberPages(textdoc::Editor& doc, int part, int numberAt, int totalAt, const std::string& totalText);
// Puts a field holding `text` in place of the next `marker` (from `start`).
void replaceMarker(textdoc::Editor& doc, const std::string& marker, const std::string& text,
                   std::optional<int> start = {});

}  // namespace kav::walllists
