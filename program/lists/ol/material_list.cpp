#include "program/lists/ol/material_list.h"

#include <algorithm>
#include <iterator>

#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/ol/material_groups.h"
#include "program/lists/ol/measured_articles.h"

namespace kav::walllists {

namespace {

// How one article is counted and shown: the quantity that is priced, the
// text of the quantity column and the catalogue key of the unit.
struct Reading {
  double quantity = 0;
  std::string shown;
  std::string unitKey = "Zusatztext_Mengeneinheit1";
  bool catalogueName = false;  // description from the catalogue, and no article number
};

std::string formatted(double value, const char* pattern) { return RegionalSettings::current().format(value, pattern); }

// `quantity`: the value's quantity as the lists bill it (olQuantity).
Reading reading(MaterialRules rules, int32_t id, double quantity) {
  Reading r;
  r.quantity = quantity;
  r.shown = std::to_string(static_cast<int64_t>(quantity));
  if (rules == MaterialRules::Frame && id == kProfileLength) {
    r.quantity = quantity / 1000;
    r.shown = formatted(r.quantity, "#,###,##0.00");
  } else if (id == kCountedTwice) {
    // The pair of rails as its two rails in whichever sum it stands, as
    // every list and the order count it.
    r.quantity = countedQuantity(id, quantity);
    r.shown = std::to_string(static_cast<int64_t>(r.quantity));
  } else if (measuredArticle(id)) {
    // Measured in every group, with the decimals the accessories give it:
    // the filler's kilograms with three.
    r.shown = formatted(r.quantity, id == kFiller ? "#,###,##0.000" : "#,###,##0.00");
    r.catalogueName = rules == MaterialRules::Accessories && id == kJointTape;
  }
  r.unitKey = materialUnitKey(rules, id);
  return r;
}

void articleRow(TenderTable& t, int32_t& row, int32_t& position, int32_t id, const Reading& r, bool prices) {
  t.caretTo(row, 1);
  t.insertRows(1);
  t.setCell(row, 1, Positionsnummer(position));
  ++position;
  if (r.catalogueName) {
    t.setCell(row, 2, mainText("Zusatztext_Material7"));
    t.setCell(row, 3, " ");
  } else {
    const Lookup<std::string> name = BezeichnungProArtikel(id), number = ArtikelnummerProArtikel(id);
    // Without them the list is refused: the line is not written.
    if (!name || !number) return;
    t.setCell(row, 2, *name);
    t.setCell(row, 3, *number);
  }
  t.setCell(row, 4, r.shown);
  t.setCell(row, 5, mainText(r.unitKey));
  // The price is looked up only where prices are printed.
  const Lookup<double> looked = prices ? PreisProArtikel(id) : Lookup<double>::found(0);
  const double price = looked ? *looked : 0;
  const double total = lineAmount(r.quantity, price);
  const std::string currency = mainText("Waehrung");
  const bool shown = prices && price != 0;
  t.setCell(row, 6, shown ? money(price) : "-,--");
  t.setCell(row, 7, currency);
  t.setCell(row, 8, shown ? money(total) : "-,--");
  t.setCell(row, 9, currency);
  ++row;
  listState().WallSum += total;
}

void renderGroup(TenderTable& t, const MaterialGroup& g, bool first, int32_t& row, int32_t& position) {
  ListState& s = listState();
  s.WallSum = 0;
  const bool prices = AusgabeOhnePreise();
  const int32_t count = mainEntryCount(g.list);
  if (count <= 0) return;
  if (!first) {
    t.caretTo(row, 1);
    t.insertRows(1);
    ++row;
  }
  const std::string caption = mainText(g.caption);
  t.setCell(row, 2, caption);
  t.caretTo(row, 1);
  t.insertRows(1);
  ++row;
  for (int32_t i = 0; i < count; ++i) {
    const Lookup<ArticleValue> value = mainArticleValue(g.list, 0, i);
    // The list is refused: the article is not written.
    if (!value) break;
    const int32_t id = value->id;
    const double exact = value->quantity;
    if (exact == 0) continue;
    // A count of pieces with a fraction refuses the list.
    const Lookup<double> quantity = olQuantity(*value);
    if (!quantity) break;
    articleRow(t, row, position, id, reading(g.rules, id, *quantity), prices);
  }
  t.emphasise(caption, 17);
  t.doc.setSelectionLength(0);
  s.NetTotal += s.WallSum;
}

}  // namespace

void PrintIt_Material(TenderTable& t, int32_t& row) {
  ListState& s = listState();
  const BuildHost& host = t.host;
  if (host.showProgress) host.showProgress(true);
  if (host.setProgress) host.setProgress(1);
  t.blockWritten();
  row = 1;
  s.NetTotal = 0;
  // Nothing to list: the template stays as loaded. Every group with an
  // entry is listed, as the UGL order of the same lists orders it.
  const bool anyGroup = std::any_of(std::begin(kMaterialGroups), std::end(kMaterialGroups),
                                    [](const MaterialGroup& g) { return mainEntryCount(g.list) > 0; });
  if (!anyGroup && mainEntryCount("MaterialArtikel") <= 0) {
    if (host.showProgress) host.showProgress(false);
    return;
  }
  // The list is refused, naming the single article the user wrote.
  if (!singleArticleFractionsBillable()) {
    if (host.showProgress) host.showProgress(false);
    return;
  }
  int32_t position = 1;
  for (const MaterialGroup& g : kMaterialGroups) {
    if (host.setProgress) host.setProgress(g.progress);
    renderGroup(t, g, &g == &kMaterialGroups[0], row, position);
    if (!t.processEvents()) return;
  }
  if (host.setProgress) host.setProgress(90);
  const bool prices = AusgabeOhnePreise();
  t.caretTo(row, 4);
  if (prices) {
    s.WallSum = s.NetTotal;
    PrintSummeMaterial(t, row);
  } else {
    if (t.doc.canDeleteRow()) t.doc.deleteRow();
    s.NetTotal = 0;
  }
  t.blockWritten();
  if (host.setProgress) host.setProgress(100);
  if (host.showProgress) host.showProgress(false);
}

}  // namespace kav::walllists
