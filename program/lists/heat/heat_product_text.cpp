/*
 * Writes the selected heat exchanger's text blocks into product table 22 and, for the offer, its
 * price lines. The query and prices come from heatSelection(), so GetProduktID must run first.
 * placeTextBlocks lays out the rows by heatRules; the data sheet then closes with its sum row at
 * row 9, and the offer writes sum, VAT and total from the row after the last placed one.
 */
#include "program/lists/heat/heat_product_text.h"

#include <string>
#include <vector>

#include "platform/base/textcase.h"
#include "platform/textdoc/editor.h"
#include "program/lists/heat/heat_selection.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/text_block_placement.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"

namespace kav::documents {

namespace {

using walllists::dialogCaption;
using walllists::dialogText;
using walllists::listState;
using walllists::money;

constexpr int kSumRow = 9;  // the data sheet's row below the text
constexpr int kBottomBorder = 8, kSumLine = 6;
constexpr WidthSet kSumWidths{822, 2438, 911, 1381, 932, 1878, 1842};

PlacementRules heatRules(HeatDocument document) {
  PlacementRules rules;
  rules.rowStep = 1;
  rules.orderLabel = "Bestell-Nr.: ";
  rules.rowsBelowCount = document == HeatDocument::DataSheet ? 3 : 0;
  rules.startRows = 8;
  rules.joinAbove = {3, 4, 5, 6};
  rules.onlyTypeTwoOpensRows = true;
  rules.boldMiddleRows = true;
  rules.lastRowWidths = {0, 7756, 10, 10, 10, 10, 1758};
  rules.plainWidths = {0, 7500, 10, 10, 10, 10, 1842};
  rules.newWidths = {0, 2200, 2500, 750, 750, 750, 750};
  rules.typeThreeWidths = WidthSet{0, 2438, 5072, 10, 10, 10, 1842};
  return rules;
}

// The offer's quantity as the user entered it: whole heat exchangers from 0
// up. Another ("2,5", "", "-1") would print and price another quantity
// than was entered: the offer is refused naming it, as every edition
// refuses a count of pieces that is not whole.
walllists::Lookup<int64_t> offerQuantity() {
  walllists::noteFieldRead({1, 417, "Caption", 0}, 1, walllists::ReadUse::Quantity);
  return walllists::piecesOf(dialogCaption(1, 417), {"St\xc3\xbc" "ckzahl des Angebots (Dialog 1, Element 417)", "", ""});
}

// Gives all seven cells the sum widths and sets `attribute` to 1 on each; the data sheet passes
// kBottomBorder, the offer kSumLine.
void sumRow(walllists::TenderTable& t, int row, int attribute) {
  setWidths(t, row, kSumWidths);
  for (int c = 1; c <= 7; ++c) t.setAttribute(row, c, attribute, 1);
}

void priceLines(walllists::TenderTable& t, int r, int productRow, int64_t quantity) {
  // With option 74 off, the offer ends after its text blocks, with no sum or VAT line.
  if (!offerPricesShown()) return;
  const HeatSelection& selection = heatSelection();
  // Any cell that is not empty goes to refusePrice, named by the article number or, without one,
  // by the product ID.
  if (selection.ProductPriceCell != walllists::PriceCell::Empty) {
    walllists::refusePrice(selection.SelectedArticleNumber.empty() ? std::to_string(selection.SelectedProductID)
                                                                   : selection.SelectedArticleNumber,
                           selection.ProductPriceCell);
  }
  double unit = selection.ProductPrice;
  const double discount = walllists::billedDiscountPercent();
  // Example: a price of 200 with a 10 % discount gives 200 × 90 / 100 = 180 a piece; 3 pieces sum
  // to 540, 19 % VAT adds 102.60, and the total is 642.60.
  if (discount != 0) unit *= (100 - discount) / 100;
  const double q = static_cast<double>(quantity);
  const double vat = walllists::billedVatPercent();

  writeCell(t, r, 2, "Summe =", true);
  sumRow(t, r, kSumLine);
  // A unit of 0 prints "Preis auf Anfrage" and leaves the VAT and total amounts blank, while their
  // labels still print.
  if (unit != 0) {
    writeCell(t, productRow, 7, money(unit));
    writeCell(t, r, 7, money(q * unit), true);
  } else {
    writeCell(t, r, 7, "Preis auf Anfrage");
  }
  ++r;
  writeCell(t, r, 2, "MwSt. " + listState().VatPercent + " %" + " =");
  if (unit != 0) writeCell(t, r, 7, money(vat / 100 * unit * q));
  ++r;
  writeCell(t, r, 2, "Summe inkl. MwSt. =");
  if (unit != 0) writeCell(t, r, 7, money((vat / 100 + 1) * unit * q));
  // Collapses the selection to the document start after the last write.
  t.doc.setSelectionStart(0);
  t.doc.setSelectionLength(0);
}

}  // namespace

// Only the leading number of option 74's value counts; any number but 0 shows the price lines.
bool offerPricesShown() { return walllists::leadingNumber(dialogText(walllists::kPrintOptions, 74, "Value")) != 0; }

void PrintProduktID(textdoc::Editor& doc, int16_t startRow, HeatDocument document) {
  // Without the price database, nothing is written to the product table.
  if (!priceDatabaseAvailable()) return;
  const bool water = equalsIgnoringCase(dialogCaption(4, 390), "Wasser");
  const int32_t art = heatSelection().SelectedProductArt;
  // The medium "Wasser", compared ignoring case, selects Index 1; any other medium selects Index
  // 0.
  const std::string sql = "SELECT * FROM DruckATexte WHERE Art = " + std::to_string(art) +
                          " AND Index = " + (water ? "1" : "0") + " ORDER BY ID";
  walllists::BuildHost host;
  walllists::TenderTable t(doc, host, kHeatProductTable);
  ProductOpening opening;
  // The data sheet prints a quantity of 1.
  int64_t quantity = 1;
  if (document == HeatDocument::Offer) {
    const walllists::Lookup<int64_t> entered = offerQuantity();
    // The offer is refused: nothing is written.
    if (!entered) return;
    quantity = *entered;
  }
  opening.quantity = std::to_string(quantity);
  opening.orderNumber = heatSelection().SelectedArticleNumber;
  // The product kind's texts for the medium.
  walllists::TextBlockColumns columns;
  // DruckATexte has no bottom-border column; a missing block or value is reported with Art as its
  // key, plus the Index noted here.
  columns.bottomBorder = false;
  columns.block = walllists::dialogRow("DruckATexte", "Art", "Art", art);
  columns.block.keyNote = std::string("Index ") + (water ? "1" : "0");
  columns.block.moreKeyColumns = {"Index"};
  const Placed placed = placeTextBlocks(t, sql, columns, startRow, heatRules(document), opening);
  // With no block placed, neither the sum row nor the price lines are written.
  if (placed.blocks == 0) return;
  if (document == HeatDocument::DataSheet) {
    sumRow(t, kSumRow, kBottomBorder);
    return;
  }
  // A block without an opening row keeps the unit price in the table's first row.
  priceLines(t, placed.row, placed.productRow > 0 ? placed.productRow : 1, quantity);
}

}  // namespace kav::documents
