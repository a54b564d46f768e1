/*
 * Builds the tender window's document. buildDocument stores the outcome of build and then sets two
 * main texts, whatever the outcome. build resets the list totals, takes the series from the
 * selected grid row, and checks the kind and the edition. It then loads the template of kind and
 * series and sets the margins. For the tender it writes the whole list under an hourglass and
 * checks the refusals.
 */
#include "program/lists/kelvaro/frm_ausschreibung_kelvaro.h"

#include "platform/base/paths.h"
#include "platform/base/textcase.h"
#include "platform/forms/application.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/document_window_settings.h"
#include "program/lists/frame/grid_choice.h"
#include "program/lists/kelvaro/tender_list.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/messages.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/template_tables.h"
#include "program/lists/kelvaro/tender_text.h"

namespace kav::documents::kelvaro {

namespace {

using program::app;

constexpr int kMargin = 576;
constexpr int kSheetWidth = 11096, kSheetHeight = 16438;

walllists::PrintWindowSettings tenderSettings() {
  walllists::PrintWindowSettings s =
      documentWindow("frmAusschreibung_KELVARO", 8670, 5085, walllists::Placement::CoverOwner);
  s.designLeft = 105;
  s.designTop = 270;
  s.marksOpen = true;
  return s;
}

}  // namespace

frmAusschreibung_KELVARO::frmAusschreibung_KELVARO(program::Framework* owner, const controls::FlexGrid* grid)
    : PrintWindow(owner, tenderSettings()), grid_(grid) {}

void frmAusschreibung_KELVARO::buildDocument() {
  outcome_ = build();
  walllists::setMainText("frmListenOpen", "-1");
  walllists::setMainText("Tabellenanzahl", "0");
}

TenderOutcome frmAusschreibung_KELVARO::build() {
  walllists::ListState& state = walllists::listState();
  TableRow = 0;
  // The totals restart at zero on each build, so a rebuild does not add to the previous one.
  state.NetTotal = 0;
  state.TotalAssemblyTime = 0;
  const controls::FlexGrid* grid = grid_ ? grid_ : (owner() ? owner()->Grid() : nullptr);
  const std::string series = seriesCode(app().CurrentProductIndex, selectedGridRow(grid).type);
  const std::string kind = walllists::mainText("frmListenDatei");
  // Price settings are read before any check, so they change even when the kind is unknown or the
  // edition differs.
  Preisangaben();
  if (!knownKind(kind)) {
    program::ShowMessage(11);
    return TenderOutcome::UnknownKind;
  }
  if (!equalsIgnoringCase(app().ManufacturerCode, "KELVARO")) return TenderOutcome::OtherEdition;
  setIcon(resolvePath(nativePath(app().ManufacturerFolder + "Kelvaro.ico")));

  const std::string file = tenderTemplate(kind, series);
  Status loaded = loadTemplate(file);
  // A tender template without the list table is treated as unreadable and reported like any other
  // load failure.
  if (loaded && equalsIgnoringCase(kind, "Ausschreibung")) loaded = walllists::holdsListTable(document(), kListTable);
  if (!loaded) {
    walllists::refuseUnreadTemplate(document(), file, loaded.message());
    return TenderOutcome::NoTemplate;
  }
  // Recorded only once the template is loaded and checked.
  template_ = file;
  textdoc::Editor& doc = document();
  // Sets listState().ListKind, which the list writer reads, so it must run before
  // ListeAusschreibung.
  Druckausgabeart();
  doc.setPageMargin(textdoc::MarginSide::Right, kMargin);
  doc.setPageMargin(textdoc::MarginSide::Left, kMargin);
  if (equalsIgnoringCase(kind, "Ausschreibung")) {
    forms::HourglassScope hourglass;
    // Refusals are cleared before the list, so the two checks below see only this build's; data is
    // checked before price.
    walllists::clearRefusal();
    ListeAusschreibung(doc, TableRow);
    if (walllists::refuseListOnData(doc)) return TenderOutcome::RefusedData;
    if (walllists::refuseListOnPrice(doc, pricesShown())) return TenderOutcome::RefusedPrice;
  } else if (equalsIgnoringCase(kind, "Datenblatt")) {
    // Only the data sheet sets page size and top and bottom margins. Kalkulation and Material keep
    // the template's, with the left and right margins every kind gets.
    doc.setPageWidth(kSheetWidth);
    doc.setPageHeight(kSheetHeight);
    doc.setPageMargin(textdoc::MarginSide::Top, kMargin);
    doc.setPageMargin(textdoc::MarginSide::Bottom, kMargin);
  }
  return TenderOutcome::Built;
}

}  // namespace kav::documents::kelvaro
