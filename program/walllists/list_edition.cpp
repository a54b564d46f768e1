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
#include "program/walllists/velt_details.h"
#include "program/walllists/velt_furniture.h"
#include "program/walllists/velt_material.h"
#include "program/walllists/velt_sums.h"
#include "program/walllists/velt_tender.h"

namespace kav::walllists {

namespace {

ListPlan olPlan(const std::string& kind) {
  if (kind == "Ausschreibung") {
    return {"Dialogtitel_Ausschreibung",
            [] {
              Zusatztext_Ausschreibung();
              Zusatztext_Ausschreibung_Abmessungen();
            },
            [](TenderTable& t, int16_t& row) {
              PrintIt_Ausschreibung(t, row);
              PrintSummeAusschreibung(t, row);
            }};
  }
  if (kind == "Kalkulation") {
    return {"Dialogtitel_Kalkulation", Zusatztext_Kalkulation, [](TenderTable& t, int16_t& row) {
              PrintIt_Kalkulation(t, row);
              PrintSummeKalkulation(t, row);
            }};
  }
  if (kind == "Material") return {"Dialogtitel_Material", Zusatztext_Material, PrintIt_Material};
  return {"Dialogtitel_Detail", Zusatztext_Details, PrintIt_Details, true};
}

ListPlan veltPlan(const std::string& kind) {
  if (kind == "Ausschreibung") {
    return {nullptr, nullptr, [](TenderTable& t, int16_t& row) {
              PrintItVELT(t, row);
              PrintSummeAusschreibungVELT(t, row);
            }};
  }
  if (kind == "Kalkulation") return {nullptr, nullptr, PrintSummeKalkulationVELT};
  if (kind == "Material") return {nullptr, nullptr, PrintIt_MaterialVELT};
  return {nullptr, nullptr, PrintIt_DetailsVELT, true};
}

}  // namespace

const ListEdition& olEdition() {
  static const ListEdition edition{"OL",           "frmListenOL",         "OL.ico", true,
                                   true,           templateFile,          Druckausgabeart,
                                   Preisangaben,   PrintKopfdaten,        PrintHeaderAndFooter,
                                   PrintHeaderAndFooter_Detailliste, olPlan};
  return edition;
}

const ListEdition& veltEdition() {
  static const ListEdition edition{"VELT",
                                   "frmListenVELT",
                                   "VELT.ico",
                                   false,
                                   false,
                                   [](const std::string& kind, bool) { return veltTemplateFile(kind); },
                                   DruckausgabeartVELT,
                                   PreisangabenVELT,
                                   PrintKopfdatenVELT,
                                   PrintHeaderAndFooterVELT,
                                   PrintHeaderAndFooter_Detailliste,
                                   veltPlan,
                                   true,
                                   {false, "Druckvorschau", true}};
  return edition;
}

}  // namespace kav::walllists
