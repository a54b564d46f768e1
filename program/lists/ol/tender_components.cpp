#include "program/lists/ol/tender_components.h"

#include <string>

#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/measured_articles.h"
#include "program/lists/ol/tender_articles.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

namespace {

int32_t listBlock(TenderTable& t, int32_t& j, int32_t wall, const char* list, const char* extras,
                  const char* heading) {
  const int32_t count = mainEntryCount(list, wall);
  if (count > 0) {
    t.caretTo(j, 1);
    if (t.insertRows(3)) ++j;
    t.setCell(j, 5, mainText(heading));
  }
  for (int32_t i = 0; i < count; ++i) {
    const Lookup<ArticleValue> e = mainArticleValue(list, wall, i);
    // The list is refused: the article is not written.
    if (!e) return j;
    const Lookup<double> quantity = olQuantity(*e);
    if (!quantity) return j;
    if (*quantity != 0 && listState().ListKind == kTenderList) {
      // An article that cannot be read leaves the row where it was, so
      // that the next one does not overwrite the top of the document.
      if (int32_t next = PrintATextKurzEinzeilig(t, e->id, *quantity, j); next > 0) j = next;
    }
  }
  if (count > 0) ++j;
  for (int32_t i = 0, n = mainEntryCount(extras, wall); i < n; ++i) {
    const Lookup<ArticleValue> x = mainArticleValue(extras, wall, i);
    if (!x) return j;
    const Lookup<double> quantity = olQuantity(*x);
    if (!quantity) return j;
    if (*quantity != 0 && listState().ListKind == kTenderList) ZusatzartikelBerechnung(x->id, *quantity);
  }
  t.caretTo(j, 1);
  t.setWidth(j, 5, 5499);
  t.setWidth(j, 6, 851);
  t.setWidth(j, 7, 1020);
  return j;
}

}  // namespace

int32_t WandangabenEinzelartikel(TenderTable& t, int32_t& j, int32_t wall) {
  return listBlock(t, j, wall, "ArtikelWand", "ZusatzArtikelWand", "Zusatztext_Ausschreibung2");
}

int32_t WandangabenEinbauelemente(TenderTable& t, int32_t& j, int32_t wall) {
  return listBlock(t, j, wall, "ModuleWand", "ZusatzModuleWand", "Zusatztext_Ausschreibung1");
}

void WandangabenGrundbauteile(int32_t wall) {
  if (!AusgabeOhnePreise()) return;
  const bool noLabour = DruckOption1180();
  ListState& s = listState();
  for (int32_t i = 0, n = mainEntryCount("MaterialWand", wall); i < n; ++i) {
    const Lookup<ArticleValue> e = mainArticleValue("MaterialWand", wall, i);
    // The list is refused: the article is not billed.
    if (!e) return;
    // The quantity as the calculation and the material list count it: the
    // profile in metres, the planking boards, filler and joint tape with
    // their decimals, the pair of rails as two, everything else in whole
    // pieces.
    const Lookup<double> billed = olQuantity(*e);
    if (!billed) return;
    double quantity = countedQuantity(e->id, *billed);
    if (e->id == kProfileLength) quantity /= 1000.0;
    if (quantity == 0) continue;
    double material = 0, labour = 0;
    articleAmounts(e->id, quantity, noLabour, material, labour);
    int32_t walls = integerOf(mainText("Wandanzahl"));
    s.WallMaterialSum += walls * material;
    s.WallLabourSum += walls * labour;
    s.WallSum += material + labour;
  }
}

}  // namespace kav::walllists
