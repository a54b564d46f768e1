#pragma once
// The text catalogue: fixed texts of the documents from table DruckATexte of
// the dialog database (row ID 1 and the dimension captions of every row),
// copied into the main window's container values before a document is built.

#include <string>

namespace kav::program {
class TableHandle;
}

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

// The current price database: the price list the project names (the caption
// of the edition's price-list element of dialog 92, ListState), else the one
// the program chose at start. Read from the project once per build (each
// time outside one), so that no project's price list outlives it.
std::string priceListName();
std::string priceDatabaseFile();
// Opens `h` on the price database's row ID 1; when it cannot, false, and the
// list being built notes that its price list cannot be read.
bool openPriceList(program::TableHandle& h);
// Its currency, column Waehrung of its row ID 1; false when that cannot be
// read, noted with the list being built (row_lookup.h).
bool readCurrency(std::string& currency);

}  // namespace kav::walllists
