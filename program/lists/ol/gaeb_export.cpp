/*
 * Writes the tender as a GAEB bill of quantities through an automation writer object.
 * cmdGAEB_export prepares the tender texts, fills the writer's header and hands it to
 * PrintIt_GAEB, which adds one lot and, for each "Material" entry, a position with the wall count
 * and the wall's long text, followed by the wall's articles and modules; the project's single
 * articles close as a position of their own. The "Wandanzahl" main text carries the current wall
 * count from PrintIt_GAEB to PrintATextKurz_GAEB and is set back to "0" after the walls. Write
 * runs only when refuseExportOnData does not refuse, and renewGaebWriter then replaces the writer.
 */
#include <algorithm>
#include <cmath>

#include "automation/client.h"
#include "platform/forms/application.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/frame/gaeb_writer.h"
#include "program/lists/ol/exports.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/measured_articles.h"
#include "program/lists/ol/olmaterial_text.h"
#include "program/lists/ol/tender_walls.h"
#include "program/lists/ol/wall_entry.h"
#include "program/lists/ol/wall_type_texts.h"

namespace kav::walllists {

namespace {

using automation::AutoRef;
using program::app;

constexpr const char* kCrLf = "\r\n";

std::string z(int n) { return mainText("Zusatztext_Ausschreibung" + std::to_string(n)); }

void PrintKopfdatenGAEB_Export(const AutoRef& w) { gaebHeader(w, {1814, 1816, 1818, 1826, 1828, 1830, 1832}); }

void PrintATextKurz_GAEB(const AutoRef& w, int32_t articleId, double quantity) {
  const Lookup<std::string> text = olMaterialText(articleId), unit = olMaterialUnit(articleId),
                            number = olMaterialNumber(articleId);
  // The export is refused: nothing is written of it.
  if (!text || !unit || !number) return;
  const double q = countedQuantity(articleId, quantity);
  int32_t walls = integerOf(mainText("Wandanzahl"));
  // The single articles are written after "Wandanzahl" is set to "0", so this makes them billed
  // once rather than zero times.
  if (walls == 0) walls = 1;
  w.call("BeginSubPos");
  // The wall count multiplies the line: three pairs of rails (counted twice, so 6) on a wall built
  // 4 times gives a quantity of 24.
  w.call("SetMenge", {q * walls});
  w.call("SetEinheit", {*unit});
  w.call("SetKurzText", {*number});
  // "~" breaks the long text's lines, as in the tender.
  std::string longText = *text;
  w.call("SetLangText", {AddCRLF(longText)});
  w.call("EndSubPos");
}

// The articles of one of the wall's lists, or of the project's single
// articles, each with the quantity the tender bills: a measured article's
// with its decimals, any other's in whole pieces, a piece's fraction
// refusing the export.
void articles(const AutoRef& w, const std::string& list, int32_t element) {
  const int32_t count = mainEntryCount(list, element);
  for (int32_t i = 0; i < count; ++i) {
    const Lookup<ArticleValue> value = mainArticleValue(list, element, i);
    // The export is refused: nothing more is written of it.
    if (!value) return;
    const Lookup<double> quantity = olQuantity(*value);
    if (!quantity) return;
    // Zero quantities are skipped, and articles are written only for the tender list kind; the
    // wall position itself is written regardless.
    if (*quantity != 0 && listState().ListKind == kTenderList) PrintATextKurz_GAEB(w, value->id, *quantity);
  }
}

void ObjektangabenEinzelartikel_GAEB(const AutoRef& w) {
  if (mainEntryCount("MaterialArtikel") <= 0) return;
  w.call("BeginLVPos", {1, std::string("Artikel")});
  articles(w, "MaterialArtikel", 0);
  w.call("EndLVPos");
}

void PrintIt_GAEB(const AutoRef& w, const BuildHost& host) {
  // All positions go into this single lot.
  w.call("AddLos", {std::string("dummylos")});
  const int32_t count = mainEntryCount("Material");
  if (host.showProgress) host.showProgress(true);
  if (host.setProgress) host.setProgress(1);
  for (int32_t i = 0; i < count; ++i) {
    const std::string entry = mainText("Material", 0, i);
    // The export is refused, an empty entry as any other it cannot read; it
    // writes no header texts.
    if (!usableWallEntry(i, entry, {.planking = true, .count = true})) break;
    int32_t wallType = 0, wall = 0, walls = 0;
    const std::string text = gaebWallText(i, entry, wallType, wall, walls);
    // Set before the wall's articles so PrintATextKurz_GAEB multiplies them by this wall's count.
    setMainText("Wandanzahl", std::to_string(walls));
    const Lookup<std::string> info = WandTypText_GAEB(wallType);
    // The export is refused: nothing more is written of it.
    if (!info || listLacksData()) break;
    w.call("BeginLVPos", {1, *info});
    w.call("BeginSubPos");
    w.call("SetMenge", {static_cast<double>(walls)});
    w.call("SetEinheit", {std::string("Stck")});
    w.call("SetLangText", {text});
    w.call("EndSubPos");
    articles(w, "ArtikelWand", wall);
    articles(w, "ModuleWand", wall);
    w.call("EndLVPos");
    // With 3 walls, the first gives 33, the last 100; the clamp keeps the bar at 1 or more.
    if (host.setProgress) host.setProgress(std::clamp(static_cast<int>(100.0 * (i + 1) / count), 1, 100));
  }
  setMainText("Wandanzahl", "0");
  ObjektangabenEinzelartikel_GAEB(w);
  if (refuseExportOnData("Die GAEB-Datei wird nicht geschrieben.")) return;
  w.call("Write");
}

}  // namespace

std::string gaebWallText(int32_t index, const std::string& entry, int32_t& wallType, int32_t& wall, int32_t& walls) {
  const WallFields fields = wallFields(entry);
  wallType = integerOf(fields.type);
  const std::string& planking = fields.planking;
  const double pv = leadingNumber(planking);
  wall = integerOf(fields.number);
  walls = integerOf(fields.count);
  std::string t;
  // The planking's leading number picks the opening: 18 names the planking between texts 7 and 8,
  // 25 adds text 9 to text 15, any other value gives text 15 alone.
  if (pv == 18) {
    t = z(7) + " " + planking + " " + z(8);
  } else if (pv == 25) {
    t = z(15) + " " + z(9);
  } else {
    t = z(15);
  }
  // The count is taken with the wall type as its element.
  if (mainEntryCount("MaterialArtikel", wallType) > 0) t += kCrLf + z(10);
  t += std::string(kCrLf) + kCrLf + kCrLf;
  t += dimensionLines(wallType, fields.dimensions, index);
  // Any planking with a positive leading number is named in the closing text, otherwise text 14
  // stands alone.
  t += pv > 0 ? z(12) + " " + planking + " " + z(13) : z(14);
  return t;
}

void cmdGAEB_export(const BuildHost& host) {
  forms::HourglassScope hourglass;
  clearRefusal();
  const FirstRowsKept rows;
  Zusatztext_Ausschreibung();
  Zusatztext_Ausschreibung_Abmessungen();
  {
    const AutoRef& w = gaebWriter();
    PrintKopfdatenGAEB_Export(w);
    PrintIt_GAEB(w, host);
  }
  if (host.setProgress) host.setProgress(100);
  if (host.showProgress) host.showProgress(false);
  renewGaebWriter();
}

}  // namespace kav::walllists
