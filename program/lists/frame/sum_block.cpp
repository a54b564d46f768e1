#include "program/lists/frame/sum_block.h"

#include "platform/textdoc/editor.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

void writeSumBlock(TenderTable& t, int16_t& j, int label, int amount, const std::vector<SumLine>& lines) {
  if (lines.empty()) return;
  t.caretTo(j, label);
  t.insertRows(static_cast<int>(lines.size()));
  for (const SumLine& line : lines) {
    ++j;
    if (line.first.empty()) continue;
    t.setCell(j, label, line.first);
    t.emphasise(line.first);
    t.setCell(j, amount, line.second);
    t.emphasise(line.second);
  }
  ++j;
  t.doc.setSelectionStart(0);
  t.doc.setSelectionLength(0);
}

std::vector<SumLine> grossSumLines(double total) {
  const ListState& s = listState();
  const double vat = percentOf(s.VatPercent) / 100;
  const std::string gross = percentOf(s.DiscountPercent) > 0
                                ? "Gesamtpreis inkl. MwSt. und " + s.DiscountPercent + " % Rabatt"
                                : "Gesamtpreis inkl. MwSt. ";
  // The gross amount adds the net amount and the VAT as printed.
  const double net = cents(total), tax = cents(vat * net);
  return {{"Gesamtpreis (netto)", money(net)}, {"MwSt. " + s.VatPercent + " %", money(tax)}, {gross, money(net + tax)}};
}

}  // namespace kav::walllists
