#pragma once
// The page furniture of the list documents: price settings from the price
// dialog, the head fields of the first page, page numbering in the footers and
// the tender's running header.

#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

// Copies VAT, discount, hourly rate and the price database name from dialog 92.
void Preisangaben();
// The document title of the tender (print options 1174/1175).
std::string documentTitle();
void PrintKopfdaten(textdoc::Editor& doc);
void PrintHeaderAndFooter(textdoc::Editor& doc);
void PrintHeaderAndFooter_Detailliste(textdoc::Editor& doc);

}  // namespace kav::walllists
