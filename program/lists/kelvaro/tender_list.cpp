/*
 * Writes the tender and provides the tender window's helpers. ListeAusschreibung runs in a fixed
 * order: header fields, product blocks, total, trimming of empty list rows, header and footer,
 * page count. listState() links the steps: Druckausgabeart sets ListKind, which PrintIt reads, and
 * Preisangaben sets the price fields. The row counter passes by reference through the product
 * blocks and the total.
 */
#include "program/lists/kelvaro/tender_list.h"

#include "platform/base/numbers.h"
#include "platform/base/textcase.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/page_counter.h"
#include "program/lists/kelvaro/header_fields.h"
#include "program/lists/kelvaro/tender_text.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/page_furniture.h"
#include "program/lists/frame/template_tables.h"

namespace kav::documents::kelvaro {

namespace {

using program::app;
using walllists::dialogCaption;
using walllists::dialogLoaded;
using walllists::dialogText;
using walllists::kPrintOptions;
using walllists::listState;
using walllists::mainText;
using walllists::printOptionSet;

std::string title() {
  if (!dialogLoaded(kPrintOptions)) return "Ausschreibung";
  return printOptionSet(1453) ? "Ausschreibungstext" : "Angebot";
}

void setPageCount(textdoc::Editor& doc) {
  // The page count is narrowed to int16_t.
  listState().PageCount = static_cast<int16_t>(textdoc::pageCount(doc));
}

}  // namespace

walllists::Lookup<MaterialEntry> materialEntry(int32_t index, const std::string& entry) {
  const walllists::EntryLookup fields(walllists::projectListName("Material"), walllists::mainEntry("Material", 0, index),
                                      entry);
  const walllists::Lookup<int32_t> product = fields.key(1);
  // A missing product key or quantity gives not-found carrying what is missing, which stops the
  // list in PrintIt.
  if (!product) return walllists::Lookup<MaterialEntry>::notFound(product.missing());
  // The quantity prices whole products: "2,5" would price another quantity
  // than was entered.
  const walllists::Lookup<int64_t> quantity = fields.pieces(3, walllists::ReadUse::Quantity);
  if (!quantity) return walllists::Lookup<MaterialEntry>::notFound(quantity.missing());
  MaterialEntry e;
  e.productId = *product;
  const std::string orderNumber = fields.textOr(2);
  // The order number is kept only when field 2 is filled.
  e.orderNumber = fields.filled(2) ? orderNumber : "";
  e.quantity = static_cast<int32_t>(*quantity);
  return walllists::Lookup<MaterialEntry>::found(e);
}

std::string seriesCode(int32_t productIndex, const std::string& productType) {
  if (productIndex != 0) return "WN";
  // Example: "  AB 120 x" is cut to "  AB 120", trimmed to "AB 120" and gives "AB"; a blank type
  // gives "". Any product index other than 0 gives "WN".
  std::string type = productType.substr(0, 8);
  const std::size_t first = type.find_first_not_of(' ');
  type = first == std::string::npos ? "" : type.substr(first, type.find_last_not_of(' ') - first + 1);
  if (equalsIgnoringCase(type, "ZENO MAX")) return "ZM";
  return type.substr(0, 2);
}

std::string tenderTemplate(const std::string& kind, const std::string& series) {
  const bool options = dialogLoaded(kPrintOptions);
  // Without the print options dialog the path is folder + "rtf\" + kind + ".rtf"; with it, 1469
  // unset adds the edition prefix and 1465 set appends the series.
  const std::string prefix = options && !printOptionSet(1469) ? "rtf\\KELVARO-" : "rtf\\";
  const std::string suffix = options && printOptionSet(1465) ? series : "";
  return app().ManufacturerFolder + prefix + kind + suffix + ".rtf";
}

bool knownKind(const std::string& kind) {
  for (const char* known : {"Ausschreibung", "Kalkulation", "Material", "Datenblatt"}) {
    if (equalsIgnoringCase(kind, known)) return true;
  }
  return false;
}

void Preisangaben() {
  // Without the price dialog the VAT, discount and price list keep their earlier values.
  if (!dialogLoaded(program::kPriceDialog)) return;
  listState().VatPercent = dialogCaption(program::kPriceDialog, 1421);
  listState().DiscountPercent = dialogCaption(program::kPriceDialog, 1422);
  // An empty choice keeps the price list the program chose.
  listState().PriceListElement = 1425;
}

void Druckausgabeart() {
  if (!equalsIgnoringCase(app().ManufacturerCode, "KELVARO")) return;
  const std::string kind = mainText("frmListenDatei");
  // The 1455 value counts by its leading number: 0 gives the long list, any other number the short
  // one. Datenblatt leaves ListKind as it was.
  const double shortTexts = walllists::leadingNumber(dialogText(kPrintOptions, 1455, "Value"));
  if (equalsIgnoringCase(kind, "Ausschreibung")) {
    listState().ListKind = shortTexts == 0 ? walllists::kLongTenderList : walllists::kShortTenderList;
  } else if (equalsIgnoringCase(kind, "Material")) {
    listState().ListKind = walllists::kMaterialList;
  } else if (equalsIgnoringCase(kind, "Kalkulation")) {
    listState().ListKind = walllists::kCalculationList;
  }
}

void PrintKopfdaten(textdoc::Editor& doc) {
  std::string currency;
  // Without a currency no header field is written.
  if (!walllists::readCurrency(currency)) return;
  // The tender's address block: dialog 103 when 1462 is set.
  const std::string texts[] = {" ",
                               addressLine(1711, 103),
                               addressLine(1714, 103),
                               addressLine(1715, 103),
                               addressLine(1716, 103),
                               title(),
                               dialogCaption(100, 1636),
                               dialogCaption(100, 1637),
                               clerkLine(),
                               dialogCaption(105, 1735),
                               walllists::todayText(),
                               currency,
                               currency};
  // Thirteen fields: field 1 gets a single space, and fields 12 and 13 both get the currency.
  int n = 1;
  for (const std::string& text : texts) walllists::setField(doc, n++, text);
}

void PrintIt(textdoc::Editor& doc, int16_t& row) {
  setPageCount(doc);
  const int32_t n = walllists::mainEntryCount("Material");
  // Only the long list writes product blocks; the message shows only when there are entries.
  if (listState().ListKind != walllists::kLongTenderList) {
    // The short-text tender has no product blocks: say so rather than show
    // an empty list without a word.
    if (n > 0) walllists::inform("Die Ausschreibung mit Kurztexten listet keine Produkte auf.");
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    const walllists::Lookup<MaterialEntry> entry = materialEntry(i, mainText("Material", 0, i));
    // The list is refused: nothing more is written.
    if (!entry) return;
    const MaterialEntry& e = *entry;
    // Each block starts at the row the previous one returned.
    row = static_cast<int16_t>(PrintATextLang(doc, e.productId, e.quantity, e.orderNumber, row));
  }
}

void PrintHeaderAndFooter(textdoc::Editor& doc) {
  std::string currency;
  // Without a currency neither the detail header and footer nor the markers are written.
  if (!walllists::readCurrency(currency)) return;
  walllists::PrintHeaderAndFooter_Detailliste(doc);
  // The currency markers of the column heads are filled whatever the page
  // count, so a one-page tender shows no marker either.
  doc.selectPart(textdoc::kHeader);
  walllists::replaceMarker(doc, "in1", "in " + currency, 24);
  walllists::replaceMarker(doc, "in2", "in " + currency, 24);
  // The empty selection at 0 and the switch back leave later edits in the main text.
  doc.setSelectionStart(0);
  doc.setSelectionLength(0);
  doc.selectPart(textdoc::kMainText);
}

void ListeAusschreibung(textdoc::Editor& doc, int16_t& row) {
  doc.setBuildFlags(true);
  row = 0;
  PrintKopfdaten(doc);
  PrintIt(doc, row);
  PrintSummeAusschreibung(doc, row);
  // The rows the products reserved and left empty would run the list onto
  // blank pages; the template's own rows below the list stay.
  walllists::dropTrailingEmptyRows(doc, kListTable, walllists::templateRowsBelow(kListTable));
  PrintHeaderAndFooter(doc);
  // Counted again, since PrintIt's count was taken before any product was written.
  setPageCount(doc);
  doc.setBuildFlags(false);
}

}  // namespace kav::documents::kelvaro
