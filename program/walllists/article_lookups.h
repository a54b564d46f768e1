#pragma once
// Article data of the current price database (table Preise by ProduktID) and
// the print options of dialog 94. Each lookup writes its answer into the
// caller's variable and returns it; when the database cannot be read the
// variable keeps its value and the result is empty.

#include <cstdint>
#include <string>

namespace kav::walllists {

double PreisProArtikel(int32_t articleId, double& price);        // less the discount
std::string BezeichnungProArtikel(int32_t articleId, std::string& text);
std::string ArtikelnummerProArtikel(int32_t articleId, std::string& text);
double MontagezeitProArtikel(int32_t articleId, double& minutes);  // by "Beplankung"
int32_t VerpackungseinheitProArtikel(int32_t articleId, int32_t& unit);

// True when prices are printed (option 1183 not set).
bool AusgabeOhnePreise(bool& printed);
bool AusgabeOhnePreise();
bool DruckOption1178();  // dimensions in the tender
bool DruckOption1180();  // no labour prices
bool DruckOption1182();  // no sums per wall
bool DruckOption1237();  // wall pictures in the detail list
std::string DruckOptionText1189();  // prefix of the wall number

}  // namespace kav::walllists
