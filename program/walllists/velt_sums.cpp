/*
 * Writes the sum blocks that end the VELT tender, calculation and material lists into a
 * TenderTable. Each block is a set of label and amount rows inserted below the current row by
 * writeBlock. The percentages are ListState texts read by their leading number. The row counter
 * moves past the block, so later writes follow it.
 */
#include "program/walllists/velt_sums.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/walllists/list_state.h"
#include "program/walllists/list_text.h"
#include "program/walllists/tender_table.h"

namespace kav::walllists {

namespace {

using Line = std::pair<std::string, std::string>;  // label, amount

// Inserts the lines below row `j` into the label and amount columns; an empty
// line stays empty. `j` ends on the row after the block.
void writeBlock(TenderTable& t, int16_t& j, int label, int amount, const std::vector<Line>& lines) {
  // The rows are inserted at the caret on row `j`, and the lines fill rows j+1 to j+n. For
  // example, with j = 10 and three lines, the lines land on rows 11 to 13 and `j` ends at 14.
  t.caretTo(j, label);
  t.insertRows(static_cast<int>(lines.size()));
  for (const Line& line : lines) {
    ++j;
    // An empty line still takes up its row.
    if (line.first.empty()) continue;
    t.setCell(j, label, line.first);
    t.emphasise(line.first);
    t.setCell(j, amount, line.second);
    t.emphasise(line.second);
  }
  ++j;
  // The selection is collapsed to the start of the document.
  t.doc.setSelectionStart(0);
  t.doc.setSelectionLength(0);
}

void grossBlock(TenderTable& t, int16_t& j, double total, int amountColumn) {
  // A zero total writes nothing and leaves `j` where it was.
  if (total == 0) return;
  const ListState& s = listState();
  // A VatPercent of "19" gives 0.19, so a total of 100 shows VAT of 19 and a gross of 119.
  const double vat = leadingNumber(s.VatPercent) / 100;
  // The discount appears in the label only when its leading number is above 0. The amounts never
  // subtract it.
  const std::string gross = leadingNumber(s.DiscountPercent) > 0
                                ? "Gesamtpreis inkl. MwSt. und " + s.DiscountPercent + " % Rabatt"
                                : "Gesamtpreis inkl. MwSt. ";
  writeBlock(t, j, 5, amountColumn,
             {{"Gesamtpreis (netto)", money(total)},
              {"MwSt. " + s.VatPercent + " %", money(vat * total)},
              {gross, money((vat + 1) * total)}});
}

}  // namespace

// The labels go in column 5. The amounts go in column 8 for the tender and column 9 for the
// calculation.
void PrintSummeAusschreibungVELT(TenderTable& t, int16_t& j) { grossBlock(t, j, listState().NetTotal, 8); }

void PrintSummeKalkulationVELT(TenderTable& t, int16_t& j) { grossBlock(t, j, listState().ProjectCalcTotal, 9); }

void PrintSummeMaterialVELT(TenderTable& t, int16_t& j) {
  ListState& s = listState();
  if (s.WallSum != 0) {
    // The discount is read again from field 8 of the price dialog, and it replaces the one in the
    // state.
    s.DiscountPercent = dialogText(program::kPriceDialog, 8, "Caption");
    const double discount = leadingNumber(s.DiscountPercent);
    // A discount of 100 % leaves nothing to add back: the line shows the net total.
    const double undiscounted = discount == 100 ? s.NetTotal : 100 / (100 - discount) * s.NetTotal;
    const double vat = leadingNumber(s.VatPercent) / 100;
    writeBlock(t, j, 2, 7,
               {{"Materialkosten ohne Rabatt", money(undiscounted)},
                {},
                {"Gesamtpreis ohne MwSt.", money(s.NetTotal)},
                {"MwSt. " + s.VatPercent + " %", money(vat * s.NetTotal)},
                {"Gesamtpreis inkl.  " + s.VatPercent + " % MwSt.", money((vat + 1) * s.NetTotal)}});
  }
  // WallSum is cleared on every call, whether or not a block was written.
  s.WallSum = 0;
}

}  // namespace kav::walllists
