/*
 * Writes label and amount lines into a tender table below a given row, and builds the net, VAT and
 * gross lines of a total from the list's price settings.
 */
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/sum_block.h"

#include "platform/textdoc/editor.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

void writeSumBlock(TenderTable& t, int32_t& j, int label, int amount, const std::vector<SumLine>& lines) {
  if (lines.empty()) return;
  // The caret is placed on row `j` so the inserted rows land below it, one per line.
  t.caretTo(j, label);
  t.insertRows(static_cast<int>(lines.size()));
  for (const SumLine& line : lines) {
    // The row advances before the empty check, so an empty line still takes its row; e.g. j=5 and
    // three lines fill rows 6, 7 and 8, and j ends on 9.
    ++j;
    if (line.first.empty()) continue;
    t.setCell(j, label, line.first);
    t.emphasise(line.first);
    t.setCell(j, amount, line.second);
    t.emphasise(line.second);
  }
  ++j;
  // The selection is left empty at the document start once the block is written.
  t.doc.setSelectionStart(0);
  t.doc.setSelectionLength(0);
}

std::vector<SumLine> grossSumLines(double total) {
  const ListState& s = listState();
  // The discount is named only when the billed discount is above 0; the percent texts are the
  // settings' strings, while the amounts use the billed VAT percent.
  const std::string gross = billedDiscountPercent() > 0
                                ? "Gesamtpreis inkl. MwSt. und " + s.DiscountPercent + " % Rabatt"
                                : "Gesamtpreis inkl. MwSt. ";
  const Taxed t = taxed(total, billedVatPercent());
  return {{"Gesamtpreis (netto)", money(t.net)}, {"MwSt. " + s.VatPercent + " %", money(t.vat)}, {gross, money(t.gross)}};
}

}  // namespace kav::walllists
