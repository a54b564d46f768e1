#include "automation/client.h"
#include "platform/base/numbers.h"
#include "platform/forms/application.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/ol/exports.h"
#include "program/lists/ol/material_groups.h"
#include "program/lists/ol/measured_articles.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

namespace {

using automation::AutoRef;
using program::app;

constexpr int32_t kHeaderDialog = 81;

const char* orderUnit(MaterialUnit unit) {
  switch (unit) {
    case MaterialUnit::Metre: return "M";
    case MaterialUnit::Kilogram: return "KG";
    case MaterialUnit::Piece: break;
  }
  return "ST";
}

AutoRef& writer() {
  if (app().UglWriter.isNothing()) app().UglWriter = automation::CreateObject("kavugl");
  return app().UglWriter;
}

void PrintKopfdatenUGL_Export(const AutoRef& w) {
  static const std::pair<const char*, int32_t> fields[] = {
      {"KundenNummer", 1842},  {"HaendlerNummer", 1844}, {"AnfrageArt", 1846},      {"AnfrageNummer", 1848},
      {"AuftragsText", 1856}, {"VorgangsNummer", 1858}, {"WaehrungsKuerzel", 1850}};
  for (const auto& [property, element] : fields) w.put(property, dialogText(kHeaderDialog, element, "Caption"));
  std::string clerk = dialogText(90, 1171, "Caption");
  if (clerk.empty()) clerk = dialogText(93, 1160, "Caption");
  w.put("Sachbearbeiter", clerk);
}

// The articles of the seven sums, in the material list's order.
void addArticles(const AutoRef& w) {
  for (const MaterialGroup& g : kMaterialGroups) {
    const char* list = g.list;
    const int32_t count = mainEntryCount(list);
    for (int32_t i = 0; i < count; ++i) {
      const Lookup<ArticleValue> value = mainArticleValue(list, 0, i);
      // The order is refused: nothing more is added to it.
      if (!value) break;
      const int32_t id = value->id;
      if (value->quantity == 0) continue;
      // A count of pieces with a fraction is ordered as the material list
      // bills it: not at all.
      const Lookup<double> exact = olQuantity(*value);
      if (!exact) break;
      // Each article is ordered with the quantity of its material line as
      // it stands, decimals included, in the unit the material list gives
      // it: pieces ("ST"), metres ("M": the profile, the joint tape) or
      // kilograms ("KG": the filler); a pair of rails as two rails each,
      // counted from the whole number. The profile's length is listed in
      // millimetres and priced per metre: it is ordered in the metres the
      // material list bills, so that its line total is the list's and not a
      // thousand times that.
      const MaterialUnit unit = materialUnit(g.rules, id);
      double quantity = countedQuantity(id, *exact);
      if (id == kProfileLength && unit == MaterialUnit::Metre) quantity /= 1000;
      const Lookup<std::string> number = ArtikelnummerProArtikel(id), text = BezeichnungProArtikel(id);
      const Lookup<double> looked = PreisProArtikel(id);
      // The order is refused: nothing more is added to it.
      if (!number || !text || !looked) break;
      // The order passes the unit price to the cent.
      const double price = roundHalfAwayFromZero(*looked, 2);
      w.call("AddArtikel", {*number, *text, *text, quantity, price, price, std::string(orderUnit(unit))});
    }
  }
}

void PrintIt_UGL(const AutoRef& w) {
  // A piece's fraction among the single articles refuses the order naming
  // the entry the user wrote, not the sum it went into.
  if (singleArticleFractionsBillable()) addArticles(w);
  // No order is written on a price the lists refuse to bill, nor on an
  // article the price list cannot give.
  if (!notedPricedRefusal().empty()) {
    warn(notedPricedRefusal() + " Die UGL-Datei wird nicht geschrieben.");
    return;
  }
  w.call("Write");
}

}  // namespace

void cmdUGL_export() {
  forms::HourglassScope hourglass;
  clearRefusal();
  const FirstRowsKept rows;
  Zusatztext_Ausschreibung();
  Zusatztext_Ausschreibung_Abmessungen();
  {
    const AutoRef& w = writer();
    PrintKopfdatenUGL_Export(w);
    PrintIt_UGL(w);
  }
  app().UglWriter = automation::CreateObject("kavugl");
}

}  // namespace kav::walllists
