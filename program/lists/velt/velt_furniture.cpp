/*
 * Supplies the VELT edition's window hooks: the template name, the choice of list kind, price
 * settings, the head fields and the page header and footer. Each reads the print options or the
 * clerk, client and project dialogs. DruckausgabeartVELT and PrintKopfdatenVELT do nothing unless
 * the manufacturer code is "VELT".
 */
#include "program/lists/velt/velt_furniture.h"

#include "automation/client.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/page_furniture.h"

namespace kav::walllists {

namespace {

using program::app;

constexpr const char* kEdition = "VELT";
constexpr int32_t kClientDialog = 91, kProjectDialog = 100;
constexpr int kMarkerSearchStart = 24;

// An option counts as set only while the print options dialog is loaded.
bool printOption(int32_t element) {
  return dialogLoaded(kPrintOptions) && printOptionSet(element);
}

// Prefers the loaded caption of element 37 when it is not empty, and otherwise falls back to the
// dialog's caption.
std::string clerk() {
  if (dialogLoaded(program::kClerkDialog)) {
    auto r = app().DialogContainer.tryCall("GetLoadCaption", {0, program::kClerkDialog, 37});
    if (r.ok() && !r.value.toString().empty()) return r.value.toString();
  }
  return dialogCaption(program::kClerkDialog, 37);
}

}  // namespace

std::string veltTemplateFile(const std::string& kind) {
  const bool plain = !dialogLoaded(kPrintOptions) || printOptionSet(84);
  return app().ManufacturerFolder + (plain ? "rtf\\" : "rtf\\VELT-") + kind + ".rtf";
}

void DruckausgabeartVELT() {
  if (app().ManufacturerCode != kEdition) return;
  const std::string kind = mainText("frmListenDatei");
  const std::string texts = dialogText(kPrintOptions, 71, "Value");
  ListState& s = listState();
  // A leading number of 0 in option 71 gives the long tender list, and any other number the short
  // one.
  if (kind == "Ausschreibung") s.ListKind = leadingNumber(texts) == 0 ? kLongTenderList : kShortTenderList;
  if (kind == "Material") s.ListKind = kMaterialList;
  if (kind == "Kalkulation") s.ListKind = kCalculationList;
}

void PreisangabenVELT() { copyPriceSettings({7, 8, 6, 10}); }

bool AusgabeMitPreisen(bool& bPreisausgabe) {
  // Only sets the flag and never clears it, so the caller's starting value decides otherwise.
  if (printOption(74)) bPreisausgabe = true;
  return bPreisausgabe;
}

std::string veltTenderHeading() { return dialogLoaded(kPrintOptions) && !printOption(69) ? "Angebot" : "Ausschreibung"; }

void PrintKopfdatenVELT(textdoc::Editor& doc) {
  std::string currency;
  // Without a currency no field is written, not even for a VELT list.
  if (!readCurrency(currency)) return;
  if (app().ManufacturerCode != kEdition) return;
  const std::string kind = mainText("frmListenDatei");
  int n = 1;
  // Fields are numbered in writing order: for a tender, field 1 is the heading, 2 to 5 the texts
  // and 6 and 7 the currency; for the other kinds the texts are 1 to 4 and the currency 5 and 6.
  if (kind == "Ausschreibung") setField(doc, n++, veltTenderHeading());
  for (const std::string& text : {dialogCaption(kClientDialog, 285), clerk(), dialogCaption(kClientDialog, 286),
                                  dialogCaption(kProjectDialog, 156)}) {
    setField(doc, n++, text);
  }
  if (kind == "Ausschreibung" || kind == "Kalkulation" || kind == "Material") {
    setField(doc, n++, currency);
    setField(doc, n, currency);
  }
}

void PrintHeaderAndFooterVELT(textdoc::Editor& doc) {
  std::string currency;
  if (!readCurrency(currency)) return;
  for (int part : {textdoc::kFirstFooter, textdoc::kFooter}) numberPages(doc, part, 7, 9, " von ");
  // The "ART" marker in the header is replaced only in tenders of more than one page.
  if (mainText("frmListenDatei") == "Ausschreibung" && listState().PageCount > 1) {
    doc.selectPart(textdoc::kHeader);
    replaceMarker(doc, "ART", veltTenderHeading());
    // The selection is collapsed and the main text reselected, so that later writes go into the
    // body and not the header.
    doc.setSelectionStart(0);
    doc.setSelectionLength(0);
    doc.selectPart(textdoc::kMainText);
  }
  doc.selectPart(textdoc::kHeader);
  // Both currency markers are searched from position 24 of the header.
  replaceMarker(doc, "in1", "in " + currency, kMarkerSearchStart);
  replaceMarker(doc, "in2", "in " + currency, kMarkerSearchStart);
  doc.setSelectionStart(0);
  doc.setSelectionLength(0);
  doc.selectPart(textdoc::kMainText);
}

}  // namespace kav::walllists
