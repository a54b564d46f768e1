/*
 * Builds an article list document from a template. load checks the list kind named by
 * frmListenDatei and, for the two article manufacturer codes, loads the code-specific or plain
 * template and sets the margins, plus the page size for a data sheet, then builds. build writes
 * the heading data, then either the article entries through a tender table or the five data-sheet
 * tables, adds tender or calculation sums, fits figures, adds headers and footers and counts the
 * pages. Refusals on data or prices turn a finished build into a refused outcome. load sets
 * frmListenOpen to -1 and Tabellenanzahl to 0 on each path except a closed window.
 */
#include "program/lists/articles/article_document.h"

#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/page_counter.h"
#include "program/lists/articles/article_entry.h"
#include "program/lists/articles/article_furniture.h"
#include "program/lists/articles/article_prices.h"
#include "program/lists/articles/text_renderer.h"
#include "program/startup/app_state.h"
#include "program/startup/messages.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/figure_fit.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/lookup.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/template_tables.h"
#include "program/lists/frame/tender_table.h"

namespace kav::articlelists {

namespace {

using program::app;
using walllists::listState;

using walllists::kPrintOptions;
// The margin applies left and right on every template; the sheet width and height, and the top and
// bottom margins, apply only to Datenblatt.
constexpr int kPageMargin = 576, kSheetWidth = 11096, kSheetHeight = 16438;
constexpr int kDataSheetTables = 5;

bool knownKind(const std::string& kind) {
  return kind == "Ausschreibung" || kind == "Kalkulation" || kind == "Material" || kind == "Datenblatt";
}

// Entry `index` of the data-sheet list `list` into row `index` + 1: its
// fields closed by ";" into columns 1, 2, ...; an empty field takes its
// column and leaves the cell alone; a last field may lack its ";". A field
// beyond the table's `columns` that holds a text would print nowhere: the
// sheet is refused naming the entry and the field (an empty one prints
// nothing there either way).
void fillRow(textdoc::Editor& doc, int table, int columns, const std::string& list, int32_t index) {
  // A field of spaces only is written as it stands while its column exists and never refuses the
  // sheet; e.g. "a;;  ;b" with 3 columns writes a to column 1, leaves column 2, writes the spaces
  // to column 3, then refuses on b in column 4.
  int column = 1;
  for (const std::string& field : walllists::entryFields(walllists::mainText(list, 0, index))) {
    if (field.find_first_not_of(' ') == std::string::npos) {
      if (!field.empty() && column <= columns) doc.setCellText(table, index + 1, column, field);
      ++column;
      continue;
    }
    if (column > columns) {
      walllists::noteMissing({walllists::MissingWhy::NoCell,
                              {walllists::projectListName(list), "Eintrag " + std::to_string(index + 1),
                               "Feld " + std::to_string(column) + " (Spalten der Liste: 1 bis " +
                                   std::to_string(columns) + ")"},
                              field});
      // The rest of the entry is not written once one field is refused.
      return;
    }
    doc.setCellText(table, index + 1, column, field);
    ++column;
  }
}

}  // namespace

// Only these two manufacturer codes get article documents; the others leave load with
// OtherEdition.
bool articleEdition() { return app().ManufacturerCode == "RU" || app().ManufacturerCode == "ZN"; }

std::string templateFile(const std::string& kind) {
  std::string prefix;
  // With the print options dialog loaded and option 671 unset, code RU and kind Material give
  // ManufacturerFolder + "rtf\RU-Material.rtf"; otherwise the path is the plain
  // "rtf\Material.rtf".
  if (walllists::dialogLoaded(kPrintOptions) &&
      !walllists::printOptionSet(671)) {
    prefix = app().ManufacturerCode + "-";
  }
  return app().ManufacturerFolder + "rtf\\" + prefix + kind + ".rtf";
}

void Druckausgabeart() {
  if (!articleEdition()) return;
  const std::string kind = walllists::mainText("frmListenDatei");
  if (kind == "Ausschreibung") {
    // A nonzero leading number in option 661 picks the short tender list; Datenblatt leaves
    // ListKind as it was.
    const bool shortTexts = walllists::leadingNumber(walllists::dialogText(kPrintOptions, 661, "Value")) != 0;
    listState().ListKind = shortTexts ? walllists::kShortTenderList : walllists::kLongTenderList;
  }
  if (kind == "Material") listState().ListKind = walllists::kMaterialList;
  if (kind == "Kalkulation") listState().ListKind = walllists::kCalculationList;
}

ArticleDocument::ArticleDocument(textdoc::Editor& doc, walllists::BuildHost host)
    : doc_(doc), host_(std::move(host)) {}

ArticleOutcome ArticleDocument::load() {
  ZeilenNr = 0;
  listState().NetTotal = 0;
  listState().TotalAssemblyTime = 0;
  const std::string kind = walllists::mainText("frmListenDatei");
  Preisangaben();
  // Stays OtherEdition for a known kind outside the article edition.
  ArticleOutcome outcome = ArticleOutcome::OtherEdition;
  if (!knownKind(kind)) {
    program::ShowMessage(11);
    outcome = ArticleOutcome::UnknownKind;
  } else if (articleEdition()) {
    template_ = templateFile(kind);
    Status loaded = walllists::loadTemplate(doc_, template_);
    if (loaded) loaded = walllists::markListTables(doc_);
    if (!loaded) {
      walllists::refuseUnreadTemplate(doc_, template_, loaded.message());
      outcome = ArticleOutcome::NoTemplate;
    } else {
      Posnummer_ = 1;
      Druckausgabeart();
      doc_.setPageMargin(textdoc::MarginSide::Left, kPageMargin);
      doc_.setPageMargin(textdoc::MarginSide::Right, kPageMargin);
      if (kind == "Datenblatt") {
        doc_.setPageWidth(kSheetWidth);
        doc_.setPageHeight(kSheetHeight);
        doc_.setPageMargin(textdoc::MarginSide::Top, kPageMargin);
        doc_.setPageMargin(textdoc::MarginSide::Bottom, kPageMargin);
      }
      walllists::clearRefusal();
      build(kind);
      // Returns before the two main texts below are set.
      if (windowClosed_) return ArticleOutcome::WindowClosed;
      // Data refusal is checked before price refusal, so a list refused on both reports
      // RefusedData.
      if (walllists::refuseListOnData(doc_))
        outcome = ArticleOutcome::RefusedData;
      else if (walllists::refuseListOnPrice(doc_, pricesPrinted()))
        outcome = ArticleOutcome::RefusedPrice;
      else
        outcome = ArticleOutcome::Built;
    }
  }
  walllists::setMainText("frmListenOpen", "-1");
  walllists::setMainText("Tabellenanzahl", "0");
  return outcome;
}

// ListeMaterial, ListeAusschreibung, ListeKalkulation and ListeDatenblatt.
void ArticleDocument::build(const std::string& kind) {
  const walllists::FirstRowsKept articleRows;
  doc_.setBuildFlags(true);
  ZeilenNr = 0;
  PrintKopfdaten(doc_);
  walllists::TenderTable table(doc_, host_);
  if (kind == "Datenblatt") {
    PrintDatenblatt();
  } else {
    PrintIt(table);
    if (table.windowClosed) {
      windowClosed_ = true;
      return;
    }
  }
  if (kind == "Ausschreibung") PrintSummeAusschreibung(table, ZeilenNr);
  if (kind == "Kalkulation") PrintSummeKalkulation(table, ZeilenNr);
  // Before the pages are counted: a figure set smaller may take a line less.
  walllists::fitFiguresToCells(doc_);
  PrintHeaderAndFooter(doc_);
  // Counted after headers and footers are added, replacing the count PrintDatenblatt took.
  listState().PageCount = static_cast<int16_t>(textdoc::pageCount(doc_));
  doc_.setBuildFlags(false);
}

void ArticleDocument::PrintIt(walllists::TenderTable& t) {
  t.blockWritten();
  const ArticleRenderer renderer = rendererOf(listState().ListKind);
  for (const ArticleEntry& e : projectArticles()) {
    ZeilenNr = static_cast<int16_t>(renderArticle(renderer, t, Posnummer_, e, ZeilenNr));
    // Stops after the first entry whose processEvents fails; build then checks windowClosed on the
    // table.
    if (!t.processEvents()) return;
  }
}

void ArticleDocument::PrintDatenblatt() {
  listState().PageCount = static_cast<int16_t>(textdoc::pageCount(doc_));
  for (int a = 0; a < kDataSheetTables; ++a) {
    const int table = walllists::integerOf(walllists::mainText("TabellenID", a));
    const std::string list = "Datenblatt" + std::to_string(a + 1);
    // One empty value is a list without rows, as in every list.
    const int32_t rows = walllists::mainEntryCount(list);
    // The template row takes the first entry: 4 entries insert 3 rows from row 2, fill rows 1 to 4
    // and put the sum into row 5.
    if (rows > 1 && doc_.cellStart(table, 1, 1) >= 0) {
      doc_.setSelectionStart(doc_.cellStart(table, 1, 1));
      doc_.insertRows(2, rows - 1);
    }
    const int columns = walllists::tableColumns(doc_, table);
    for (int32_t i = 0; i < rows; ++i) fillRow(doc_, table, columns, list, i);
    // The first table carries no sum; an empty sum text writes nothing.
    if (a == 0) continue;
    const std::string sum = walllists::mainText(list + "Summe");
    if (sum.empty()) continue;
    // Tables 2 and 4 (a is 1 or 3) put label and value into columns 3 and 6; tables 3 and 5 put
    // them into columns 6 and 9.
    const int labelColumn = a % 2 == 1 ? 3 : 6, valueColumn = a % 2 == 1 ? 6 : 9;
    const int row = rows + 1;
    // A sum's text the template's table has no cell for refuses the sheet
    // naming the template, as a list's text does.
    const auto write = [&](int column, const std::string& text) {
      if (!doc_.setCellText(table, row, column, text) && !text.empty()) walllists::noteNoCellInListTable(row, column);
    };
    // E.g. "Summe;12,50;x" writes Summe to the label column and 12,50 to the value column; text
    // after a second ";" is dropped.
    const std::size_t semi = sum.find(';');
    if (semi == std::string::npos) {
      // No label: the whole text is the value.
      write(valueColumn, sum);
      continue;
    }
    std::string value = sum.substr(semi + 1);
    value = value.substr(0, value.find(';'));
    write(labelColumn, sum.substr(0, semi));
    write(valueColumn, value);
  }
}

}  // namespace kav::articlelists
