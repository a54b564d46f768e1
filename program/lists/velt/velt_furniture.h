#pragma once
// The VELT edition's settings of the wall-list window: template names, list
// kinds, price settings, the head fields and page lines of its documents.

#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

// "rtf\VELT-<kind>.rtf", or "rtf\<kind>.rtf" when print option 84 is set or
// the print options were never loaded.
std::string veltTemplateFile(const std::string& kind);
void DruckausgabeartVELT();
void PreisangabenVELT();
// Sets the flag when the print options ask for prices; never clears it.
bool AusgabeMitPreisen(bool& bPreisausgabe);
// "Angebot" or "Ausschreibung" from print option 69.
std::string veltTenderHeading();
void PrintKopfdatenVELT(textdoc::Editor& doc);
void PrintHeaderAndFooterVELT(textdoc::Editor& doc);

}  // namespace kav::walllists
