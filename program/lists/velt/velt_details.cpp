/*
 * Writes the VELT detail list into a tender table, one block per entry of the project's "Material"
 * list. Each block has three heading rows, then one row per profile piece, wall material article
 * and built-in element, then a picture row and a closing note. PrintIt_DetailsVELT drives the loop
 * and passes one row counter through Wandangaben_Details and WandangabenDetail_Bauteile, and each
 * of them advances it as it inserts rows. A failed entry or lookup stops the list where it stands.
 * Pictures that cannot be placed are gathered in one WallPictures object and reported after the
 * last wall.
 */
#include "program/lists/velt/velt_details.h"

#include <algorithm>
#include <string>

#include "automation/client.h"
#include "platform/base/paths.h"
#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/wall_sketches.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_fields.h"
#include "program/lists/velt/velt_pictures.h"
#include "program/lists/velt/velt_texts.h"

namespace kav::walllists {

namespace {

using program::app;

constexpr char kFormFeed = '\f';
constexpr const char* kNote =
    "Die Darstellung der Wände versteht sich sinnbildlich. "
    "Die genaue Anordnung der Teile entnehmen Sie bitte unserer Montageanleitung.";

// Inserts `count` rows at `row`; callers then fill them and move their own row counter.
void addRows(TenderTable& t, int row, int count) {
  t.caretTo(row, 1);
  t.insertRows(count);
}

void formFeed(TenderTable& t, int row) {
  t.caretTo(row, 1);
  t.setCell(row, 1, std::string(1, kFormFeed));
}

// The wall's heading; false when its wall type has no texts (the list is refused).
bool Wandangaben_Details(TenderTable& t, const WallEntry& entry, int32_t index, int32_t& j, int32_t& wall) {
  wall = entry.type;
  if (refuseWallTypeWithoutTexts(wall, index)) return false;
  const Lookup<std::string> typeText = WandTypText_KurzVELT(wall);
  if (!typeText) return false;
  const std::string& s = *typeText;
  // Three rows: position, the two texts and "Stück"; then the type text; then "Bestehend aus:".
  // `j` ends on the third row and the caller steps past it.
  addRows(t, j, 3);
  // From here `wall` holds the wall's number, not its type, and the caller passes that number on
  // as the container's product and the picture's name.
  wall = entry.id;
  t.setCell(j, 1, Positionsnummer(wall));
  t.setCell(j, 2, entry.first);
  t.setCell(j, 3, entry.second);
  t.setCell(j, 4, "Stück");
  ++j;
  t.setCell(j, 4, s);
  ++j;
  t.setCell(j, 4, "Bestehend aus:");
  return true;
}

// Writes one part row at `j` and moves `j` past it, so rows follow each other in the order the
// callers write them.
void partRow(TenderTable& t, int32_t& j, const std::string& position, int32_t article, const std::string& description,
             const std::string& quantity, const char* unit) {
  const Lookup<std::string> number = ArtikelnummerProArtikel(article, veltArticles());
  // The list is refused: the part is not written.
  if (!number) return;
  addRows(t, j, 1);
  t.setCell(j, 2, position);
  t.setCell(j, 3, *number);
  t.setCell(j, 4, description);
  t.setCell(j, 5, quantity);
  t.setCell(j, 6, unit);
  ++j;
}

void WandangabenDetail_Bauteile(TenderTable& t, int32_t& j, int32_t wall, WallPictures& pictures) {
  // A project with no "Material" entries writes no parts, picture or note.
  if (mainEntryCount("Material") <= 0) return;
  const RegionalSettings& regional = RegionalSettings::current();
  std::string last, description, field;
  int32_t counter = 0;
  // Profile pieces come first. Their labels are position numbers, and `counter` keeps the last one
  // so that the material positions after them continue the numbering.
  for (int32_t m = 0, n = wallListCount(wall, "DetailWand"); m < n; ++m) {
    std::string value = program::GetContainerValue(wall, 0, 0, "DetailWand", m);
    const EntryLookup entry(wallListName("DetailWand", wall), wallEntry("DetailWand", m), value);
    // A part's label, its description and its length in millimetres.
    const Lookup<std::string> label = entry.filledText(1), named = entry.filledText(2);
    const Lookup<double> length = entry.quantity(3, ReadUse::Quantity);
    if (!label || !named || !length) return;
    last = *label;
    description = *named;
    // Underscores in a description print as spaces, e.g. "Profil_CW" becomes "Profil CW".
    std::replace(description.begin(), description.end(), '_', ' ');
    // A zero-length piece is not written, but its label still counts as the last position.
    if (*length == 0) continue;
    counter = integerOf(last);
    partRow(t, j, last, kVeltMetreArticle, description, regional.format(*length, "#,###,##0"), "mm");
  }
  // Gives each further article the next position after `counter`. When its description is not
  // found, no row is written and the number is not used up.
  auto named = [&](int32_t id, const std::string& quantity, const char* unit) {
    const Lookup<std::string> text = BezeichnungProArtikel(id, veltArticles());
    if (!text) return;
    last = Positionsnummer(++counter);
    partRow(t, j, last, id, *text, quantity, unit);
  };
  for (int32_t m = 0, n = wallListCount(wall, "MaterialWand"); m < n; ++m) {
    const Lookup<ArticleValue> v = wallArticleValue(wall, "MaterialWand", m);
    if (!v) return;
    // The metre article is skipped here because its pieces were already listed from "DetailWand";
    // values with neither quantity nor whole pieces are skipped too.
    if (v->id == kVeltMetreArticle || (v->quantity == 0 && v->whole == 0)) continue;
    if (v->id == kVeltFiller) {
      // The filler prints its kilograms divided by its yield, e.g. 4 entered gives 4 / 0.8 = 5.
      named(v->id, threeDecimals(v->quantity / kVeltFillerYield), "kg");
    } else if (v->id == kVeltTape) {
      named(v->id, program::realText(v->quantity), "kg");
    } else {
      // Whole pieces: a fraction refuses the list.
      if (!wholePieces(*v)) return;
      named(v->id, std::to_string(v->whole), "Stück");
    }
  }
  for (int32_t m = 0, n = wallListCount(wall, "MaterialEinbauten"); m < n; ++m) {
    const Lookup<ArticleValue> v = wallArticleValue(wall, "MaterialEinbauten", m);
    if (!v) return;
    if (v->quantity == 0) continue;
    // Whole pieces, or a measured article's metres or kilograms.
    const Lookup<double> quantity = billedQuantity(*v, isVeltMeasured(v->id));
    if (!quantity) return;
    named(v->id, program::realText(*quantity), isVeltMeasured(v->id) ? veltMeasure(v->id, "m") : "Stück");
  }
  t.doc.setSelectionLength(0);
  // Three rows follow the parts: a spacer, which may carry a page break, the picture row and the
  // note row; `j` moves to the picture row.
  addRows(t, j, 3);
  ++j;
  const double v = leadingNumber(last);
  // A page break goes before the picture when the last position is above 20, or above 9 on wall 1;
  // e.g. position "21" on wall 2 breaks the page.
  if ((v > 20 && wall > 1) || (v > 9 && wall == 1)) formFeed(t, j - 1);
  // Column 4 is widened and every other column narrowed, so that the picture gets almost the whole
  // row.
  for (int c : {1, 2, 3, 5, 6}) t.setWidth(j, c, 100);
  t.setWidth(j, 4, 9848);
  const int q = t.cellStart(j, 4);
  t.doc.setSelectionStart(q);
  // The picture is named after the wall's number, e.g. wall 3 gives "3.bmp", and is placed just
  // before the start of cell 4.
  pictures.insert(t, std::to_string(wall) + ".bmp", q - 1, 1);
  ++j;
  t.setCell(j, 4, kNote);
  ++j;
}

}  // namespace

void PrintIt_DetailsVELT(TenderTable& t, int32_t& lZeilenNr) {
  t.blockWritten();
  const auto& container = app().DialogContainer;
  // The sketches are noted and, where a dialog container exists, the action library is asked to
  // draw the detail pictures before any of them is inserted.
  program::NoteSketchesBeforeDrawing();
  if (!container.isNothing()) {
    container.tryCall("Action", {0, program::kMainWindowDialog, std::string("ActionBilderDetails")});
  }
  int32_t row = 1;
  int32_t wall = 0;
  const int32_t n = mainEntryCount("Material");
  bool anyWall = false;
  WallPictures pictures;
  for (int32_t c = 0; c < n; ++c) {
    const WallEntry entry = readWallEntry(c, mainText("Material", 0, c), false);
    // The list is refused, an empty entry as any other it cannot read; it
    // prints no count.
    if (!entry.usable) return;
    // Every wall after the first starts a new page, through a form feed on the row before its
    // heading.
    if (anyWall) formFeed(t, row - 1);
    anyWall = true;
    if (!Wandangaben_Details(t, entry, c, row, wall)) return;
    // Steps past "Bestehend aus:" to the first part row.
    ++row;
    t.caretTo(row, 4);
    // `lZeilenNr` carries the row into the parts writer and back out.
    lZeilenNr = row;
    WandangabenDetail_Bauteile(t, lZeilenNr, wall, pictures);
    row = lZeilenNr;
    t.blockWritten();
  }
  // Missing pictures are reported once, and only when every wall was written; an early return
  // skips this report.
  pictures.tellMissing("Detailliste");
}

}  // namespace kav::walllists
