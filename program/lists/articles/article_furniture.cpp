/*
 * Fills the parts of an article list document around its article rows. It writes the template's
 * header fields from dialog captions and, for the material list, from "MaterialDaten". It also
 * writes the page header and footer lines, and the sum blocks beneath the tender and calculation
 * tables. The sum functions read the totals kept in listState and hand the caller's row j by
 * reference to writeSumBlock, so they belong after the articles have been rendered.
 */
#include "program/lists/articles/article_furniture.h"

#include <vector>

#include "automation/client.h"
#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "program/lists/articles/article_document.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/page_furniture.h"
#include "program/lists/frame/sum_block.h"
#include "program/lists/frame/tender_table.h"

namespace kav::articlelists {

namespace {

using program::app;

constexpr int32_t kClientDialog = 91, kAddressDialog = 103;

void setField(textdoc::Editor& doc, int number, const std::string& text) {
  if (doc.setCurrentField(number)) doc.setFieldText(text);
}

// The caption from the container's GetLoadCaption wins when the address dialog is loaded and the
// container exists. A missing container, an unloaded dialog or an empty caption falls back to
// control 637 of the clerk dialog.
std::string clerk() {
  if (walllists::dialogLoaded(kAddressDialog) && !app().DialogContainer.isNothing()) {
    std::string caption = app().DialogContainer.call("GetLoadCaption", {0, kAddressDialog, 813}).toString();
    if (!caption.empty()) return caption;
  }
  return walllists::dialogText(program::kClerkDialog, 637, "Caption");
}

}  // namespace

void PrintKopfdaten(textdoc::Editor& doc) {
  // Outside the RU and ZN editions every template field stays as it is.
  if (!articleEdition()) return;
  setField(doc, 1, walllists::dialogText(kClientDialog, 245, "Caption"));
  setField(doc, 2, clerk());
  setField(doc, 3, walllists::dialogText(kClientDialog, 244, "Caption"));
  // Only the material list fills fields 4 and up.
  if (walllists::mainText("frmListenDatei") != "Material") return;
  // Each field of "MaterialDaten" keeps its number; an empty one leaves its
  // template field as it is.
  int number = 4;
  for (const std::string& field : walllists::entryFields(walllists::mainText("MaterialDaten"))) {
    if (!field.empty()) setField(doc, number, field);
    ++number;
  }
}

void PrintHeaderAndFooter(textdoc::Editor& doc) {
  std::string currency;
  // The currency text itself is not used; only whether readCurrency succeeds decides whether the
  // page lines are written.
  if (walllists::readCurrency(currency)) walllists::PrintHeaderAndFooter_Detailliste(doc);
}

void PrintSummeAusschreibung(walllists::TenderTable& t, int16_t& j) {
  const double net = walllists::listState().NetTotal;
  // A net total of exactly 0 writes no sum rows at all.
  if (net != 0) walllists::writeSumBlock(t, j, 3, 5, walllists::grossSumLines(net));
}

void PrintSummeKalkulation(walllists::TenderTable& t, int16_t& j) {
  const walllists::ListState& s = walllists::listState();
  // The block's three rows come also without totals to fill them.
  std::vector<walllists::SumLine> lines(3);
  if (s.NetTotal != 0) lines = walllists::grossSumLines(s.NetTotal);
  // The block's first row is taken before writeSumBlock receives j by reference.
  const int16_t first = j + 1;
  walllists::writeSumBlock(t, j, 4, 8, lines);
  // The assembly time goes into column 6 of the block's first row, and only when it is not 0.
  if (s.TotalAssemblyTime == 0) return;
  const std::string time = RegionalSettings::current().toText(s.TotalAssemblyTime);
  t.setCell(first, 6, time);
  t.caretTo(first, 6);
  t.emphasise(time);
  // Leaves the selection at position 0 with length 0 after the emphasis.
  t.doc.setSelectionStart(0);
  t.doc.setSelectionLength(0);
}

}  // namespace kav::articlelists
