/*
 * Drives the calculation over the project's walls. For each "Material" entry it writes a header,
 * the frame-component block, the planking block when needed and, with prices, the wall's sum
 * block; the project's single articles follow. The blocks add into the shared ListState sums, and
 * NetTotal is reset per wall so that it holds only that wall's block totals when the sum block
 * reads it. Progress goes through the table's host, and the loop stops when event processing fails
 * or the list lacks data.
 */
#include <algorithm>

#include "platform/textdoc/editor.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/ol/calculation.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/tender_sums.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/frame/wall_progress.h"
#include "program/lists/ol/wall_entry.h"
#include "program/lists/ol/wall_type_texts.h"

namespace kav::walllists {

namespace {

constexpr char kFormFeed = '\f';
// Widths of columns 4 to 9, set again on the row after the form feed between walls.
constexpr int kWallWidths[] = {716, 2685, 630, 795, 1575, 1665};  // columns 4 to 9

}  // namespace

void Wandangaben_Kalkulation(TenderTable& t, const WallFields& entry, int32_t& row, int32_t& wall, int32_t& walls,
                             bool& planked) {
  const std::string prefix = DruckOptionText1189();
  // This is set before the type text is checked, so `planked` can be true even when the wall
  // header is not written.
  if (leadingNumber(entry.planking) > 0) planked = true;
  const Lookup<std::string> typeText = WandTypText_Kurz(integerOf(entry.type));
  // Without it the list is refused: the wall is not written.
  if (!typeText) return;
  const std::string& shortText = *typeText;
  t.caretTo(row, 1);
  t.insertRows(3);
  // Each field in its own column, whatever the fields before it hold.
  wall = integerOf(entry.number);
  // wallHeaderRow writes the first of the three rows and returns the wall count that the sum block
  // later multiplies by.
  walls = wallHeaderRow(t, row, entry, prefix);
  ++row;
  for (int c = 5; c <= 9; ++c) t.setWidth(row, c, 100);
  t.setWidth(row, 4, 7600);
  t.caretTo(row, 4);
  t.setCell(row, 4, shortText);
  ++row;
  t.setWidth(row, 5, 100);
  t.setWidth(row, 4, 3286);
  t.caretTo(row, 4);
  t.setCell(row, 4, mainText("Zusatztext_Kalkulation1"));
}

void PrintIt_Kalkulation(TenderTable& t, int32_t& callerRow) {
  ListState& s = listState();
  s.ProjectCalcTotal = s.WallMaterialSum = s.WallLabourSum = 0;
  const BuildHost& host = t.host;
  if (host.showProgress) host.showProgress(true);
  if (host.setProgress) host.setProgress(1);
  const int32_t count = mainEntryCount("Material");
  t.blockWritten();
  int32_t row = 1;
  int32_t wall = 0, walls = 0;
  for (int32_t i = 0; i < count; ++i) {
    s.NetTotal = 0;
    bool planked = false;
    setMainText("Beplankung", "0");
    const std::string entry = mainText("Material", 0, i);
    // The list is refused, an empty entry as any other it cannot read.
    if (!usableWallEntry(i, entry, kEveryWallField)) return;
    // From the second wall on, a form feed goes into column 1 of the row above `row`, and the row
    // after it gets the wall widths.
    if (count >= 2 && i > 0) {
      --row;
      t.caretTo(row, 1);
      t.setCell(row, 1, std::string(1, kFormFeed));
      ++row;
      for (int c = 0; c < 6; ++c) t.setWidth(row, 4 + c, kWallWidths[c]);
      t.caretTo(row, 1);
      t.doc.setSelectionLength(0);
    }
    Wandangaben_Kalkulation(t, wallFields(entry), row, wall, walls, planked);
    // While this wall's blocks are written, the main window's "Beplankung" text holds -1 for a
    // planked wall and 0 otherwise.
    setMainText("Beplankung", planked ? "-1" : "0");
    ++row;
    t.caretTo(row, 4);
    callerRow = row;
    s.FrameLabourSum = 0;
    const bool holdsPlanking = WandangabenKalkulationTragwerk(t, callerRow, wall);
    s.PlankingLabourSum = 0;
    // Planking material the wall's lists hold is billed as the tender and
    // the material list bill it, also for a wall without planking.
    if (planked || holdsPlanking) WandangabenKalkulationBeplankung(t, callerRow, wall);
    // CalculationFlags::read takes this as the prices flag. Each block resets WallSum, while
    // NetTotal collects both blocks' totals, so the wall's sum block gets them from NetTotal.
    if (AusgabeOhnePreise()) {
      t.caretTo(callerRow, 4);
      s.WallSum = s.NetTotal;
      s.NetTotal = 0;
      PrintSummeKalkulationWand(t, callerRow, walls);
    }
    row = callerRow;
    t.blockWritten();
    if (!t.processEvents() || listLacksData()) return;
    if (host.setProgress) host.setProgress(wallProgress(count, i + 1));
  }
  // The single articles follow with WallSum set to the total of the walls so far.
  s.WallSum = s.ProjectCalcTotal;
  callerRow = ObjektangabenEinzelartikel(t, callerRow, wall);
  if (host.setProgress) host.setProgress(100);
  if (host.showProgress) host.showProgress(false);
}

}  // namespace kav::walllists
