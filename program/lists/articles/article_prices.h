#pragma once
// Prices, assembly times and price settings of the article lists: the unit
// price PreisInEuro of table Preise in the current price database and the
// assembly minutes of table RUVAMaterial in the dialog database, both by
// ArtikelID. Unit prices carry the discount of the price settings, so that
// every amount of a list agrees with the discount its gross label names.

#include <cstdint>

#include "program/lists/frame/lookup.h"

namespace kav::articlelists {

// VAT, discount, hourly rate and price database from the price dialog 92.
void Preisangaben();
// The unit price, for a list that prints prices (article_lookups.h).
walllists::Lookup<double> PreisProArtikel(int32_t articleId);
// Minutes of one piece, from the article's row of RUVAMaterial.
walllists::Lookup<double> MontagezeitProArtikel(int32_t articleId);
// Print option 664: prices in the lists.
bool pricesPrinted();

}  // namespace kav::articlelists
