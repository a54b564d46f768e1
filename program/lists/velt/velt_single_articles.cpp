#include "program/lists/velt/velt_single_articles.h"

#include <string>

#include "platform/base/numbers.h"

#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_calculation.h"
#include "program/lists/velt/velt_fields.h"
#include "program/lists/velt/velt_furniture.h"
#include "program/lists/velt/velt_texts.h"

namespace kav::walllists {

namespace {
constexpr char kFormFeed = '\f';
}  // namespace

void ObjektangabenEinzelartikelVELT(TenderTable& t, int32_t& j, int32_t lastWall) {
  ListState& s = listState();
  const int32_t count = mainEntryCount("MaterialArtikel");
  const SingleArticlesTime time;
  if (count > 0) {
    if (lastWall > 0) {
      t.caretTo(j, 1);
      t.setCell(j, 1, std::string(1, kFormFeed));
    }
    if (j == 0) j = 1;
    t.caretTo(j, 1);
    if (t.insertRows(3)) ++j;
    t.setCell(j, 5, " ");
    ++j;
  }
  for (int32_t m = 0; m < count; ++m) {
    const Lookup<ArticleValue> value = projectArticleValue("MaterialArtikel", m);
    // The list is refused: the article is not written.
    if (!value) return;
    if (value->quantity == 0 && value->whole == 0) continue;
    const int16_t kind = s.ListKind;
    const bool tender = kind == kLongTenderList || kind == kShortTenderList;
    if (kind == kLongTenderList) j = PrintATextLangVELT(t, VeltList::Project, *value, j);
    if (kind == kShortTenderList) j = PrintATextKurzVELT(t, VeltList::Project, *value, j);
    if (kind == kCalculationList) j = PrintKTextKurzVELT(t, *value, j);
    bool prices = false;
    const bool priced = AusgabeMitPreisen(prices);
    const Lookup<int32_t> packing = VerpackungseinheitProArtikel(value->id, veltArticles());
    const Lookup<VeltBilled> counted =
        priced && tender && packing ? billedPieces(VeltList::Project, *value, *packing) : Lookup<VeltBilled>::found({});
    if (priced && tender && packing && counted) {
      const double billed = counted->billed;
      // The article's amount, material and labour as the calculation bills
      // them, and its share of one of the pieces or packs its row printed
      // and billed (whole pieces, as in the other editions); less than one
      // piece has no share to show.
      if (billed != 0) t.setCell(j, 7, money(s.WallSum / billed));
      t.setCell(j, 8, money(s.WallSum));
    }
    // Without prices the lists show no sums: the project total would hold
    // the single articles' labour alone.
    if (priced) s.NetTotal += s.WallSum;
    s.WallSum = 0;
  }
  if (count > 0) ++j;
  s.WallSum = 0;
}

}  // namespace kav::walllists
