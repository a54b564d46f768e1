/*
 * Looks up single values of an article in the price database's Preise table and reads the print
 * options of dialog 94. Each lookup opens its own table handle with an SQL query for that
 * ProduktID. The handle is closed and deleted when the lookup returns, and a handle or Open that
 * fails leaves the caller's variable as it was.
 */
#include "program/walllists/article_lookups.h"

#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"
#include "program/walllists/catalogue.h"
#include "program/walllists/list_state.h"
#include "program/walllists/list_text.h"

namespace kav::walllists {

namespace {

using program::app;
using program::TableHandle;

constexpr int32_t kPrintOptions = 94;

template <class F>
bool readArticle(int32_t articleId, F read) {
  TableHandle h(app().DBServer);
  if (!h.valid()) return false;
  if (!h.open(priceDatabaseFile(), "SELECT * FROM Preise WHERE ProduktID = " + std::to_string(articleId), true)) {
    return false;
  }
  // The getter runs straight after Open, with no move, on the record the handle stands on then.
  read(h);
  return true;
}

// An option is on when optionSet accepts the element's "Value".
bool option(int32_t element) { return optionSet(dialogText(kPrintOptions, element, "Value")); }

}  // namespace

double PreisProArtikel(int32_t articleId, double& price) {
  double value = 0;
  if (!readArticle(articleId, [&](TableHandle& h) { value = h.real("EPreisInEuro"); })) return 0;
  std::string discount = dialogText(program::kPriceDialog, 1019, "Caption");
  // The discount text is kept in the list state as the caption shows it.
  listState().DiscountPercent = discount;
  // With a discount of "10", the factor is 0.9, so 20.00 becomes 18.00.
  double factor = (100.0 - leadingNumber(discount)) / 100.0;
  if (value != 0 && factor != 0) value *= factor;
  price = value;
  return price;
}

std::string BezeichnungProArtikel(int32_t articleId, std::string& text) {
  if (!readArticle(articleId, [&](TableHandle& h) { text = h.text("Kurztext", true); })) return "";
  return text;
}

std::string ArtikelnummerProArtikel(int32_t articleId, std::string& text) {
  if (!readArticle(articleId, [&](TableHandle& h) { text = h.text("Artikelnummer", true); })) return "";
  return text;
}

double MontagezeitProArtikel(int32_t articleId, double& minutes) {
  // "Beplankung" of "0" takes the time without boarding from column ZeitoB.
  const char* column = mainText("Beplankung") == "0" ? "ZeitoB" : "ZeitGesamt";
  if (!readArticle(articleId, [&](TableHandle& h) { minutes = h.longValue(column); })) return 0;
  return minutes;
}

int32_t VerpackungseinheitProArtikel(int32_t articleId, int32_t& unit) {
  if (!readArticle(articleId, [](TableHandle&) {})) return 0;
  if (unit == 0) unit = 1;
  return unit;
}

bool AusgabeOhnePreise(bool& printed) {
  // printed is true exactly when option 1183 is not set.
  printed = !option(1183);
  return printed;
}

bool AusgabeOhnePreise() {
  bool printed = false;
  return AusgabeOhnePreise(printed);
}

bool DruckOption1178() { return option(1178); }
bool DruckOption1180() { return option(1180); }
bool DruckOption1182() { return option(1182); }
bool DruckOption1237() { return option(1237); }
std::string DruckOptionText1189() { return dialogText(kPrintOptions, 1189, "Caption"); }

}  // namespace kav::walllists
