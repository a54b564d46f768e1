/*
 * Writes the VELT material list: three groups of the project's summed articles, each a heading
 * followed by one row per article billed through billedPieces. Position numbers run on across the
 * groups. Each group's sum is added into NetTotal, which feeds the sum block when prices print;
 * without prices that total is cleared.
 */
#include "program/lists/velt/velt_material.h"

#include <string>

#include "platform/base/numbers.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/article_lookups.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_fields.h"
#include "program/lists/velt/velt_furniture.h"
#include "program/lists/velt/velt_sums.h"

namespace kav::walllists {

namespace {

constexpr const char* kCrLf = "\r\n";

// One group of the list: its heading, the list it reads, whether a blank row precedes it, which
// articles it takes and how their values are billed.
struct Group {
  const char* heading;
  const char* list;
  bool separated;
  bool (*takes)(int32_t article);
  VeltList rule;  // how its values are billed
};

void appendRow(TenderTable& t, int32_t row) {
  t.caretTo(row, 1);
  t.insertRows(1);
}

void group(TenderTable& t, int32_t& row, int32_t& position, const Group& g) {
  ListState& s = listState();
  // The group sum restarts at 0 and is added to NetTotal at the end, even when a failed lookup
  // stops the group early.
  s.WallSum = 0;
  bool prices = false;
  AusgabeMitPreisen(prices);
  const int32_t count = mainEntryCount(g.list);
  // An empty list writes no heading and adds nothing.
  if (count <= 0) return;
  if (g.separated) {
    appendRow(t, row);
    ++row;
  }
  t.setCell(row, 2, g.heading);
  appendRow(t, row);
  ++row;
  for (int32_t m = 0; m < count; ++m) {
    const Lookup<ArticleValue> value = projectArticleValue(g.list, m);
    // The list is refused: the article is not written.
    if (!value) break;
    const int32_t article = value->id;
    // Articles the group does not take, and empty values, are skipped without using up a position
    // number.
    if (!g.takes(article) || (value->quantity == 0 && value->whole == 0)) continue;
    const Lookup<int32_t> packing = VerpackungseinheitProArtikel(article, veltArticles());
    const Lookup<std::string> description = BezeichnungProArtikel(article, veltArticles());
    const Lookup<std::string> number = ArtikelnummerProArtikel(article, veltArticles());
    // The price is looked up only where prices are printed.
    const Lookup<double> price = prices ? PreisProArtikel(article, veltArticles()) : Lookup<double>::found(0);
    // Any failed lookup stops the group; rows already written stay, and the heading is still
    // emphasised and the sum still added.
    if (!packing || !description || !number || !price) break;
    const int32_t unit = *packing;
    const Lookup<VeltBilled> counted = billedPieces(g.rule, *value, unit);
    if (!counted) break;
    const double billed = counted->billed;
    appendRow(t, row);
    t.setCell(row, 1, Positionsnummer(position++));
    t.setCell(row, 2, *description);
    // The filler is billed by its kilograms whatever its packs; a measured
    // article prints its own unit.
    if (unit < 2 || article == kVeltFiller) {
      t.setCell(row, 3, *number);
      t.setCell(row, 4, article == kVeltFiller ? money(billed) : program::realText(billed));
      t.setCell(row, 5, isVeltMeasured(article) ? veltMeasure(article, "m") : "Stück");
    } else {
      // Articles in packs print two lines, the packs and what they equal; e.g. 7.5 m of the metre
      // article in packs of 3 prints 2.5 "Stück" over 7.5 "m)".
      t.setCell(row, 3, *number + kCrLf + "(entspricht ");
      if (article == kVeltMetreArticle || article == kVeltTape) {
        t.setCell(row, 4, threeDecimals(billed) + kCrLf + threeDecimals(value->quantity));
        t.setCell(row, 5, article == kVeltMetreArticle ? std::string("Stück") + kCrLf + "m)" : std::string("VE") + kCrLf + "kg)");
      } else {
        // The pieces the packs billed stand for.
        t.setCell(row, 4, threeDecimals(billed) + kCrLf + program::realText(counted->pieces));
        t.setCell(row, 5, std::string("VE") + kCrLf + "Stück)");
      }
    }
    // Without prices the price is 0, and the row and total cells are left empty.
    const double total = lineAmount(billed, *price);
    if (prices) {
      t.setCell(row, 6, money(*price));
      t.setCell(row, 7, money(total));
    }
    ++row;
    s.WallSum += total;
  }
  t.emphasise(g.heading, 17);
  t.doc.setSelectionLength(0);
  s.NetTotal += s.WallSum;
}

}  // namespace

void PrintIt_MaterialVELT(TenderTable& t, int32_t& row) {
  ListState& s = listState();
  t.blockWritten();
  row = 1;
  s.NetTotal = 0;
  // A project without walls and objects lists nothing; the walls' entries
  // are the other lists' to read.
  if (mainEntryCount("Material") <= 0 && mainEntryCount("SummenObjekte") <= 0) return;
  int32_t position = 1;
  // The first and third groups read the same list and split it by planking: mounting material
  // first, planking last.
  group(t, row, position,
        {"Montagematerial", "SummenGrundbauteile", false, [](int32_t a) { return !isVeltPlanking(a); }, VeltList::Wall});
  group(t, row, position,
        {"Einbauten / zusätzliches Zubehör", "SummenObjekte", true, [](int32_t) { return true; }, VeltList::Accessories});
  group(t, row, position, {"Beplankung", "SummenGrundbauteile", true, isVeltPlanking, VeltList::Wall});
  bool prices = false;
  AusgabeMitPreisen(prices);
  t.caretTo(row, 4);
  if (prices) {
    // The sum block reads WallSum, so it is given the whole list's net total.
    s.WallSum = s.NetTotal;
    PrintSummeMaterialVELT(t, row);
  } else {
    // Without prices the last row is removed where possible and the total is cleared.
    if (t.doc.canDeleteRow()) t.doc.deleteRow();
    s.NetTotal = 0;
  }
  t.blockWritten();
}

}  // namespace kav::walllists
