// The article rows of the VELT calculation: the supporting-frame and planking
// blocks of a wall and the project's single articles, three rows each.

#include "platform/base/numbers.h"
#include "platform/textdoc/editor.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_calculation.h"
#include "program/lists/velt/velt_fields.h"
#include "program/lists/velt/velt_furniture.h"

namespace kav::walllists {

namespace {

constexpr int kDescriptionWidth = 5186, kNarrow = 100;

enum class List { Wall, BuiltIn, Accessories };

const char* nameOf(List list) {
  switch (list) {
    case List::Wall: return "MaterialWand";
    case List::BuiltIn: return "MaterialEinbauten";
    case List::Accessories: return "MaterialArtikel";
  }
  return "";
}

using program::realText;

// What the three rows of one article show and count.
struct CalcArticle {
  int32_t id = 0;
  std::string shownQuantity, unit;
  double billed = 0;            // the quantity the price applies to
  double labourQuantity = 0;    // the pieces the assembly time applies to
  bool perUnitThree = false;    // hours per piece with three decimals, else plain
  bool lineHoursPlain = false;  // hours of the line as plain text, else three decimals
};

struct CalcAmounts {
  double total = 0;  // material and labour
  double hours = 0;
};

// The packs' unit text: the pieces they bill.
std::string packs(double pieces) { return "VE (entspricht " + realText(pieces) + " Stück)"; }

// A measured article's unit in this list: running metres, kilograms.
const char* measure(int32_t article) { return veltMeasure(article, "lfdm"); }

// Quantity and unit, description with price and total, article number with
// hours and labour; `r` ends on the row after them. Nothing when an
// article's data are missing (the list is then refused).
CalcAmounts writeArticle(TenderTable& t, int32_t& r, const CalcArticle& a, bool prices) {
  CalcAmounts out;
  const Lookup<std::string> description = BezeichnungProArtikel(a.id, veltArticles());
  const Lookup<std::string> number = ArtikelnummerProArtikel(a.id, veltArticles());
  const Lookup<double> minutes = MontagezeitProArtikel(a.id, veltArticles());
  // The price is looked up only where prices are printed.
  const Lookup<double> price = prices ? PreisProArtikel(a.id, veltArticles()) : Lookup<double>::found(0);
  if (!description || !number || !minutes || !price) return out;
  t.caretTo(r, 1);
  t.insertRows(3);
  t.setCell(r, 4, a.shownQuantity);
  t.setCell(r, 5, a.unit);
  ++r;

  out.total = lineAmount(a.billed, *price);
  t.setWidth(r, 6, kNarrow);
  t.setWidth(r, 7, kNarrow);
  t.setWidth(r, 5, kDescriptionWidth);
  t.caretTo(r, 5);
  t.setCell(r, 5, *description);
  if (prices) {
    t.setCell(r, 8, money(*price));
    t.setCell(r, 9, money(out.total));
  }
  ++r;

  t.setCell(r, 5, "Art.-Nr.: " + *number);
  // The rate is read only where labour is priced; the labour money is
  // printed with or without prices, so a rate no bill can have refuses the
  // list either way.
  const double rate = *minutes != 0 ? billedHourlyRate() : 0;
  if (!prices && !notedRefusal().empty()) noteMissingData(notedRefusal());
  if (rate != 0) {
    // Hours and labour from the exact minutes / 60: the labour of the line
    // is not the pieces times the labour shown for one piece.
    const double each = *minutes / 60, labour = labourOfPieces(*minutes, a.labourQuantity, rate);
    out.hours = labour / rate;
    t.setCell(r, 6, a.perUnitThree ? threeDecimals(each) : realText(each));
    t.setCell(r, 7, a.lineHoursPlain ? realText(each * a.labourQuantity) : threeDecimals(each * a.labourQuantity));
    t.setCell(r, 8, money(each * rate));
    t.setCell(r, 9, money(labour));
    out.total += labour;
  }
  ++r;
  return out;
}

VeltList ruleOf(List list) {
  switch (list) {
    case List::Wall: return VeltList::Wall;
    case List::BuiltIn: return VeltList::BuiltIn;
    case List::Accessories: return VeltList::Accessories;
  }
  return VeltList::Wall;
}

// The shown quantity and unit of a frame component, a built-in element, a
// non-planking accessory or a single article of the project: the quantity
// billed, in packs or in the article's own unit, the pieces or the measure
// the packs stand for beside them.
CalcArticle frameArticle(const ArticleValue& v, int32_t ve, const VeltBilled& billed) {
  CalcArticle a;
  a.id = v.id;
  a.billed = billed.billed;
  a.labourQuantity = billed.pieces;
  const bool measured = isVeltMeasured(v.id);
  if (ve <= 1) {
    a.shownQuantity = realText(a.billed);
    a.unit = measured ? measure(v.id) : "Stück";
    return a;
  }
  a.shownQuantity = threeDecimals(a.billed);
  if (!measured) {
    a.unit = packs(billed.pieces);
  } else {
    a.unit = std::string(v.id == kVeltMetreArticle ? "Stück" : "VE") + " (entspricht " + realText(v.quantity) + " " +
             measure(v.id) + ")";
  }
  return a;
}

CalcArticle plankArticle(const ArticleValue& v, int32_t ve, List list, const VeltBilled& billed) {
  CalcArticle a;
  a.id = v.id;
  a.billed = billed.billed;
  a.labourQuantity = billed.pieces;
  if (v.id == kVeltFiller) {
    // The filler by its kilograms, whatever its packs.
    a.shownQuantity = list == List::Wall ? threeDecimals(a.billed) : realText(a.billed);
    a.unit = measure(v.id);
  } else if (v.id == kVeltBoard) {
    a.shownQuantity = threeDecimals(a.billed);
    a.unit = packs(billed.pieces);
  } else {
    a.shownQuantity = threeDecimals(a.billed);
    a.unit = "VE (entspricht " + realText(v.quantity) + " kg)";
  }
  a.perUnitThree = list == List::Accessories;
  return a;
}

// The articles of the block's lists, then its sum row with the block's
// hours and total; the total goes to NetTotal.
void block(TenderTable& t, int32_t& j, int32_t wall, bool planking) {
  ListState& s = listState();
  s.SectionSum = 0;
  s.WallSum = 0;
  bool prices = false;
  AusgabeMitPreisen(prices);
  const std::vector<List> lists =
      planking ? std::vector<List>{List::Wall, List::Accessories}
               : std::vector<List>{List::Wall, List::BuiltIn, List::Accessories};
  int32_t r = j;
  for (List list : lists) {
    const int32_t count = wallListCount(wall, nameOf(list));
    for (int32_t i = 0; i < count; ++i) {
      const Lookup<ArticleValue> v = wallArticleValue(wall, nameOf(list), i);
      // The list is refused: the article is not written.
      if (!v) break;
      const bool takes = planking ? isVeltPlanking(v->id) : list == List::BuiltIn || !isVeltPlanking(v->id);
      if (!takes || (v->quantity == 0 && v->whole == 0)) continue;
      const Lookup<int32_t> packing = VerpackungseinheitProArtikel(v->id, veltArticles());
      if (!packing) break;
      const int32_t ve = *packing < 1 ? 1 : *packing;
      const Lookup<VeltBilled> billed = billedPieces(ruleOf(list), *v, ve);
      if (!billed) break;
      CalcArticle a = planking ? plankArticle(*v, ve, list, *billed) : frameArticle(*v, ve, *billed);
      if (!planking) a.lineHoursPlain = list == List::BuiltIn;
      const CalcAmounts m = writeArticle(t, r, a, prices);
      s.SectionSum += m.hours;
      s.WallSum += m.total;
    }
  }
  t.caretTo(r, 1);
  t.insertRows(planking ? 2 : 3);
  ++r;
  t.setBoldCell(r, 5, planking ? "Summe Beplankung" : "Summe Tragwerk");
  if (s.SectionSum > 0) t.setBoldCell(r, 7, threeDecimals(s.SectionSum));
  if (prices) t.setBoldCell(r, 9, money(s.WallSum));
  t.doc.setSelectionLength(0);
  r += planking ? 1 : 2;
  s.NetTotal += s.WallSum;
  j = r;
}

}  // namespace

void WandangabenKalkulationTragwerkVELT(TenderTable& t, int32_t& j, int32_t wall) { block(t, j, wall, false); }

bool holdsPlanking(int32_t wall) {
  for (List list : {List::Wall, List::Accessories}) {
    for (int32_t i = 0, count = wallListCount(wall, nameOf(list)); i < count; ++i) {
      const Lookup<ArticleValue> v = wallArticleValue(wall, nameOf(list), i);
      // The list is refused.
      if (!v) return false;
      if (isVeltPlanking(v->id) && (v->quantity != 0 || v->whole != 0)) return true;
    }
  }
  return false;
}

void WandangabenKalkulationBeplankungVELT(TenderTable& t, int32_t& j, int32_t wall) { block(t, j, wall, true); }

int32_t PrintKTextKurzVELT(TenderTable& t, const ArticleValue& value, int32_t row) {
  ListState& s = listState();
  s.SectionSum = 0;
  s.WallSum = 0;
  if (row == 0) row = 1;
  bool prices = false;
  AusgabeMitPreisen(prices);
  if (value.quantity == 0 && value.whole == 0) return row;
  const Lookup<int32_t> packing = VerpackungseinheitProArtikel(value.id, veltArticles());
  if (!packing) return row;
  const int32_t ve = *packing < 1 ? 1 : *packing;
  const Lookup<VeltBilled> billed = billedPieces(VeltList::Project, value, ve);
  if (!billed) return row;
  CalcArticle a = frameArticle(value, ve, *billed);
  a.lineHoursPlain = true;
  s.WallSum = writeArticle(t, row, a, prices).total;
  // Without prices the calculation shows no sums: the project total would
  // hold the single articles alone.
  if (prices) s.ProjectCalcTotal += s.WallSum;
  return row;
}

}  // namespace kav::walllists
