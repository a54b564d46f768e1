/*
 * Picks the heat-exchanger template and fills the document header from dialog captions. The
 * print-options dialog decides which address dialog feeds fields 1 to 7, whether the template name
 * takes the "QX-" prefix, and the offer's title; when that dialog is not loaded, each falls back
 * to a fixed choice. The offer reads its currency first and writes no field at all without one.
 */
#include "program/lists/heat/heat_header.h"

#include <array>
#include <cstdint>

#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/page_furniture.h"

namespace kav::documents {

namespace {

using program::app;
using walllists::dialogCaption;
using walllists::dialogLoaded;
using walllists::dialogText;
using walllists::kPrintOptions;
using walllists::printOptionSet;

// The address dialogs' elements of header fields 1 to 7.
struct AddressBlock {
  int32_t dialog;
  std::array<int32_t, 7> elements;
};
constexpr AddressBlock kAddress104{104, {231, 232, 234, 237, 235, 236, 238}};
constexpr AddressBlock kAddress103{103, {206, 207, 209, 212, 210, 211, 213}};
constexpr AddressBlock kAddress102{102, {181, 182, 184, 187, 185, 186, 188}};

std::array<std::string, 7> addressLines() {
  const bool options = dialogLoaded(kPrintOptions);
  AddressBlock block = kAddress102;
  // Option 82, or no print options at all, selects dialog 104 ahead of option 81's dialog 103;
  // with neither option set, dialog 102 is read.
  if (!options || printOptionSet(82)) {
    block = kAddress104;
  } else if (printOptionSet(81)) {
    block = kAddress103;
  }
  // Only happens with dialog 104, since unloaded options always choose it: field 2 then reads
  // element 233 instead of 232.
  if (!options) block.elements[1] = 233;
  std::array<std::string, 7> lines;
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = dialogCaption(block.dialog, block.elements[i]);
  // Fields 4 and 7 get their labels even when the caption is empty.
  lines[3] = "Telefon: " + lines[3];
  lines[6] = "Telefax: " + lines[6];
  return lines;
}

std::string offerTitle() {
  if (!dialogLoaded(kPrintOptions)) return "Ausschreibung";
  return printOptionSet(69) ? "Auslegung und Ausschreibungstext" : "Angebot";
}

}  // namespace

std::string heatTemplate(HeatDocument document) {
  const std::string name = document == HeatDocument::DataSheet ? "Datenblatt.rtf" : "Ausschr1a.rtf";
  // Without print options, or with option 84 set, the name is used without the prefix.
  const bool neutral = !dialogLoaded(kPrintOptions) || printOptionSet(84);
  return app().ManufacturerFolder + "rtf\\" + (neutral ? "" : "QX-") + name;
}

void PreisangabenHeat() { walllists::copyPriceSettings({5, 6, 0, kHeatPriceList}); }

void PrintKopfdatenHeat(textdoc::Editor& doc, HeatDocument document) {
  std::string currency;
  // Checked before any field is written, so a failed currency read leaves the whole offer header
  // empty.
  if (document == HeatDocument::Offer && !walllists::readCurrency(currency)) return;
  const std::array<std::string, 7> address = addressLines();
  for (std::size_t i = 0; i < address.size(); ++i) walllists::setField(doc, static_cast<int>(i) + 1, address[i]);
  walllists::setField(doc, 8, dialogCaption(100, 156));
  walllists::setField(doc, 9, dialogCaption(100, 157));
  const std::string clerk = dialogCaption(104, 232);
  // An empty caption falls back to element 37 of the clerk dialog.
  walllists::setField(doc, 10, clerk.empty() ? dialogCaption(program::kClerkDialog, 37) : clerk);
  walllists::setField(doc, 11, walllists::todayText());
  if (document == HeatDocument::DataSheet) {
    walllists::setField(doc, 12, "Datenblatt");
    return;
  }
  walllists::setField(doc, 12, offerTitle());
  walllists::setField(doc, 13, currency);
  walllists::setField(doc, 14, currency);
}

}  // namespace kav::documents
