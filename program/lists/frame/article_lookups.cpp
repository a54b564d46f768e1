#include "program/lists/frame/article_lookups.h"

#include <utility>

#include "program/startup/app_state.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/row_lookup.h"

namespace kav::walllists {

namespace {

RowKey priceRow(const ArticleSource& src, int32_t articleId) { return priceListRow(src.priceKey, "Artikel", articleId); }

RowKey assemblyRow(const ArticleSource& src, int32_t articleId) {
  if (std::string(src.assemblyTable) == "Preise") return priceRow(src, articleId);
  return dialogRow(src.assemblyTable, src.assemblyKey, "Artikel", articleId);
}

}  // namespace

const ArticleSource& olArticles() {
  static const ArticleSource source{"ProduktID", "EPreisInEuro", "Kurztext", "Artikelnummer", nullptr,
                                    "Preise",    "ProduktID",    "ZeitoB",   "ZeitGesamt",    1019};
  return source;
}

const ArticleSource& veltArticles() {
  static const ArticleSource source{"ArtikelID",    "PreisInEuro", "Typ",       "Bestellnummer", "Verpackungseinheit",
                                    "VELTMaterial", "ArtikelID",   "Montagezeit", "MontagezeitGesamt", 8};
  return source;
}

Lookup<double> PreisProArtikel(int32_t articleId, const ArticleSource& src) {
  RowLookup row(priceRow(src, articleId));
  const Lookup<std::string> cell = row.text(src.price);
  if (!cell) return Lookup<double>::notFound(cell.missing());
  const PriceReading reading = readPriceCell(row.serverReal(src.price), *cell);
  if (reading.cell != PriceCell::Number) {
    // The price rule names the article by its number where it has one.
    const Lookup<std::string> number = row.text(src.number);
    refusePrice(number && !number->empty() ? *number : std::to_string(articleId), reading.cell);
    Missing m{MissingWhy::NotANumber, row.place(src.price), *cell};
    return Lookup<double>::notFound(m);
  }
  std::string discount = dialogText(program::kPriceDialog, src.discountElement, "Caption");
  listState().DiscountPercent = discount;
  const double factor = (100.0 - billedDiscountPercent()) / 100.0;
  return Lookup<double>::found(reading.value * factor);
}

Lookup<std::string> BezeichnungProArtikel(int32_t articleId, const ArticleSource& src) {
  return RowLookup(priceRow(src, articleId)).text(src.description);
}

Lookup<std::string> ArtikelnummerProArtikel(int32_t articleId, const ArticleSource& src) {
  return RowLookup(priceRow(src, articleId)).text(src.number);
}

Lookup<double> MontagezeitProArtikel(int32_t articleId, const ArticleSource& src) {
  const bool bare = !listState().SingleArticles && mainText("Beplankung") == "0";
  return RowLookup(assemblyRow(src, articleId)).quantity(bare ? src.bareMinutes : src.plankedMinutes);
}

SingleArticlesTime::SingleArticlesTime() : before_(std::exchange(listState().SingleArticles, true)) {}
SingleArticlesTime::~SingleArticlesTime() { listState().SingleArticles = before_; }

Lookup<int32_t> VerpackungseinheitProArtikel(int32_t articleId, const ArticleSource& src) {
  if (!src.packing) return Lookup<int32_t>::found(1);
  return RowLookup(priceRow(src, articleId)).whole(src.packing);
}

bool AusgabeOhnePreise(bool& printed) {
  printed = !printOptionSet(1183);
  return printed;
}

bool AusgabeOhnePreise() {
  bool printed = false;
  return AusgabeOhnePreise(printed);
}

bool DruckOption1178() { return printOptionSet(1178); }
bool DruckOption1180() { return printOptionSet(1180); }
bool DruckOption1182() { return printOptionSet(1182); }
bool DruckOption1237() { return printOptionSet(1237); }
std::string DruckOptionText1189() { return dialogText(kPrintOptions, 1189, "Caption"); }

}  // namespace kav::walllists
