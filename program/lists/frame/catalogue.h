#pragma once
// The text catalogue: fixed texts of the documents from table DruckATexte of
// the dialog database (row ID 1 and the dimension captions of every row),
// copied into the main window's container values before a document is built.

#include <string>

namespace kav::walllists {

void Zusatztext_Ausschreibung();
void Zusatztext_Ausschreibung_Abmessungen();
void Zusatztext_Kalkulation();
void Zusatztext_Material();
void Zusatztext_Details();

// The page texts of the first row of wall type 1 ("" when unreadable).
std::string DruckSeitenText1();
std::string DruckSeitenText2();
std::string DruckSeitenText3();

// The current price database, its currency ("" when unreadable; false then).
std::string priceDatabaseFile();
bool readCurrency(std::string& currency);

}  // namespace kav::walllists
