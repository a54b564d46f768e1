/*
 * Writes the material list's closing sum block of four lines, list price, net, VAT and gross, from
 * the net total that PrintIt_Material copies into WallSum before calling it. Nothing is written
 * when that sum is zero.
 */
#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/material_list.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

void PrintSummeMaterial(TenderTable& t, int32_t& row) {
  ListState& s = listState();
  if (s.WallSum != 0) {
    s.DiscountPercent = dialogText(program::kPriceDialog, 1019, "Caption");
    // The list price is grossed up from the discount: with 20 percent, factor is 100 / 80 = 1.25,
    // so a net of 800 shows a list price of 1000.
    const double factor = 100 / (100 - billedDiscountPercent());
    t.caretTo(row, 2);
    t.insertRows(5);
    ++row;
    s.SumBlockTotal = s.NetTotal;
    const double net = s.SumBlockTotal;
    const std::string currency = mainText("Waehrung");
    auto line = [&](const std::string& label, double amount) {
      t.setCell(row, 2, label);
      t.emphasise(label);
      t.setCell(row, 8, money(amount));
      t.emphasise(money(amount));
      t.setCell(row, 9, currency);
      t.emphasise(currency);
    };
    const Taxed list = taxed(net, billedVatPercent());
    line(mainText("Zusatztext_Preise12"), factor * net);
    // Leaves an empty row between the list price and the net line.
    row += 2;
    line(mainText("Zusatztext_Preise6") + " " + mainText("Zusatztext_Preise4"), list.net);
    ++row;
    line(mainText("Zusatztext_Preise4") + " " + s.VatPercent + " %", list.vat);
    ++row;
    line(mainText("Zusatztext_Preise7") + " " + s.VatPercent + " % MwSt.", list.gross);
    ++row;
    t.doc.setSelectionStart(0);
    t.doc.setSelectionLength(0);
  }
  // Cleared in both cases so no later list starts from this sum.
  s.WallSum = 0;
}

}  // namespace kav::walllists
