/*
 * Builds the OL and VELT edition settings and maps each list kind to the plan that prints it. Each
 * edition is made once, on the first call, and the same reference is returned after that. A plan
 * holds a dialog title, a step that adds the list's texts and a body that writes rows into a
 * TenderTable. The tender and calculation bodies write their sums after the list itself. VELT
 * plans have no title and no text step.
 */
#include "program/walllists/list_edition.h"

#include "program/walllists/calculation.h"
#include "program/walllists/catalogue.h"
#include "program/walllists/detail_list.h"
#include "program/walllists/list_document.h"
#include "program/walllists/list_state.h"
#include "program/walllists/material_list.h"
#include "program/walllists/page_furniture.h"
#include "program/walllists/tender_sums.h"
#include "program/walllists/tender_walls.h"
#include "program/walllists/velt_calculation.h"
#include "program/walllists/velt_details.h"
#include "program/walllists/velt_furniture.h"
#include "program/walllists/velt_material.h"
#include "program/walllists/velt_sums.h"
#include "program/walllists/velt_tender.h"

namespace kav::walllists {

namespace {

using ListPart = void (*)(TenderTable&, int16_t&);

// A list body followed by its sums.
ListBody withSums(ListPart list, ListPart sums) {
  // The lambda holds both function pointers by value, so the body stays valid after withSums
  // returns. The list and its sums share the row counter, so the sums start on the row where the
  // list ended.
  return [list, sums](TenderTable& t, int16_t& row) {
    list(t, row);
    sums(t, row);
  };
}

// Kinds are compared exactly. Any other text, an empty one included, gets the detail plan, the
// only plan that sets the fourth field.
ListPlan olPlan(const std::string& kind) {
  if (kind == "Ausschreibung") {
    return {"Dialogtitel_Ausschreibung",
            [] {
              Zusatztext_Ausschreibung();
              Zusatztext_Ausschreibung_Abmessungen();
            },
            withSums(PrintIt_Ausschreibung, PrintSummeAusschreibung)};
  }
  if (kind == "Kalkulation")
    return {"Dialogtitel_Kalkulation", Zusatztext_Kalkulation, withSums(PrintIt_Kalkulation, PrintSummeKalkulation)};
  // The material body is the list alone, with no sums after it.
  if (kind == "Material") return {"Dialogtitel_Material", Zusatztext_Material, PrintIt_Material};
  return {"Dialogtitel_Detail", Zusatztext_Details, PrintIt_Details, true};
}

ListPlan veltPlan(const std::string& kind) {
  // Every VELT plan leaves the title and the text step null.
  if (kind == "Ausschreibung") return {nullptr, nullptr, withSums(PrintItVELT, PrintSummeAusschreibungVELT)};
  if (kind == "Kalkulation") return {nullptr, nullptr, withSums(PrintIt_KalkulationVELT, PrintSummeKalkulationVELT)};
  if (kind == "Material") return {nullptr, nullptr, PrintIt_MaterialVELT};
  return {nullptr, nullptr, PrintIt_DetailsVELT, true};
}

}  // namespace

const ListEdition& olEdition() {
  // Fields not set here keep ListEdition's defaults. The lambda runs only on the first call.
  static const ListEdition edition = [] {
    ListEdition e;
    e.code = "OL";
    e.frame.formName = "frmListenOL";
    e.frame.placement = Placement::LowerPart;
    e.icon = "OL.ico";
    e.footerFlag = true;
    e.exports = true;
    e.templateFile = templateFile;
    e.listKind = Druckausgabeart;
    e.prices = Preisangaben;
    e.head = PrintKopfdaten;
    e.pages = PrintHeaderAndFooter;
    e.plan = olPlan;
    return e;
  }();
  return edition;
}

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
    // The lambda ignores the second argument, so the VELT template depends on the kind alone.
    e.templateFile = [](const std::string& kind, bool) { return veltTemplateFile(kind); };
    e.listKind = DruckausgabeartVELT;
    e.prices = PreisangabenVELT;
    e.head = PrintKopfdatenVELT;
    e.pages = PrintHeaderAndFooterVELT;
    e.plan = veltPlan;
    return e;
  }();
  return edition;
}

}  // namespace kav::walllists
