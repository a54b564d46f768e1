/*
 * Copies fixed document texts from table DruckATexte of the dialog database into the main window's
 * text values, with one set of columns each for the tender, calculation, material and detail
 * documents, plus the dimension captions of every row. A column that cannot be read is noted with
 * the list being built and skipped, so every readable column is still copied. Calculation and
 * material store the price list's currency only when all their texts were read. The price
 * database's file is named from the project's price list once per build, and openPriceList and
 * readCurrency read its row ID 1.
 */
#include "program/lists/frame/catalogue.h"

#include <initializer_list>
#include <vector>

#include "program/startup/app_state.h"
#include "program/startup/price_database.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/read_use.h"
#include "program/lists/frame/row_lookup.h"

namespace kav::walllists {

namespace {

using program::app;
using program::TableHandle;

constexpr const char* kCatalogueRow = "SELECT * FROM DruckATexte WHERE ID = 1 ORDER by ID";
constexpr const char* kCurrencyRow = "SELECT * FROM Preise WHERE ID = 1";
constexpr const char* kPageTextRow = "SELECT * FROM DruckATexte WHERE WandID = 1 ORDER by ID";

// Appends stem followed by each number from `from` to `to` inclusive: stem "Zusatztext_Preise"
// with 6 to 8 gives three keys, ending in 6, 7 and 8.
void addNumbered(std::vector<std::string>& keys, const std::string& stem, int from, int to) {
  for (int i = from; i <= to; ++i) keys.push_back(stem + std::to_string(i));
}

// A currency that cannot be read leaves the stored Waehrung as it was.
void storeCurrency() {
  std::string currency;
  if (readCurrency(currency)) setMainText("Waehrung", currency);
}

// The key names the row by ID, and its query is replaced by the fixed one on row ID 1 ordered by
// ID.
RowKey catalogueRow() {
  RowKey key = dialogRow("DruckATexte", "ID", "ID", 1);
  key.query = kCatalogueRow;
  return key;
}

RowKey pageTextRow() {
  RowKey key = dialogRow("DruckATexte", "WandID", "Wandtyp", 1);
  key.query = kPageTextRow;
  return key;
}

// Copies the catalogue columns of row ID 1 under their own names; a column
// it cannot read is noted with the list being built. False when one is
// missing.
bool loadCatalogue(const std::vector<std::string>& keys) {
  RowLookup row(catalogueRow());
  bool whole = true;
  for (const std::string& key : keys) {
    const Lookup<std::string> text = row.text(key);
    if (text) setMainText(key, *text);
    // Every key is read even after one fails, so a missing column does not keep the later ones
    // from being copied.
    whole = whole && static_cast<bool>(text);
  }
  return whole;
}

std::string pageText(const char* column) {
  const Lookup<std::string> text = RowLookup(pageTextRow()).text(column);
  // A page text that cannot be read prints empty.
  return text ? *text : "";
}

}  // namespace

std::string priceListName() {
  // The project's caption is used only when the price dialog is loaded and the caption is not
  // empty; otherwise the name the program chose at start is used.
  if (dialogLoaded(program::kPriceDialog)) {
    std::string named = dialogCaption(program::kPriceDialog, listState().PriceListElement);
    if (!named.empty()) return named;
  }
  return app().PriceDatabaseName;
}

namespace {
constexpr const char* kPriceDatabaseFile = "priceDatabaseFile";
// The folder followed by the name and ".mdb": a name "Liste" gives the folder, then "Liste.mdb".
std::string readPriceDatabaseFile() { return app().PriceDatabaseFolder + priceListName() + ".mdb"; }
}  // namespace

// Goes through readOncePerBuild under this key, so within a build the name is read from the
// project only once.
std::string priceDatabaseFile() { return readOncePerBuild(kPriceDatabaseFile, readPriceDatabaseFile); }

bool openPriceList(TableHandle& h) {
  const std::string file = priceDatabaseFile();
  // When the file cannot be opened, the list notes it, naming the file.
  if (h.open(file, kCurrencyRow, true)) return true;
  notePriceListUnread(file);
  return false;
}

bool readCurrency(std::string& currency) {
  RowKey key = priceListRow("ID", "ID", 1);
  key.query = kCurrencyRow;
  const Lookup<std::string> found = RowLookup(key).text("Waehrung");
  if (!found) return false;
  currency = *found;
  return true;
}

void Zusatztext_Ausschreibung() {
  // 27 keys: the title, 15 tender texts, price texts 1 to 7 and 14, and three unit texts. No
  // currency is stored for the tender.
  std::vector<std::string> keys{"Dialogtitel_Ausschreibung"};
  addNumbered(keys, "Zusatztext_Ausschreibung", 1, 15);
  addNumbered(keys, "Zusatztext_Preise", 1, 7);
  // The gross labels name the discount with it; without it they would end in
  // whatever the last calculation or material list left there.
  keys.push_back("Zusatztext_Preise14");
  keys.insert(keys.end(), {"Zusatztext_Mengeneinheit5", "Zusatztext_Mengeneinheit6", "Mengeneinheit"});
  loadCatalogue(keys);
}

void Zusatztext_Kalkulation() {
  std::vector<std::string> keys{"Dialogtitel_Kalkulation"};
  addNumbered(keys, "Zusatztext_Kalkulation", 1, 5);
  keys.push_back("Zusatztext_Preise4");
  addNumbered(keys, "Zusatztext_Preise", 6, 18);
  addNumbered(keys, "Zusatztext_Mengeneinheit", 1, 4);
  keys.insert(keys.end(), {"Zusatztext_Mengeneinheit6", "Mengeneinheit"});
  // The currency is stored only when all 26 texts were read.
  if (loadCatalogue(keys)) storeCurrency();
}

void Zusatztext_Material() {
  std::vector<std::string> keys{"Dialogtitel_Material"};
  addNumbered(keys, "Zusatztext_Material", 1, 8);
  keys.insert(keys.end(), {"Zusatztext_Preise4", "Zusatztext_Preise6", "Zusatztext_Preise7"});
  addNumbered(keys, "Zusatztext_Preise", 12, 14);
  keys.insert(keys.end(), {"Zusatztext_Mengeneinheit1", "Zusatztext_Mengeneinheit3", "Zusatztext_Mengeneinheit4",
                           "Zusatztext_Mengeneinheit6"});
  // Same rule as the calculation, over 19 keys.
  if (loadCatalogue(keys)) storeCurrency();
}

void Zusatztext_Details() {
  loadCatalogue({"Dialogtitel_Detail", "Zusatztext_Detail1", "Zusatztext_Mengeneinheit1", "Zusatztext_Mengeneinheit4",
                 "Zusatztext_Mengeneinheit5", "Zusatztext_Mengeneinheit6"});
}

void Zusatztext_Ausschreibung_Abmessungen() {
  RowLookup first(catalogueRow());
  // The two extra captions come from row ID 1 and are copied only when they can be read.
  for (const char* extra : {"Wandabmessungen_Zusatz1", "Wandabmessungen_Zusatz2"}) {
    const Lookup<std::string> text = first.text(extra);
    if (text) setMainText(extra, *text);
  }
  // The dimension captions of every row in ID order, by their place; an
  // empty one too, which prints empty rather than a caption the table no
  // longer holds.
  TableHandle h(app().DBServer);
  constexpr const char* kEveryRow = "SELECT * FROM DruckATexte ORDER by ID";
  // A handle that cannot open, or an empty table, returns before anything is written.
  if (!h.valid() || !h.open(app().DialogDatabasePath, kEveryRow, true)) return;
  h.moveFirst();
  const int32_t count = h.recordCount(false);
  if (count == 0) return;
  // Without this column on row ID 1, no caption is copied; the failed read is what notes it.
  if (!first.text("Wandabmessungen")) return;
  // Row n of the ordered query goes to Wandabmessungen_n. With three rows that gives
  // Wandabmessungen_1 to Wandabmessungen_3, and never more than 32767 rows are copied.
  for (int32_t n = 1; n <= count && n <= 32767; ++n) {
    std::string caption = h.text("Wandabmessungen", true);
    // The note gives the row's position counted from 0, which is n - 1.
    if (readsHeard()) noteRead({app().DialogDatabasePath, kEveryRow, "Wandabmessungen", n - 1, ReadUse::Printed, ""});
    setMainText("Wandabmessungen_" + std::to_string(n), caption);
    h.moveNext();
  }
}

// The word before the page number stands in the template's footer: the
// text tells only where it ends.
std::string DruckSeitenText1() { return RowLookup(pageTextRow()).textHint("SeitenText1"); }
std::string DruckSeitenText2() { return pageText("SeitenText2"); }
std::string DruckSeitenText3() { return pageText("SeitenText3"); }

}  // namespace kav::walllists
