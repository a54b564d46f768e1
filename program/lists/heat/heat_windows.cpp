/*
 * Builds the heat-exchanger data sheet or offer window. It loads the template, checks that it
 * holds product table 22, and then writes the header, product text and product data in a fixed
 * order. GetProduktID fills the shared selection before PrintProduktID and ProduktDaten read it. A
 * template error or a refusal stops the build with the hourglass off and no page count stored.
 */
#include "program/lists/heat/heat_windows.h"

#include "platform/base/paths.h"
#include "platform/base/textcase.h"
#include "platform/controls/panel.h"
#include "platform/forms/application.h"
#include "platform/textdoc/page_counter.h"
#include "program/lists/frame/document_window_settings.h"
#include "program/lists/heat/heat_header.h"
#include "program/lists/heat/heat_product_text.h"
#include "program/lists/heat/heat_selection.h"
#include "program/lists/heat/performance_table.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/template_tables.h"

namespace kav::documents {

namespace {

using program::app;

// The two documents differ only in form name and design size; both use the placement centred on
// the owner's size.
walllists::PrintWindowSettings heatSettings(HeatDocument document) {
  const bool sheet = document == HeatDocument::DataSheet;
  walllists::PrintWindowSettings s = documentWindow(sheet ? "frmDatenblatt" : "frmDruck", sheet ? 9855 : 7365,
                                                    sheet ? 7305 : 4515, walllists::Placement::CentredOwnerSize);
  s.designCaption = "Druckvorschau";
  s.designLeft = 105;
  s.designTop = 270;
  return s;
}

// The window icon of the heat-exchanger editions.
std::string iconFile() {
  // Manufacturer code "KVM", compared ignoring case, picks one icon; any other code picks the
  // other.
  const bool kelvaro = equalsIgnoringCase(app().ManufacturerCode, "KVM");
  return app().ManufacturerFolder + (kelvaro ? "Kelvaro.ico" : "Quirex.ico");
}

}  // namespace

HeatDocumentWindow::HeatDocumentWindow(program::Framework* owner, HeatDocument document,
                                       const controls::FlexGrid* grid)
    : PrintWindow(owner, heatSettings(document)), document_(document), grid_(grid) {}

void HeatDocumentWindow::buildDocument() {
  forms::setHourglass(true);
  // Reset on every build, because it is the start row handed to PrintProduktID.
  TableRow = 0;
  if (owner() && owner()->wndChild()) owner()->wndChild()->show();
  setIcon(resolvePath(nativePath(iconFile())));
  const std::string file = heatTemplate(document_);
  Status loaded = loadTemplate(file);
  // A template that loads but lacks product table 22 is refused like one that cannot be read.
  if (loaded) loaded = walllists::holdsListTable(document(), kHeatProductTable);
  if (!loaded) {
    forms::setHourglass(false);
    walllists::refuseUnreadTemplate(document(), file, loaded.message());
    return;
  }
  template_ = file;
  textdoc::Editor& doc = document();
  walllists::clearRefusal();
  // Both documents read the price list the project names, whatever window
  // was opened before.
  walllists::listState().PriceListElement = kHeatPriceList;
  // Only the offer copies the price settings, and it does so before the header is written.
  if (document_ == HeatDocument::Offer) PreisangabenHeat();
  PrintKopfdatenHeat(doc, document_);
  // A grid given to the constructor is used first, then the owner's grid, and otherwise none.
  const controls::FlexGrid* grid = grid_ ? grid_ : (owner() ? owner()->Grid() : nullptr);
  GetProduktID(selectedGridRow(grid),
               document_ == HeatDocument::DataSheet ? ConnectionColumns::DataSheet : ConnectionColumns::Offer);
  PrintProduktID(doc, TableRow, document_);
  ProduktDaten(doc, document_);
  const bool pricesShown = document_ == HeatDocument::Offer && offerPricesShown();
  // Either refusal ends the build before the build flags are cleared and the page count is stored.
  if (walllists::refuseListOnData(doc) || walllists::refuseListOnPrice(doc, pricesShown)) {
    forms::setHourglass(false);
    return;
  }
  doc.setBuildFlags(false);
  walllists::listState().PageCount = static_cast<int16_t>(textdoc::pageCount(doc));
  forms::setHourglass(false);
}

}  // namespace kav::documents
