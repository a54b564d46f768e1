/*
 * Binds the shared walllists price and assembly-time lookups to the article tables' column names
 * through one ArticleSource. It also copies the price settings from four numbered controls.
 * pricesPrinted decides whether a list writes price columns at all.
 */
#include "program/lists/articles/article_prices.h"

#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/page_furniture.h"

namespace kav::articlelists {

namespace {

using walllists::kPrintOptions;

// The static object is built on the first call, and both lookups then share it.
const walllists::ArticleSource& source() {
  static const walllists::ArticleSource articles{"ArtikelID",    "PreisInEuro", "Typ",         "Bestellnummer", "Verpackungseinheit",
                                                 "RUVAMaterial", "ArtikelID",   "Montagezeit", "Montagezeit",   607};
  return articles;
}

}  // namespace

void Preisangaben() { walllists::copyPriceSettings({606, 607, 605, 608}); }

walllists::Lookup<double> PreisProArtikel(int32_t articleId) { return walllists::PreisProArtikel(articleId, source()); }

walllists::Lookup<double> MontagezeitProArtikel(int32_t articleId) {
  return walllists::MontagezeitProArtikel(articleId, source());
}

// Without the print options dialog loaded the answer is false, whatever option 664 holds.
bool pricesPrinted() {
  return walllists::dialogLoaded(kPrintOptions) &&
         walllists::printOptionSet(664);
}

}  // namespace kav::articlelists
