#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/ol/calculation.h"
#include "program/lists/ol/calculation_entry.h"
#include "program/lists/ol/measured_articles.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

namespace {

bool plankingArticle(int32_t id) {
  return id == kFibreBoard || id == kFiller || id == kPlasterboard || id == kJointTape;
}

std::string unitText(int n) { return mainText("Zusatztext_Mengeneinheit" + std::to_string(n)); }

// The article's name and number from the price list; a list that cannot
// find them is refused (the texts stay empty).
void named(CalculationArticle& a) {
  const Lookup<std::string> name = BezeichnungProArtikel(a.id), number = ArtikelnummerProArtikel(a.id);
  if (name) a.name = *name;
  if (number) a.number = *number;
}

// Quantity, unit and texts of a frame component or single article, of
// `quantity` as the lists bill it (olQuantity).
CalculationArticle component(int32_t id, double quantity, bool metres) {
  CalculationArticle a;
  a.id = id;
  a.unit = unitText(1);
  a.quantity = quantity;
  if (id == kProfileLength) {
    a.unit = unitText(2);
    // The millimetres in metres, priced with all their decimals.
    if (metres) a.quantity = quantity / 1000;
    a.shownQuantity = twoDecimals(a.quantity);
  } else if (id == kCountedTwice) {
    a.quantity = 2.0 * quantity;
    a.shownQuantity = RegionalSettings::current().toText(a.quantity);
  } else if (measuredArticle(id)) {
    // A single article measured as the planking block measures it: the
    // filler by the kilogram, the joint tape by the metre.
    a.shownQuantity = twoDecimals(a.quantity);
    if (id == kFiller) a.unit = unitText(4);
    if (id == kJointTape) a.unit = unitText(6);
  } else {
    a.shownQuantity = std::to_string(static_cast<int64_t>(quantity));
  }
  named(a);
  return a;
}

CalculationArticle plank(int32_t id, double quantity) {
  CalculationArticle a;
  a.id = id;
  a.dashForNoPrice = true;
  const Lookup<int32_t> packing = VerpackungseinheitProArtikel(id);
  a.packing = packing && *packing != 0 ? *packing : 1;
  a.quantity = quantity;
  a.shownQuantity = measuredArticle(id) ? twoDecimals(a.quantity) : std::to_string(static_cast<int64_t>(quantity));
  a.unit = unitText(id == kFiller ? 4 : 1);
  if (id != kJointTape) named(a);
  if (id == kJointTape) {
    a.unit = unitText(6) + " " + mainText("Zusatztext_Kalkulation3");
    a.name = mainText("Zusatztext_Kalkulation4");
    a.number = mainText("Zusatztext_Kalkulation5");
  }
  return a;
}

// The frame-component and planking blocks: their articles, then the sum row
// with the block's labour and total. Returns whether the wall's list holds
// an article of the other block.
bool wallBlock(TenderTable& t, int32_t& row, int32_t wall, bool planking) {
  ListState& s = listState();
  s.SectionSum = s.WallSum = 0;
  const CalculationFlags flags = CalculationFlags::read();
  bool others = false;
  const int32_t count = mainEntryCount("MaterialWand", wall);
  for (int32_t i = 0; i < count; ++i) {
    const Lookup<ArticleValue> value = mainArticleValue("MaterialWand", wall, i);
    // The list is refused: the article is not written.
    if (!value) break;
    const int32_t id = value->id;
    const double exact = value->quantity;
    if (exact == 0) continue;
    if (plankingArticle(id) != planking) {
      others = true;
      continue;
    }
    // A count of pieces with a fraction refuses the list.
    const Lookup<double> quantity = olQuantity(*value);
    if (!quantity) break;
    const CalculationArticle a = planking ? plank(id, *quantity) : component(id, *quantity, true);
    const CalculationAmounts m = calculationEntry(t, row, a, flags);
    // The block's figure in the hours column is its hours, whether or not
    // their labour is charged: the money is in the block's total.
    const int32_t walls = integerOf(mainText("Wandanzahl"));
    s.SectionSum += m.hours;
    s.WallMaterialSum += walls * m.material;
    if (m.labourPrinted) s.WallLabourSum += walls * m.labour;
    s.WallSum += m.material + (m.labourPrinted ? m.labour : 0);
  }
  t.caretTo(row, 1);
  t.insertRows(planking ? 2 : 3);
  ++row;
  t.setWidth(row, 5, 100);
  t.setWidth(row, 4, 3286);
  t.caretTo(row, 1);
  const std::string label = mainText(planking ? "Zusatztext_Preise9" : "Zusatztext_Preise8");
  t.setCell(row, 4, label);
  t.emphasise(label);
  if (s.SectionSum > 0) {
    t.setCell(row, 7, twoDecimals(s.SectionSum));
    t.emphasise(twoDecimals(s.SectionSum));
    (planking ? s.PlankingLabourSum : s.FrameLabourSum) = s.SectionSum;
  }
  const std::string total = flags.prices ? moneyText(s.WallSum, flags.currency) : dashPrice(flags.currency);
  t.setCell(row, 9, total);
  t.emphasise(total);
  t.doc.setSelectionLength(0);
  row += planking ? 1 : 2;
  if (flags.prices) {
    s.NetTotal += s.WallSum;
  } else {
    s.NetTotal = 0;
  }
  return others;
}

}  // namespace

bool WandangabenKalkulationTragwerk(TenderTable& t, int32_t& row, int32_t wall) {
  return wallBlock(t, row, wall, false);
}

void WandangabenKalkulationBeplankung(TenderTable& t, int32_t& row, int32_t wall) { wallBlock(t, row, wall, true); }

int32_t PrintKTextKurz(TenderTable& t, int32_t articleId, double quantity, int32_t row) {
  ListState& s = listState();
  s.SectionSum = s.WallSum = 0;
  if (row == 0) row = 1;
  const CalculationFlags flags = CalculationFlags::read();
  if (quantity != 0) {
    // A single article's profile is entered in the metres the calculation
    // shows.
    const CalculationAmounts m = calculationEntry(t, row, component(articleId, quantity, false), flags);
    s.SectionSum += m.labour;
    s.WallMaterialSum += m.material;
    s.WallLabourSum += m.labour;
    s.WallSum += m.material + m.labour;
  }
  if (flags.prices) {
    s.ProjectCalcTotal += s.WallSum;
  } else {
    s.ProjectCalcTotal = 0;
  }
  return row;
}

}  // namespace kav::walllists
