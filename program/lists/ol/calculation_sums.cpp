/*
 * Writes the calculation's sum blocks: one per wall below its blocks, and one for the project
 * after the single articles. Both read the shared ListState sums that the wall blocks and single
 * articles filled. The wall block also adds the wall total times the wall count to
 * ProjectCalcTotal, which the project block then taxes. Each amount cell is emphasised as it is
 * written.
 */
#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/ol/calculation.h"
#include "program/lists/ol/calculation_entry.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

namespace {

std::string text(const std::string& key) { return mainText(key); }

void wideCaption(TenderTable& t, int row) {
  for (int c = 5; c <= 7; ++c) t.setWidth(row, c, 100);
  t.setWidth(row, 4, 4530);
}

void sumRowWidths(TenderTable& t, int row) {
  t.setWidth(row, 5, 100);
  t.setWidth(row, 4, 3286);
}

// Hours use the grouped two-decimal money pattern.
std::string hours(double value) { return RegionalSettings::current().format(value, "#,###,##0.00"); }

void write(TenderTable& t, int row, int column, const std::string& value) {
  t.setCell(row, column, value);
  t.emphasise(value);
}

}  // namespace

void PrintSummeKalkulationWand(TenderTable& t, int32_t& j, int32_t& walls) {
  ListState& s = listState();
  // A wall with no total writes nothing and adds nothing to the project total.
  if (s.WallSum == 0) return;
  // With option 1182 set, these rows are skipped, but the blank row and the project total below
  // still follow, using the wall count the caller passed.
  if (!DruckOption1182()) {
    t.caretTo(j, 5);
    t.insertRows(4);
    ++j;
    s.SumBlockTotal = s.WallSum;
    // A count that is no number counts no wall.
    walls = integerOf(mainText("Wandanzahl"));
    sumRowWidths(t, j);
    t.caretTo(j, 1);
    write(t, j, 4, text("Zusatztext_Preise10"));
    s.WallLabourSubtotal = s.PlankingLabourSum + s.FrameLabourSum;
    // The wall's hours (the blocks' hours columns), as the column says.
    write(t, j, 7, hours(s.WallLabourSubtotal));
    write(t, j, 9, moneyText(s.SumBlockTotal));
    t.caretTo(j, 4);
    t.doc.setSelectionLength(0);
    // A count above 1 adds a row for all walls: a wall total of 1000 with 3 walls shows 3000, and
    // the hours subtotal is multiplied in place.
    if (walls > 1) {
      t.caretTo(j, 5);
      t.insertRows(1);
      ++j;
      sumRowWidths(t, j);
      t.caretTo(j, 1);
      write(t, j, 4, text("Zusatztext_Preise16") + " " + std::to_string(walls) + " " + text("Zusatztext_Preise17"));
      s.WallLabourSubtotal *= walls;
      write(t, j, 7, hours(s.WallLabourSubtotal));
      write(t, j, 9, moneyText(walls * s.SumBlockTotal));
      t.caretTo(j, 4);
      t.doc.setSelectionLength(0);
    }
    // The VAT of all walls is the rate times their net amount.
    const Taxed all = taxed(walls * s.SumBlockTotal, billedVatPercent());
    ++j;
    wideCaption(t, j);
    t.caretTo(j, 1);
    write(t, j, 4, text("Zusatztext_Preise4"));
    write(t, j, 9, moneyText(all.vat));
    ++j;
    wideCaption(t, j);
    t.caretTo(j, 1);
    write(t, j, 4, text("Zusatztext_Preise11"));
    write(t, j, 9, moneyText(all.gross));
    t.doc.setSelectionLength(0);
    ++j;
    wideCaption(t, j);
    t.caretTo(j, 4);
    std::string note = "(" + text("Zusatztext_Preise18") + " " + s.VatPercent;
    // The note names the discount only when the billed percent is above 0.
    if (billedDiscountPercent() > 0) {
      note += " % " + text("Zusatztext_Preise4") + " + " + s.DiscountPercent + " % " + text("Zusatztext_Preise14") + ")";
    } else {
      note += " % " + text("Zusatztext_Preise4") + ")";
    }
    t.setCell(j, 4, note);
    t.doc.setSelectionStart(0);
    t.doc.setSelectionLength(0);
  }
  t.caretTo(j, 4);
  t.insertRows(1);
  ++j;
  // A count of 0, as from a text that is no number, adds nothing here.
  s.ProjectCalcTotal += walls * s.WallSum;
  s.WallSum = 0;
}

void PrintSummeKalkulation(TenderTable& t, int32_t& j) {
  ListState& s = listState();
  const bool prices = AusgabeOhnePreise();
  const bool noLabour = DruckOption1180();
  // Nothing is written when the walls and single articles leave no total.
  if (s.ProjectCalcTotal == 0) return;
  t.caretTo(j, 5);
  t.insertRows(1);
  ++j;
  wideCaption(t, j);
  t.caretTo(j, 1);
  t.insertRows(5);
  s.SumBlockTotal = s.ProjectCalcTotal;
  t.caretTo(j, 1);
  const bool discounted = billedDiscountPercent() > 0;
  write(t, j, 4,
        discounted ? text("Zusatztext_Preise13") + " " + s.DiscountPercent + " %  " + text("Zusatztext_Preise14")
                   : text("Zusatztext_Preise12"));
  write(t, j, 9, moneyText(s.WallMaterialSum));
  ++j;
  write(t, j, 4, text("Zusatztext_Preise15"));
  // With prices printed but no labour charged (option 1180 or a rate of 0), the labour row shows
  // 0,00 and the labour sum is taken out of the total that is taxed.
  if (prices) {
    if (noLabour || billedHourlyRate() == 0) {
      write(t, j, 9, "0,00 " + mainText("Waehrung"));
      s.SumBlockTotal -= s.WallLabourSum;
    } else {
      write(t, j, 9, moneyText(s.WallLabourSum));
    }
  }
  // One row is left empty between the labour row and the net row.
  j += 2;
  const Taxed project = taxed(s.SumBlockTotal, billedVatPercent());
  write(t, j, 4, text("Zusatztext_Preise6") + " " + text("Zusatztext_Preise4"));
  write(t, j, 9, moneyText(project.net));
  ++j;
  wideCaption(t, j);
  t.caretTo(j, 1);
  write(t, j, 4, text("Zusatztext_Preise4") + " " + s.VatPercent + " %");
  write(t, j, 9, moneyText(project.vat));
  ++j;
  wideCaption(t, j);
  t.caretTo(j, 1);
  std::string gross = text("Zusatztext_Preise7") + " " + s.VatPercent + " % " + text("Zusatztext_Preise4");
  // The discount without a percent sign here ("+ 10 Rabatt").
  if (discounted) gross += " + " + s.DiscountPercent + " " + text("Zusatztext_Preise14");
  write(t, j, 4, gross);
  // The gross cell is first written plainly, then emphasised after the caret moves to column 8.
  t.setCell(j, 9, moneyText(project.gross));
  t.caretTo(j, 8);
  t.emphasise(moneyText(project.gross));
  t.doc.setSelectionEmphasis(true);
  ++j;
  t.doc.setSelectionStart(0);
  t.doc.setSelectionLength(0);
}

}  // namespace kav::walllists
