#include "program/lists/frame/article_lookups.h"

#include <utility>

#include "platform/base/paths.h"

#include "program/startup/app_state.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"

namespace kav::walllists {

namespace {

using program::app;

template <class F>
bool readFrom(const std::string& file, const std::string& query, F read) {
  FirstRow row(file, query);
  if (!row.opened()) return false;
  read(row);
  return true;
}

// The article's row of the price list; false, and noted as what the list
// lacks, when the price list cannot be opened.
template <class F>
bool readArticle(const ArticleSource& src, int32_t articleId, F read) {
  const std::string file = priceDatabaseFile();
  if (readFrom(file, src.priceQuery + std::to_string(articleId), read)) return true;
  notePriceListUnread(file);
  return false;
}

std::string notListed(int32_t articleId) {
  return "Der Artikel " + std::to_string(articleId) + " steht nicht in der Preisliste " +
         kav::nativePath(priceDatabaseFile()) + ".";
}

}  // namespace

const ArticleSource& olArticles() {
  static const ArticleSource source{"SELECT * FROM Preise WHERE ProduktID = ",
                                    "EPreisInEuro", "Kurztext", "Artikelnummer", nullptr, false,
                                    "SELECT * FROM Preise WHERE ProduktID = ", "ZeitoB", "ZeitGesamt", 1019};
  return source;
}

const ArticleSource& veltArticles() {
  static const ArticleSource source{"SELECT * FROM Preise WHERE ArtikelID = ",
                                    "PreisInEuro", "Typ", "Bestellnummer", "Verpackungseinheit", true,
                                    "SELECT * FROM VELTMaterial WHERE ArtikelID = ", "Montagezeit",
                                    "MontagezeitGesamt", 8, "VELTMaterial"};
  return source;
}

double PreisProArtikel(int32_t articleId, double& price, const ArticleSource& src) {
  PriceReading reading;
  std::string number;
  bool listed = true;
  auto read = [&](FirstRow& h) {
    reading = readPriceCell(h.real(src.price), h.text(src.price));
    if (reading.cell == PriceCell::Number) return;
    number = h.text(src.number);
    listed = reading.cell != PriceCell::Empty || h.recordCount() > 0;
  };
  if (!readArticle(src, articleId, read)) return 0;
  // An article the price list lacks has no price to bill.
  if (!listed) {
    noteRefusal(notListed(articleId));
    price = 0;
    return 0;
  }
  double value = reading.value;
  if (reading.cell != PriceCell::Number) {
    refusePrice(number.empty() ? std::to_string(articleId) : number, reading.cell);
    price = 0;
    return 0;
  }
  std::string discount = dialogText(program::kPriceDialog, src.discountElement, "Caption");
  listState().DiscountPercent = discount;
  value *= (100.0 - billedDiscountPercent()) / 100.0;
  price = value;
  return price;
}

std::string BezeichnungProArtikel(int32_t articleId, std::string& text, const ArticleSource& src) {
  if (!readArticle(src, articleId, [&](FirstRow& h) { text = h.text(src.description); })) return "";
  return text;
}

std::string ArtikelnummerProArtikel(int32_t articleId, std::string& text, const ArticleSource& src) {
  if (!readArticle(src, articleId, [&](FirstRow& h) { text = h.text(src.number); })) return "";
  return text;
}

double MontagezeitProArtikel(int32_t articleId, double& minutes, const ArticleSource& src) {
  const bool bare = !listState().SingleArticles && mainText("Beplankung") == "0";
  const char* column = bare ? src.bareMinutes : src.plankedMinutes;
  const std::string file = src.assemblyInDialogDatabase ? app().DialogDatabasePath : priceDatabaseFile();
  bool found = true;
  auto read = [&](FirstRow& h) {
    found = h.recordCount() > 0;
    minutes = h.longValue(column);
  };
  if (!readFrom(file, src.assemblyQuery + std::to_string(articleId), read)) {
    if (!src.assemblyInDialogDatabase) notePriceListUnread(file);
    return 0;
  }
  // Without its row the article's labour cannot be billed.
  if (!found && src.assemblyTable)
    noteArticleWithoutRows(articleId, "Montagezeit", src.assemblyTable);
  return minutes;
}

SingleArticlesTime::SingleArticlesTime() : before_(std::exchange(listState().SingleArticles, true)) {}
SingleArticlesTime::~SingleArticlesTime() { listState().SingleArticles = before_; }

int32_t VerpackungseinheitProArtikel(int32_t articleId, int32_t& unit, const ArticleSource& src) {
  if (!src.packing) {
    if (!readArticle(src, articleId, [](FirstRow&) {})) return 0;
    if (unit == 0) unit = 1;
    return unit;
  }
  if (!readArticle(src, articleId, [&](FirstRow& h) { unit = h.longValue(src.packing); })) return 0;
  return unit;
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
