#include "program/lists/ol/tender_components.h"

#include <string>

#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/tender_articles.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

namespace {

constexpr int32_t kProfileLength = 1;  // millimetres

// Article ID and quantity field of a list entry. A missing field keeps the
// value of the entry before.
struct ListEntry {
  int32_t articleId = 0;
  std::string quantity;
  void read(std::string entry) {
    std::string field;
    if (!takeField(entry, field)) return;
    articleId = integerOf(field);
    if (takeField(entry, field)) quantity = field;
  }
};

int32_t listBlock(TenderTable& t, int32_t& j, int32_t wall, const char* list, const char* extras,
                  const char* heading) {
  const int32_t count = mainCount(list, wall);
  if (count > 0) {
    t.caretTo(j, 1);
    if (t.insertRows(3)) ++j;
    t.setCell(j, 5, mainText(heading));
  }
  ListEntry e;
  for (int32_t i = 0; i < count; ++i) {
    e.read(mainText(list, wall, i));
    int32_t q = wholeQuantity(e.quantity);
    if (q != 0 && listState().ListKind == kTenderList) {
      // An article that cannot be read leaves the row where it was, so
      // that the next one does not overwrite the top of the document.
      if (int32_t next = PrintATextKurzEinzeilig(t, e.articleId, q, j); next > 0) j = next;
    }
  }
  if (count > 0) ++j;
  ListEntry x;
  for (int32_t i = 0, n = mainCount(extras, wall); i < n; ++i) {
    x.read(mainText(extras, wall, i));
    int32_t q = wholeQuantity(x.quantity);
    if (q != 0 && listState().ListKind == kTenderList) ZusatzartikelBerechnung(x.articleId, q);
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
  ListEntry e;
  for (int32_t i = 0, n = mainCount("MaterialWand", wall); i < n; ++i) {
    e.read(mainText("MaterialWand", wall, i));
    // The quantity as the calculation and the material list count it: the
    // profile in metres, the planking boards, filler and joint tape with
    // their decimals, everything else in whole pieces.
    double quantity = wholeQuantity(e.quantity);
    if (e.articleId == kProfileLength) quantity = decimalQuantity(e.quantity) / 1000.0;
    if (e.articleId == 36 || e.articleId == 37 || e.articleId == 138) quantity = decimalQuantity(e.quantity);
    double material = 0, labour = 0;
    articleAmounts(e.articleId, quantity, noLabour, material, labour);
    int32_t walls = integerOf(mainText("Wandanzahl"));
    s.WallMaterialSum += walls * material;
    s.WallLabourSum += walls * labour;
    s.WallSum += material + labour;
  }
}

}  // namespace kav::walllists
