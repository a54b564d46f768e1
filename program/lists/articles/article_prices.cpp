#include "program/lists/articles/article_prices.h"

#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/page_furniture.h"

namespace kav::articlelists {

namespace {

using walllists::kPrintOptions;

const walllists::ArticleSource& source() {
  static const walllists::ArticleSource articles{"SELECT * FROM Preise WHERE ArtikelID = ",
                                                 "PreisInEuro",
                                                 "Typ",
                                                 "Bestellnummer",
                                                 "Verpackungseinheit",
                                                 true,
                                                 "SELECT Montagezeit FROM RUVAMaterial WHERE ArtikelID = ",
                                                 "Montagezeit",
                                                 "Montagezeit",
                                                 607};
  return articles;
}

}  // namespace

void Preisangaben() { walllists::copyPriceSettings({606, 607, 605, 608}); }

double PreisProArtikel(int32_t articleId) {
  double price = 0;
  return walllists::PreisProArtikel(articleId, price, source());
}

double MontagezeitProArtikel(int32_t articleId) {
  double minutes = 0;
  return walllists::MontagezeitProArtikel(articleId, minutes, source());
}

bool pricesPrinted() {
  return walllists::dialogLoaded(kPrintOptions) &&
         walllists::printOptionSet(664);
}

}  // namespace kav::articlelists
