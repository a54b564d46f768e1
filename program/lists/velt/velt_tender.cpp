/*
 * Writes the VELT tender body into the list table, one wall entry after another. For each wall it
 * writes the position row, the picture row with the wall-type text and the accessory rows. It then
 * adds the wall's built-in elements and accessories as article rows and, with prices, the base
 * components and the wall's price block. The project's single articles follow after the last wall.
 * ListState's WallSum is cleared per wall, filled by the article rows and base components, and
 * moved into NetTotal by the price block. Any refused read ends the list at once, leaving out the
 * single articles and the missing-picture notice.
 */
#include "program/lists/velt/velt_tender.h"

#include <algorithm>

#include "automation/client.h"
#include "platform/base/paths.h"
#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/wall_sketches.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_fields.h"
#include "program/lists/velt/velt_furniture.h"
#include "program/lists/velt/velt_pictures.h"
#include "program/lists/velt/velt_single_articles.h"
#include "program/lists/velt/velt_texts.h"
#include "program/lists/velt/velt_wall_prices.h"

namespace kav::walllists {

namespace {

using program::app;

constexpr const char* kCrLf = "\r\n";
constexpr char kFormFeed = '\f';
// Beyond the type's row count, at least 15 more fields are read. Accessory fields end at field 28
// of the block.
constexpr int kExtraFields = 15, kLastAccessoryField = 28;

void insertAt(TenderTable& t, int row, int column, int count) {
  t.caretTo(row, column);
  t.insertRows(count);
}

// Opens a new row whose first three columns are narrowed and whose column 4 holds the picture.
// Column 5 holds the wall text, the maker lines and the size note. The planked note names the
// planking thickness from the dialog caption.
void pictureRow(TenderTable& t, int32_t& j, const std::string& file, const std::string& wallText, bool planked,
                const std::string& planking, WallPictures& pictures) {
  ++j;
  for (int c = 1; c <= 3; ++c) t.setWidth(j, c, 10);
  t.setWidth(j, 4, 2945);
  const int pos = t.cellStart(j, 4);
  t.doc.setSelectionStart(pos);
  // A wall entry that names no picture shows none.
  if (!file.empty()) pictures.insert(t, file, pos - 1, j);
  const std::string dims = planked ? "Maße = Rahmenmaße (Maße inkl. " + planking + " mm Beplankung, ohne Fliese)"
                                   : "Maße = Rahmenmaße (Maße ohne Beplankung, ohne Fliese)";
  t.setCell(j, 5, wallText + kCrLf + kCrLf + "Hersteller:VELT - Haskel und Brun GmbH" + kCrLf + "Typ:VELT-Strukon" +
                      kCrLf + "komplett liefern und montieren" + kCrLf + kCrLf + dims + kCrLf);
}

// The wall's block; false when its wall type has no texts (the list is refused).
bool Wandangaben(TenderTable& t, const WallEntry& entry, int32_t index, int32_t& j, int32_t& wall, int32_t& walls,
                 WallPictures& pictures) {
  wall = entry.type;
  if (refuseWallTypeWithoutTexts(wall, index)) return false;
  const int32_t lines = WandTypZeilenanzahlVELT(wall);
  const Lookup<int32_t> dialog = WandTypDialogVELT(wall);
  if (!dialog) return false;
  std::string planking = entry.planking;
  bool planked = false;
  WandangabenBeplankung(planked, planking, *dialog);
  // An unplanked wall uses its type number plus 100: type 12 without planking reads the texts of
  // type 112. That type is checked again for texts.
  if (!planked) wall += 100;
  setMainText("Beplankung", planked ? "-1" : "0");
  if (refuseWallTypeWithoutTexts(wall, index)) return false;
  // The texts of the type the wall is, planked or not.
  const Lookup<std::string> typeText = WandTypTextVELT(wall);
  if (!typeText) return false;
  const std::string& wallText = *typeText;
  // Makes room for the type's rows (its layout hint, possibly 0) before the fields are written.
  insertAt(t, j, 1, lines);
  // Every field up to the last accessory's is read, whatever the count: a
  // short count would leave accessories out. Field k + 1 of the entry is
  // field k of the block.
  const int last = std::min(std::max(lines + kExtraFields, kLastAccessoryField),
                            static_cast<int>(entry.fields.size()) - 1);
  for (int k = 1; k <= last; ++k) {
    const std::string& field = entry.fields[static_cast<std::size_t>(k)];
    if (k >= 6) noteFieldRead(mainEntry("Material", 0, index), k + 1, ReadUse::Printed, std::string());
    if (k == 1) {
      // From here on, `wall` holds the entry's id, not its type. The article lists and base
      // components are looked up by this id.
      wall = entry.id;
      t.setCell(j, 1, Positionsnummer(wall));
    } else if (k == 2 || k == 3 || k == 5) {
      t.setCell(j, k, field);
    } else if (k == 4) {
      // The count the wall is billed by, "3" where the entry holds "3,00".
      walls = entry.count;
      t.setCell(j, 4, std::to_string(walls));
    } else if (k == 6) {
      pictureRow(t, j, field, wallText, planked, planking, pictures);
    } else if (k <= kLastAccessoryField && k % 2 == 1) {
      ++j;
      t.setWidth(j, 5, 1900);
      t.setWidth(j, 7, 705);
      t.setCell(j, 5, field);
    } else if (k <= kLastAccessoryField) {
      t.setWidth(j, 6, 3590);
      t.setCell(j, 6, field);
    }
  }
  return true;
}

// Built-in elements or accessories of the wall: heading and article rows.
void articleBlock(TenderTable& t, int32_t& j, int32_t wall, const char* list, VeltList rule, const char* heading) {
  // The heading gets three inserted rows, and the row moves down only when the insert succeeded.
  // One row is left after the last article.
  const int32_t count = wallListCount(wall, list);
  if (count > 0) {
    t.caretTo(j, 1);
    if (t.insertRows(3)) ++j;
    t.setCell(j, 5, heading);
    ++j;
  }
  for (int32_t m = 0; m < count; ++m) {
    const Lookup<ArticleValue> value = wallArticleValue(wall, list, m);
    // The list is refused: the article is not written.
    if (!value) return;
    if (value->quantity == 0 && value->whole == 0) continue;
    const int16_t kind = listState().ListKind;
    // Only the long and short tender lists write these rows. Any other list kind reads the values
    // but prints nothing here.
    if (kind == kLongTenderList) j = PrintATextLangVELT(t, rule, *value, j);
    if (kind == kShortTenderList) j = PrintATextKurzVELT(t, rule, *value, j);
  }
  if (count > 0) ++j;
}

}  // namespace

bool WandangabenBeplankung(bool& planked, std::string& caption, int32_t wallDialog) {
  int32_t number = 0;
  const std::size_t p = caption.find(';');
  // The dialog number is the whole number before the first ';'. With no ';' or a ';' first, it
  // stays 0.
  if (p != std::string::npos && p > 0) number = integerOf(caption.substr(0, p));
  const int32_t element = wallDialog == 1 ? 404 : wallDialog == 8 ? 611 : wallDialog == 9 ? 735 : 0;
  // Only dialogs 1, 8 and 9 replace the caption with the container's entry. For any other dialog,
  // the caption from the wall entry decides.
  if (element != 0) caption = program::GetContainerValue(number, wallDialog, element, "Caption", 0);
  planked = caption != "0";
  return planked;
}

void PrintItVELT(TenderTable& t, int32_t& lZeilenNr) {
  ListState& s = listState();
  t.blockWritten();
  const auto& container = app().DialogContainer;
  program::NoteSketchesBeforeDrawing();
  // When a dialog container exists, its picture action runs in the main window dialog before any
  // wall is written.
  if (!container.isNothing()) container.tryCall("Action", {0, program::kMainWindowDialog, std::string("ActionBilder")});
  int32_t row = 1;
  int32_t wall = 0, walls = 0;
  const int32_t n = mainEntryCount("Material");
  bool anyWall = false;
  WallPictures pictures;
  for (int32_t i = 0; i < n; ++i) {
    // Both sums start at 0 for each wall, so a wall refused earlier leaves nothing behind.
    s.SectionSum = 0;
    s.WallSum = 0;
    const WallEntry entry = readWallEntry(i, mainText("Material", 0, i), true);
    // The list is refused, an empty entry as any other it cannot read.
    if (!entry.usable) return;
    setMainText("Beplankung", "0");
    // Every wall after the first starts on a new page, marked by a form feed in the last row of
    // the wall before.
    if (anyWall) {
      t.caretTo(row - 1, 1);
      t.setCell(row - 1, 1, std::string(1, kFormFeed));
    }
    if (!Wandangaben(t, entry, i, row, wall, walls, pictures)) return;
    ++row;
    t.caretTo(row, 4);
    // The article blocks continue one row below the wall's block. The shared row returns through
    // `lZeilenNr`.
    lZeilenNr = row;
    articleBlock(t, lZeilenNr, wall, "MaterialEinbauten", VeltList::BuiltIn, "Einbauten in der Wand:");
    articleBlock(t, lZeilenNr, wall, "MaterialArtikel", VeltList::Accessories, "inkl. folgendem Zubehör:");
    if (listLacksData()) return;
    WandangabenGrundbauteileVELT(wall);
    bool prices = false;
    if (AusgabeMitPreisen(prices)) {
      t.caretTo(lZeilenNr, 4);
      PrintSummeAusschreibungWandVELT(t, lZeilenNr, walls);
    }
    row = lZeilenNr;
    anyWall = true;
    t.blockWritten();
  }
  // Passes the last wall's id, so single articles start on a new page. With no wall entries,
  // `wall` is still 0 and no page break is written.
  ObjektangabenEinzelartikelVELT(t, lZeilenNr, wall);
  pictures.tellMissing("Ausschreibung");
}

}  // namespace kav::walllists
