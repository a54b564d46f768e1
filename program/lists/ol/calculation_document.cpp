#include <algorithm>

#include "platform/textdoc/editor.h"
#include "program/lists/frame/article_lookups.h"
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
constexpr int kWallWidths[] = {716, 2685, 630, 795, 1575, 1665};  // columns 4 to 9

}  // namespace

void Wandangaben_Kalkulation(TenderTable& t, std::string& entry, int32_t& row, int32_t& wall, int32_t& walls,
                             bool& planked) {
  const std::string prefix = DruckOptionText1189();
  std::string field;
  if (takeField(entry, field)) wall = integerOf(field);
  if (takeField(entry, field) && leadingNumber(field) > 0) planked = true;
  const Lookup<std::string> typeText = WandTypText_Kurz(wall);
  // Without it the list is refused: the wall is not written.
  if (!typeText) return;
  const std::string& shortText = *typeText;
  const std::string unit = mainText("Mengeneinheit");
  t.caretTo(row, 1);
  t.insertRows(3);
  const int32_t header = row;
  // Fields 3 to 7; the first missing or empty one ends the header.
  for (int k = 1; k <= 5; ++k) {
    const std::size_t semi = entry.find(';');
    if (semi == std::string::npos || semi == 0) break;
    field = entry.substr(0, semi);
    entry.erase(0, semi + 1);
    if (k == 1) {
      wall = integerOf(field);
      t.setCell(header, 1, prefix + field);
      t.fitWordsToColumn(header, 1);
    } else if (k <= 3) {
      t.setCell(header, k, field);
      if (k == 2) t.fitWordsToColumn(header, 2);
    } else if (k == 4) {
      t.setCell(header, 4, field);
      walls = integerOf(field);
      setMainText("Wandanzahl", std::to_string(walls));
      t.setCell(header, 5, unit);
      ++row;
      for (int c = 5; c <= 9; ++c) t.setWidth(row, c, 100);
      t.setWidth(row, 4, 7600);
      t.caretTo(row, 4);
      t.setCell(row, 4, shortText);
    }
  }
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
  const int32_t count = mainCount("Material");
  t.blockWritten();
  int32_t row = 1;
  int32_t wall = 0, walls = 0;
  for (int32_t i = 0; i < count; ++i) {
    s.NetTotal = 0;
    bool planked = false;
    setMainText("Beplankung", "0");
    std::string entry = mainText("Material", 0, i);
    if (entry.empty()) {
      // The list ends here: no later wall and no single articles.
      if (host.showProgress) host.showProgress(false);
      return;
    }
    // The list is refused.
    if (!usableWallEntry(i, entry)) return;
    if (count >= 2 && i > 0) {
      --row;
      t.caretTo(row, 1);
      t.setCell(row, 1, std::string(1, kFormFeed));
      ++row;
      for (int c = 0; c < 6; ++c) t.setWidth(row, 4 + c, kWallWidths[c]);
      t.caretTo(row, 1);
      t.doc.setSelectionLength(0);
    }
    Wandangaben_Kalkulation(t, entry, row, wall, walls, planked);
    setMainText("Beplankung", planked ? "-1" : "0");
    ++row;
    t.caretTo(row, 4);
    callerRow = row;
    s.FrameLabourSum = 0;
    WandangabenKalkulationTragwerk(t, callerRow, wall);
    s.PlankingLabourSum = 0;
    if (planked) WandangabenKalkulationBeplankung(t, callerRow, wall);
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
  s.WallSum = s.ProjectCalcTotal;
  callerRow = ObjektangabenEinzelartikel(t, callerRow, wall);
  if (host.setProgress) host.setProgress(100);
  if (host.showProgress) host.showProgress(false);
}

}  // namespace kav::walllists
