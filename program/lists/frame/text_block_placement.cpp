/*
 * Places a product's print-text rows into the list table. readTextBlock fills the shared
 * print-text record row by row, and the row callback chooses an opening, middle or last placement
 * by the row's place in the block. Each placement moves a row counter, which is returned for the
 * next product. The column uses declared for each place match what that placement reads, so
 * printed values are checked before anything is written.
 */
#include "program/lists/frame/text_block_placement.h"

#include <algorithm>
#include <limits>

#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"

namespace kav::documents {

namespace {

using program::app;
using program::TableHandle;
using walllists::PrintTextRow;

constexpr int kSearchForward = 16;

std::string lineBreaks(std::string text) { return walllists::AddCRLF(text); }

bool contains(const std::vector<int32_t>& types, int32_t typ) {
  return std::find(types.begin(), types.end(), typ) != types.end();
}

// The first block: room in the table, quantity and order number, then its
// text.
int openProduct(walllists::TenderTable& t, const PrintTextRow& row, int r, int count,
                const PlacementRules& rules, const ProductOpening& opening, int& productRow) {
  // Rows are inserted below the caret's row, so the caret goes there first. At row 1, Zeilenanzahl
  // 12 with rowsBelowCount 4 inserts 8 rows.
  t.caretTo(r, 3);
  if (r == 1) {
    const int wanted = row.Zeilenanzahl - rules.rowsBelowCount;
    if (row.Zeilenanzahl > 0) {
      if (wanted > 0) t.insertRows(wanted);
    } else {
      t.insertRows(rules.startRows);
    }
  } else if (row.Zeilenanzahl > 0) {
    t.insertRows(row.Zeilenanzahl);
    r += rules.rowStep;
  } else if (rules.laterRows) {
    t.insertRows(rules.laterRows->first);
    if (rules.laterRows->second) r += rules.rowStep;
  }
  productRow = r;
  writeCell(t, r, 1, opening.quantity + " Stck.");
  writeCell(t, r, 2, rules.orderLabel + opening.orderNumber);
  r += 1;
  writeCell(t, r, 2, lineBreaks(row.Text), row.Fett);
  // With the quantity on row 5 and the text on row 6: one block returns 6 + rowStep, two blocks
  // return 9, and more return 7.
  if (count == 1) return r + rules.rowStep;
  return r + (count == 2 ? 3 : 1);
}

int placeMiddle(walllists::TenderTable& t, const PrintTextRow& row, int r, const PlacementRules& rules) {
  if (!row.IsTab) setWidths(t, r, rules.plainWidths);
  // Both width sets can apply; newWidths, set second, wins.
  if (row.bNeueBreite) setWidths(t, r, rules.newWidths);
  const bool bold = rules.boldMiddleRows && row.Fett;
  // A joining Typ writes into the row above, in the column its Typ names, and leaves the counter
  // where it was.
  if (contains(rules.joinAbove, row.Typ)) {
    const int above = r - rules.rowStep;
    if (row.Typ == 3 && row.bNeueBreite && rules.typeThreeWidths) setWidths(t, above, *rules.typeThreeWidths);
    writeCell(t, above, row.Typ, lineBreaks(row.Text), bold);
    return r;
  }
  // With this rule, a middle row of any other Typ is read but written nowhere, and the counter
  // stays.
  if (rules.onlyTypeTwoOpensRows && row.Typ != 2) return r;
  writeCell(t, r, row.Typ, lineBreaks(row.Text), bold);
  return r + rules.rowStep;
}

int placeLast(walllists::TenderTable& t, const PrintTextRow& row, int r, const PlacementRules& rules) {
  // A last row that is no table row joins the row above; a table row gets a row of its own and
  // moves the counter on.
  if (!row.IsTab) {
    writeCell(t, r - rules.rowStep, row.Typ, lineBreaks(row.Text));
    return r;
  }
  if (row.bNeueBreite) setWidths(t, r, rules.lastRowWidths);
  writeCell(t, r, row.Typ, lineBreaks(row.Text));
  return r + rules.rowStep;
}

}  // namespace

bool priceDatabaseAvailable() {
  TableHandle h(app().DBServer);
  return h.valid() && walllists::openPriceList(h);
}

void writeCell(walllists::TenderTable& t, int row, int column, const std::string& text, bool bold) {
  // Bold is only sought for a text that was written. The search starts at the cell's start, so an
  // equal text earlier in the document stays as it was.
  if (!t.setCell(row, column, text) || !bold || text.empty()) return;
  // The text just written starts the cell: find it from there.
  if (!t.doc.find(text, t.cellStart(row, column), kSearchForward)) return;
  t.doc.setSelectionFormatting(true);
  t.doc.setSelectionBold(1);
}

void setWidths(walllists::TenderTable& t, int row, const WidthSet& widths) {
  for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
    // A width of 0 or less leaves the column alone; index 0 is column 1.
    if (widths[c] > 0) t.setWidth(row, c + 1, widths[c]);
  }
}

