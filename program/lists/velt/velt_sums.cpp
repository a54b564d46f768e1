/*
 * Writes the VELT edition's gross sum blocks. The tender and calculation lists each print one
 * block from a running total in ListState, and only when that total is not 0. The material list
 * builds its own five-line block from NetTotal, but only when WallSum is not 0.
 */
#include "program/lists/velt/velt_sums.h"

#include "program/startup/app_state.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/sum_block.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

namespace {

// Writes nothing for a zero total, so a list with no priced amounts gets no empty sum block. The
// amount column differs per list: 8 for the tender, 9 for the calculation.
void grossBlock(TenderTable& t, int32_t& j, double total, int amountColumn) {
  if (total != 0) writeSumBlock(t, j, 5, amountColumn, grossSumLines(total));
}

}  // namespace

void PrintSummeAusschreibungVELT(TenderTable& t, int32_t& j) { grossBlock(t, j, listState().NetTotal, 8); }

void PrintSummeKalkulationVELT(TenderTable& t, int32_t& j) { grossBlock(t, j, listState().ProjectCalcTotal, 9); }

void PrintSummeMaterialVELT(TenderTable& t, int32_t& j) {
  ListState& s = listState();
  if (s.WallSum != 0) {
    // DiscountPercent is refreshed from the price dialog's item 8 before the block. Its labels and
    // the billed discount below are read in the same call.
    s.DiscountPercent = dialogText(program::kPriceDialog, 8, "Caption");
    // Grosses the discounted net back up. With a 10 % discount and NetTotal 900, this gives 100 /
    // 90 * 900 = 1000.
    const double undiscounted = 100 / (100 - billedDiscountPercent()) * s.NetTotal;
    const Taxed list = taxed(s.NetTotal, billedVatPercent());
    writeSumBlock(t, j, 2, 7,
               {{"Materialkosten ohne Rabatt", money(undiscounted)},
                {},
                {"Gesamtpreis ohne MwSt.", money(list.net)},
                {"MwSt. " + s.VatPercent + " %", money(list.vat)},
                {"Gesamtpreis inkl.  " + s.VatPercent + " % MwSt.", money(list.gross)}});
  }
  s.WallSum = 0;
}

}  // namespace kav::walllists
