/*
 * Writes the product blocks and totals of the KELVARO tender into the template's list table.
 * PrintATextLang places one product's DruckATexte blocks and, when option 1458 is set, three price
 * lines whose line total it adds to the shared NetTotal. PrintSummeAusschreibung turns that
 * NetTotal into net, VAT and gross rows. The caller hands each returned row to the next product
 * and finally to the totals.
 */
#include "program/lists/kelvaro/tender_text.h"

#include "platform/textdoc/editor.h"
#include "program/lists/frame/text_block_placement.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/row_lookup.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"

namespace kav::documents::kelvaro {

namespace {

using walllists::listState;
using walllists::money;

constexpr int kRowStep = 2;
// Rows inserted for one product's price lines and for the project totals.
constexpr int kPriceRows = 3, kTotalRows = 3;

// The block rules of the KELVARO table: texts in every second row, a Typ 3
// text beside the text row above, widths by IsTab (which the reader also
// puts into bNeueBreite), only the first block bold.
PlacementRules tenderRules(bool prices) {
  PlacementRules rules;
  rules.rowStep = kRowStep;
  rules.orderLabel = "Bestellnummer: ";
  rules.rowsBelowCount = 0;
  rules.startRows = 6;
  rules.laterRows = prices ? std::pair{10, true} : std::pair{6, false};
  rules.joinAbove = {3};
  rules.onlyTypeTwoOpensRows = false;
  rules.boldMiddleRows = false;
  rules.lastRowWidths = {0, 8600, 10, 10, 10, 0, 0};
  rules.plainWidths = {0, 8600, 10, 10, 990, 0, 0};
  rules.newWidths = {0, 3200, 5100, 160, 0, 0, 0};  // the tab widths
  // A product of one block gets its own rows: as a last block it would
  // write into the price rows of the product before it.
  rules.singleBlockOpens = true;
  return rules;
}

// "Summe =", VAT and gross for one product; returns its line total.
double priceLines(walllists::TenderTable& t, int r, int32_t productId, int32_t quantity) {
  // `r` is a copy, so the caller's row does not move and PrintATextLang works out the last price
  // row itself.
  t.caretTo(r, 2);
  t.insertRows(kPriceRows);
  // A product without a price answer is priced at 0. A discount lowers the unit price before the
  // line total is taken: 50 with a 10 % discount gives 45.
  double unit = PreisProArtikel(productId).value_or(0);
  const double discount = walllists::billedDiscountPercent();
  if (discount != 0) unit *= (100 - discount) / 100;
  const double total = walllists::lineAmount(quantity, unit);
  const double vat = walllists::billedVatPercent();
  const walllists::Taxed one = walllists::taxed(unit, vat), all = walllists::taxed(total, vat);
  writeCell(t, r, 2, "Summe =");
  // Only a non-zero line total prints amounts. At 0 the first row shows the price-on-request text,
  // and the VAT and gross rows keep only their labels.
  if (total != 0) {
    writeCell(t, r, 4, money(unit));
    writeCell(t, r, 5, money(total));
  } else {
    setWidths(t, r, {0, 0, 0, 400, 1950, 0, 0});
    writeCell(t, r, 5, "Preis auf Anfrage");
  }
  ++r;
  writeCell(t, r, 2, "MwSt. " + listState().VatPercent + " %" + " =");
  if (total != 0) {
    writeCell(t, r, 4, money(one.vat));
    writeCell(t, r, 5, money(all.vat));
  }
  ++r;
  writeCell(t, r, 2, "Summe inkl. MwSt. =");
  if (total != 0) {
    writeCell(t, r, 4, money(one.gross));
    writeCell(t, r, 5, money(all.gross));
  }
  t.doc.setSelectionStart(0);
  t.doc.setSelectionLength(0);
  return total;
}

}  // namespace

bool pricesShown() {
  return walllists::leadingNumber(walllists::dialogText(walllists::kPrintOptions, 1458, "Value")) != 0;
}

int32_t PrintATextLang(textdoc::Editor& doc, int32_t productId, int32_t quantity, const std::string& orderNumber,
                       int16_t j) {
  if (!priceDatabaseAvailable()) return j;
  // Row 0 counts as row 1, but the untouched `j` is what comes back when nothing is written.
  const int16_t r = j == 0 ? 1 : j;
  const bool prices = pricesShown();
  walllists::BuildHost host;
  walllists::TenderTable t(doc, host, kListTable);
  // The product's texts.
  walllists::TextBlockColumns columns;
  columns.bottomBorder = false;
  columns.newWidthFromIsTab = true;
  columns.block = walllists::dialogRow("DruckATexte", "ProduktID", "Produkt", productId);
  const std::string sql = "SELECT * FROM DruckATexte WHERE ProduktID = " + std::to_string(productId) + " ORDER BY ID";
  const Placed placed =
      placeTextBlocks(t, sql, columns, r, tenderRules(prices), {std::to_string(quantity), orderNumber});
  if (placed.blocks == 0) return j;
  // Without prices the running NetTotal goes to 0, so PrintSummeAusschreibung, which returns on a
  // net of 0, writes no totals.
  if (!prices) {
    listState().NetTotal = 0;
    return placed.row;
  }
  // The price rows start at the row placeTextBlocks hands back, and the last one is returned: from
  // row 20 they fill rows 20 to 22, and 22 comes back.
  const int last = placed.row + kPriceRows - 1;
  listState().NetTotal += priceLines(t, placed.row, productId, quantity);
  return last;
}

std::optional<double> PreisProArtikel(int32_t productId) {
  walllists::RowKey key = walllists::priceListRow("ProduktID", "Produkt", productId);
  key.query = "SELECT * FROM Preise WHERE ProduktID = " + std::to_string(productId);
  walllists::RowLookup row(key);
  // A product the price list lacks has its price on request.
  if (row.opened() && !row.exists()) return 0.0;
  const walllists::Lookup<std::string> cell = row.priceText("PreisInEuro", true);
  if (!cell) return std::nullopt;
  const walllists::PriceReading price = walllists::readPriceCell(row.serverReal("PreisInEuro"), *cell);
  // An empty cell is a price on request, as a price of 0.
  if (price.cell != walllists::PriceCell::Empty) walllists::refusePrice(std::to_string(productId), price.cell);
  return price.value;
}

void PrintSummeAusschreibung(textdoc::Editor& doc, int16_t& j) {
  const double net = listState().NetTotal;
  if (net == 0) return;
  walllists::BuildHost host;
  walllists::TenderTable t(doc, host, kListTable);
  const std::string& vatText = listState().VatPercent;
  const std::string& discountText = listState().DiscountPercent;
  const walllists::Taxed totals = walllists::taxed(net, walllists::billedVatPercent());
  t.caretTo(j, 2);
  t.insertRows(kTotalRows);
  // The totals are written two rows below `j`: with `j` at 22 they go to rows 24 to 26, and `j`
  // ends on 27.
  j += 2;
  writeCell(t, j, 2, "Gesamtpreis (netto)", true);
  writeCell(t, j, 5, money(totals.net), true);
  ++j;
  writeCell(t, j, 2, "MwSt. " + vatText + " %", true);
  writeCell(t, j, 5, money(totals.vat), true);
  ++j;
  // The discount is already in the net, taken off each unit price in priceLines; this label only
  // names it.
  const std::string gross = walllists::billedDiscountPercent() > 0
                                ? "Gesamtpreis inkl. MwSt. und " + discountText + " % Rabatt"
                                : "Gesamtpreis inkl. MwSt. ";
  writeCell(t, j, 2, gross, true);
  writeCell(t, j, 5, money(totals.gross), true);
  doc.setSelectionEmphasis(true);
  ++j;
  doc.setSelectionStart(0);
  doc.setSelectionLength(0);
}

}  // namespace kav::documents::kelvaro
