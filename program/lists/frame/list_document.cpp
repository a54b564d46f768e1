#include "program/lists/frame/list_document.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/page_counter.h"
#include "platform/textdoc/positions.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/figure_fit.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/page_furniture.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/row_lookup.h"
#include "program/lists/frame/template_tables.h"

namespace kav::walllists {

namespace {

using program::app;

constexpr int kPageMargin = 576;

bool knownKind(const std::string& kind) {
  return kind == "Ausschreibung" || kind == "Kalkulation" || kind == "Material" || kind == "Details";
}

}  // namespace

std::string templateFile(const std::string& kind, bool olFooter) {
  std::string prefix;
  if (dialogLoaded(kPrintOptions) && !printOptionSet(1239)) {
    prefix = olFooter ? "OLF-" : "OL-";
  }
  return app().ManufacturerFolder + "rtf\\" + prefix + kind + ".rtf";
}

namespace {

// Whether the cell's text (Editor::cellText) is empty: at most one paragraph,
// of pictures and empty texts.
bool readsEmpty(const textdoc::Cell& cell) {
  if (cell.paragraphs.size() > 1) return false;
  for (const textdoc::Paragraph& p : cell.paragraphs)
    for (const textdoc::Inline& in : p.inlines) {
      if (in.kind == textdoc::Inline::Kind::Picture) continue;
      if (in.kind == textdoc::Inline::Kind::LineBreak || in.kind == textdoc::Inline::Kind::PageBreak) return false;
      if (std::any_of(in.text.begin(), in.text.end(), [](char32_t c) { return c != textdoc::kObject; })) return false;
    }
  return true;
}

}  // namespace

// The row insertions of the blocks leave unused rows behind the last block;
// they would only make blank pages.
void dropTrailingEmptyRows(textdoc::Editor& doc, int table, int rowsBelow) {
  // Read from the document: a list's table has thousands of rows.
  auto rowAt = [&](int row) { return &doc.findTable(table)->rows[row - 1]; };
  const textdoc::Table* whole = doc.findTable(table);
  int last = 0;
  while (whole && last < static_cast<int>(whole->rows.size()) && !whole->rows[last].cells.empty()) ++last;
  // A cell that holds only a picture has no text but takes a position.
  auto empty = [&](int row) {
    const std::vector<textdoc::Cell>& cells = rowAt(row)->cells;
    for (size_t c = 0; c < cells.size(); ++c) {
      if (c + 1 < cells.size() && cells[c].length() > 1) return false;
      if (!readsEmpty(cells[c])) return false;
    }
    return true;
  };
  for (int row = last - rowsBelow; row > 1 && empty(row); --row) {
    doc.setSelectionStart(doc.cellStart(table, row, 1));
    if (!doc.canDeleteRow() || !doc.deleteRow()) break;
  }
}

void Druckausgabeart() {
  if (app().ManufacturerCode != "OL") return;
  const std::string kind = mainText("frmListenDatei");
  if (kind == "Ausschreibung") listState().ListKind = kTenderList;
  if (kind == "Kalkulation") listState().ListKind = kCalculationList;
  if (kind == "Material") listState().ListKind = kMaterialList;
}

ListDocument::ListDocument(textdoc::Editor& doc, BuildHost host, const ListEdition& edition)
    : doc_(doc), host_(std::move(host)), edition_(edition) {}

LoadOutcome ListDocument::load() {
  ListState& s = listState();
  RowNumber = 0;
  s.NetTotal = 0;
  s.TotalAssemblyTime = 0;
  const std::string kind = mainText("frmListenDatei");
  clearRefusal();
  edition_.prices();
  bool footer = false;
  if (edition_.footerFlag) {
    program::TableHandle h(app().DBServer);
    if (!h.valid()) return LoadOutcome::NoHandle;
    if (!h.open(app().DialogDatabasePath, "Framework", false)) {
      program::ShowMessage(2);
      return LoadOutcome::NoDatabase;
    }
    RowKey framework{app().DialogDatabasePath, "Framework"};
    framework.query = "SELECT * FROM Framework";
    // Any number but 0 chooses the templates with footer; none is 0.
    footer = RowLookup(framework).flagHint("OLFusszeile", false);
  }
  LoadOutcome outcome = LoadOutcome::OtherEdition;
  if (!knownKind(kind)) {
    program::ShowMessage(11);
    outcome = LoadOutcome::UnknownKind;
  } else if (app().ManufacturerCode == edition_.code) {
    template_ = edition_.templateFile(kind, footer);
    Status loaded = loadTemplate(doc_, template_);
    if (loaded) loaded = markListTables(doc_);
    if (!loaded) {
      refuseUnreadTemplate(doc_, template_, loaded.message());
      outcome = LoadOutcome::NoTemplate;
    } else {
      edition_.listKind();
      doc_.setPageMargin(textdoc::MarginSide::Left, kPageMargin);
      doc_.setPageMargin(textdoc::MarginSide::Right, kPageMargin);
      outcome = LoadOutcome::Built;
      build(edition_.plan(kind));
      if (windowClosed_) return LoadOutcome::WindowClosed;
      if (refuseListOnData(doc_)) {
        outcome = LoadOutcome::RefusedData;
      } else if (refuseListOnPrice(doc_, edition_.pricesPrinted())) {
        outcome = LoadOutcome::RefusedPrice;
      }
    }
  }
  setMainText("frmListenOpen", "-1");
  setMainText("Tabellenanzahl", "0");
  return outcome;
}

// The family of builders: catalogue, head fields, body (with its sums),
// page numbering, caption and page count.
void ListDocument::build(const ListPlan& plan) {
  const FirstRowsKept articleRows;
  doc_.setBuildFlags(true);
  RowNumber = 0;
  if (plan.catalogue) plan.catalogue();
  edition_.head(doc_);
  if (plan.body) {
    TenderTable table(doc_, host_);
    table.keepRowsAheadAside();
    plan.body(table, RowNumber);
    // The progress bar goes however the body ended, a refusal too.
    if (host_.showProgress) host_.showProgress(false);
    table.putRowsBack();
    if (table.windowClosed) {
      windowClosed_ = true;
      return;
    }
    dropTrailingEmptyRows(doc_, table.table, table.templateRowsBelow());
  }
  // Before the pages are counted: a figure set smaller may take a line less.
  fitFiguresToCells(doc_);
  if (plan.details)
    PrintHeaderAndFooter_Detailliste(doc_);
  else
    edition_.pages(doc_);
  if (plan.captionKey) caption_ = mainText(plan.captionKey);
  listState().PageCount = static_cast<int16_t>(textdoc::pageCount(doc_));
  doc_.setBuildFlags(false);
}

void ListDocument::ListeAusschreibung() { build(edition_.plan("Ausschreibung")); }
void ListDocument::ListeKalkulation() { build(edition_.plan("Kalkulation")); }
void ListDocument::ListeMaterial() { build(edition_.plan("Material")); }
void ListDocument::ListeDetails() { build(edition_.plan("Details")); }

}  // namespace kav::walllists