Placed placeTextBlocks(walllists::TenderTable& t, const std::string& query,
                       const walllists::TextBlockColumns& columns, int16_t startRow, const PlacementRules& rules,
                       const ProductOpening& opening) {
  int r = startRow == 0 ? 1 : startRow;
  int productRow = 0;
  walllists::TextBlockReader reader;
  // Each row starts with the selection's length at 0, collapsing the selection that an emphasised
  // text leaves.
  reader.prepare = [&](int) { t.doc.setSelectionLength(0); };
  reader.row = [&](int k, int n) {
    const PrintTextRow& row = walllists::printTextRow();
    // The tests run in this order so that a single block goes to placeLast unless singleBlockOpens
    // holds, matching `opens` below.
    if (k == 0 && n == 1 && rules.singleBlockOpens) {
      r = openProduct(t, row, r, n, rules, opening, productRow);
    } else if (k + 1 == n) {
      r = placeLast(t, row, r, rules);
    } else if (k == 0) {
      r = openProduct(t, row, r, n, rules, opening, productRow);
    } else {
      r = placeMiddle(t, row, r, rules);
    }
  };
  // What the placing reads of a row by its place: a printed value refuses
  // the product where it is missing, a hint takes its default.
  walllists::TextBlockColumns read = columns;
  read.uses = [&rules, fromIsTab = columns.newWidthFromIsTab, tableColumns = t.columns()](walllists::BlockPlace place) {
    using walllists::BlockPlace;
    using walllists::ReadUse;
    const walllists::ColumnUse text{"Text", ReadUse::Printed}, typ = walllists::textColumn(tableColumns),
        fett{"Fett", ReadUse::Hint}, isTab{"IsTab", ReadUse::Hint}, newWidth{"bNeueBreite", ReadUse::Hint};
    const bool opens = place == BlockPlace::First || (place == BlockPlace::Only && rules.singleBlockOpens);
    // The first row: room for the product (its row count; none, 0 or less:
    // the rules' own), its text below the order number, bold or not.
    if (opens)
      return std::vector<walllists::ColumnUse>{
          {"Zeilenanzahl", ReadUse::Hint, 0, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()},
          text, fett};
    // A later row: its text in the column of its Typ, one of the table's,
    // placed and widened by its flags (none: no).
    std::vector<walllists::ColumnUse> uses{typ, text, isTab};
    // When bNeueBreite comes from IsTab, the reader never reads its column.
    if (!fromIsTab) uses.push_back(newWidth);
    if (place == BlockPlace::Middle && rules.boldMiddleRows) uses.push_back(fett);
    return uses;
  };
  const int blocks = walllists::readTextBlock(query, reader, read);
  return {blocks, static_cast<int16_t>(r), static_cast<int16_t>(productRow)};
}

}  // namespace kav::documents
