/*
 * Builds the OL edition's window settings once and returns the same object on every call. olPlan
 * maps a list kind to its dialog title key, the routine that prepares its texts and the routine
 * that prints it; the tender and calculation printers are wrapped with their sum blocks, the
 * material list prints its own.
 */
#include "program/lists/ol/ol_edition.h"

#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/page_furniture.h"
#include "program/lists/ol/calculation.h"
#include "program/lists/ol/detail_list.h"
#include "program/lists/ol/exports.h"
#include "program/lists/ol/material_list.h"
#include "program/lists/ol/tender_sums.h"
#include "program/lists/ol/tender_walls.h"

namespace kav::walllists {

namespace {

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
  if (kind == "Material") return {"Dialogtitel_Material", Zusatztext_Material, PrintIt_Material};
  // Any kind not matched above, including an empty one, gets the detail list.
  return {"Dialogtitel_Detail", Zusatztext_Details, PrintIt_Details, true};
}

}  // namespace

const ListEdition& olEdition() {
  // A function-local static is initialised once, on first call, by this lambda.
  static const ListEdition edition = [] {
    ListEdition e;
    e.code = "OL";
    e.frame.formName = "frmListenOL";
    e.frame.placement = Placement::LowerPart;
    e.icon = "OL.ico";
    e.footerFlag = true;
    e.exports = {cmdGAEB_export, cmdUGL_export};
    e.templateFile = templateFile;
    e.listKind = Druckausgabeart;
    e.prices = Preisangaben;
    e.pricesPrinted = [] { return AusgabeOhnePreise(); };
    e.head = PrintKopfdaten;
    e.pages = PrintHeaderAndFooter;
    e.plan = olPlan;
    return e;
  }();
  return edition;
}

}  // namespace kav::walllists
