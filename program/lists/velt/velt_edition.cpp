/*
 * Builds the VELT edition's list-window settings once, on first call, and returns the same object
 * on every later call. Its plan chooses which writer prints each list kind, and its hooks come
 * from the VELT furniture functions.
 */
#include "program/lists/velt/velt_edition.h"

#include "program/lists/velt/velt_calculation.h"
#include "program/lists/velt/velt_details.h"
#include "program/lists/velt/velt_furniture.h"
#include "program/lists/velt/velt_material.h"
#include "program/lists/velt/velt_sums.h"
#include "program/lists/velt/velt_tender.h"

namespace kav::walllists {

namespace {

// Tender and calculation lists get their sum blocks through withSums, and the material list writes
// its own. Every other kind goes to the detail writer with the fourth flag set.
ListPlan veltPlan(const std::string& kind) {
  if (kind == "Ausschreibung") return {nullptr, nullptr, withSums(PrintItVELT, PrintSummeAusschreibungVELT)};
  if (kind == "Kalkulation") return {nullptr, nullptr, withSums(PrintIt_KalkulationVELT, PrintSummeKalkulationVELT)};
  if (kind == "Material") return {nullptr, nullptr, PrintIt_MaterialVELT};
  return {nullptr, nullptr, PrintIt_DetailsVELT, true};
}

}  // namespace

const ListEdition& veltEdition() {
  static const ListEdition edition = [] {
    ListEdition e;
    e.code = "VELT";
    e.frame.formName = "frmListenVELT";
    e.frame.placement = Placement::OwnerRectangle;
    e.frame.tools = ToolSource::Frame;
    e.frame.activationCaption = "Druckvorschau";
    e.frame.storesOrientation = true;
    e.icon = "VELT.ico";
    e.templateFile = [](const std::string& kind, bool) { return veltTemplateFile(kind); };
    e.listKind = DruckausgabeartVELT;
    e.prices = PreisangabenVELT;
    // Starts from a cleared flag on each call, so only the print options decide whether prices
    // print.
    e.pricesPrinted = [] {
      bool printed = false;
      return AusgabeMitPreisen(printed);
    };
    e.head = PrintKopfdatenVELT;
    e.pages = PrintHeaderAndFooterVELT;
    e.plan = veltPlan;
    return e;
  }();
  return edition;
}

}  // namespace kav::walllists
