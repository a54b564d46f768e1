#include "program/lists/velt/velt_wall_prices.h"

#include <string>

#include "automation/client.h"
#include "platform/base/numbers.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_fields.h"
#include "program/lists/velt/velt_furniture.h"

namespace kav::walllists {

void WandangabenGrundbauteileVELT(int32_t wall) {
  bool prices = false;
  if (!AusgabeMitPreisen(prices)) return;
  ListState& s = listState();
  for (int32_t m = 0, count = wallListCount(wall, "MaterialWand"); m < count; ++m) {
    const Lookup<ArticleValue> value = wallArticleValue(wall, "MaterialWand", m);
    // The list is refused: the article is not billed.
    if (!value) continue;
    if (value->quantity == 0 && value->whole == 0) continue;
    // Each article as the calculation bills it: its quantity times its unit
    // price and the labour of its pieces.
    const Lookup<int32_t> packing = VerpackungseinheitProArtikel(value->id, veltArticles());
    const Lookup<double> price = PreisProArtikel(value->id, veltArticles());
    const Lookup<double> minutes = MontagezeitProArtikel(value->id, veltArticles());
    if (!packing || !price || !minutes) continue;
    const Lookup<VeltBilled> counted = billedPieces(VeltList::Wall, *value, *packing);
    if (!counted) continue;
    const VeltBilled& billed = *counted;
    const double material = lineAmount(billed.billed, *price);
    // The rate is read only where labour is priced.
    const double rate = *minutes != 0 ? billedHourlyRate() : 0;
    const double labour = rate != 0 ? labourOfPieces(*minutes, billed.pieces, rate) : 0;
    s.WallSum += material + labour;
  }
}

void PrintSummeAusschreibungWandVELT(TenderTable& t, int32_t& j, int32_t walls) {
  ListState& s = listState();
  if (s.WallSum == 0) return;
  t.caretTo(j, 5);
  t.insertRows(3);
  ++j;
  // The net amount of all walls is the count times one wall's; each VAT
  // and gross amount is taken from the net amount beside it.
  const double vat = billedVatPercent();
  const Taxed one = taxed(s.WallSum, vat), all = taxed(walls * s.WallSum, vat);
  auto line = [&](const std::string& label, double single, double every) {
    t.setCell(j, 5, label);
    t.setCell(j, 7, money(single));
    t.setCell(j, 8, money(every));
  };
  line("Gesamtpreis (netto)", one.net, all.net);
  ++j;
  line("MwSt. " + s.VatPercent + " %", one.vat, all.vat);
  ++j;
  line(billedDiscountPercent() > 0 ? "Gesamtpreis inkl. MwSt. und " + s.DiscountPercent + " % Rabatt"
                                            : "Gesamtpreis inkl. MwSt. ",
       one.gross, all.gross);
  t.caretTo(j, 5);
  t.insertRows(1);
  ++j;
  s.NetTotal += walls * s.WallSum;
  s.WallSum = 0;
}

}  // namespace kav::walllists
