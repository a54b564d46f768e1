#include "program/lists/velt/velt_calculation.h"

#include "platform/textdoc/editor.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_messages.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/velt/velt_fields.h"
#include "program/lists/velt/velt_furniture.h"
#include "program/lists/velt/velt_single_articles.h"
#include "program/lists/velt/velt_tender.h"
#include "program/lists/velt/velt_texts.h"

namespace kav::walllists {

namespace {

constexpr char kFormFeed = '\f';
constexpr int kTypeRowWidth = 6220, kNarrow = 100;

}  // namespace

bool Wandangaben_KalkulationVELT(TenderTable& t, const WallEntry& wall, int32_t& j) {
  std::string planking = wall.planking;
  bool planked = false;
  const Lookup<int32_t> dialog = WandTypDialogVELT(wall.type);
  const Lookup<std::string> typeText = WandTypText_KurzVELT(wall.type);
  // The list is refused: the wall is not written.
  if (!dialog || !typeText) return false;
  WandangabenBeplankung(planked, planking, *dialog);
  const std::string& shortText = *typeText;
  int32_t r = j;
  t.caretTo(r, 1);
  t.insertRows(3);
  t.setCell(r, 1, Positionsnummer(wall.id));
  t.setCell(r, 2, wall.first);
  t.setCell(r, 3, wall.second);
  t.setCell(r, 4, std::to_string(wall.count));
  if (wall.hasTypeRow) {
    t.setCell(r, 5, "Stück");
    ++r;
    for (int c = 6; c <= 8; ++c) t.setWidth(r, c, kNarrow);
    t.setWidth(r, 5, kTypeRowWidth);
    t.caretTo(r, 5);
    t.setCell(r, 5, shortText);
  }
  ++r;
  t.setCell(r, 5, "Bestehend aus:");
  j = r;
  return planked;
}

void PrintSummeKalkulationWandVELT(TenderTable& t, int32_t& j, int32_t walls) {
  ListState& s = listState();
  if (s.WallSum == 0) return;
  // The net amount of all walls is the count times one wall's; each VAT
  // and gross amount is taken from the net amount beside it.
  const double n = walls, vat = billedVatPercent();
  const Taxed one = taxed(s.WallSum, vat), all = taxed(n * s.WallSum, vat);
  struct Line {
    const char* label;
    double one, every;
  };
  int32_t r = j;
  t.caretTo(r, 5);
  t.insertRows(4);
  for (const Line& line : {Line{"Summe pro Wand", one.net, all.net}, Line{"MwSt. ", one.vat, all.vat},
                           Line{"Summe VELT Strukon-Installationswand", one.gross, all.gross}}) {
    ++r;
    t.setBoldCell(r, 5, line.label);
    t.setBoldCell(r, 8, money(line.one));
    t.setBoldCell(r, 9, money(line.every));
  }
  t.doc.setSelectionLength(0);
  ++r;
  t.setCell(r, 5, "(Preis inkl. " + s.VatPercent + " % MwSt.)");
  t.caretTo(r, 5);
  t.insertRows(1);
  j = r + 1;
  s.ProjectCalcTotal += n * s.WallSum;
  s.WallSum = 0;
}

void PrintIt_KalkulationVELT(TenderTable& t, int32_t& row) {
  ListState& s = listState();
  s.ProjectCalcTotal = 0;
  t.blockWritten();
  const int32_t n = mainEntryCount("Material");
  int32_t j = 1;
  row = j;
  int32_t lastWall = 0;
  bool anyWall = false;
  for (int32_t c = 0; c < n; ++c) {
    s.NetTotal = 0;
    setMainText("Beplankung", "0");
    const WallEntry wall = readWallEntry(c, mainText("Material", 0, c), true);
    // The list is refused, an empty entry as any other it cannot read.
    if (!wall.usable) return;
    // The wall type's dialog tells whether the wall is planked: without the
    // type's texts the wall would be priced as a guess.
    if (refuseWallTypeWithoutTexts(wall.type, c)) return;
    if (anyWall) {
      t.caretTo(j - 1, 1);
      t.setCell(j - 1, 1, std::string(1, kFormFeed));
    }
    const bool planked = Wandangaben_KalkulationVELT(t, wall, j);
    setMainText("Beplankung", planked ? "-1" : "0");
    ++j;
    t.caretTo(j, 4);
    row = j;
    WandangabenKalkulationTragwerkVELT(t, row, wall.id);
    // Planking material the wall's lists hold is billed as the tender and the
    // material list bill it, also for a wall without planking.
    if (planked || holdsPlanking(wall.id)) WandangabenKalkulationBeplankungVELT(t, row, wall.id);
    bool prices = false;
    if (AusgabeMitPreisen(prices)) {
      t.caretTo(row, 4);
      s.WallSum = s.NetTotal;
      s.NetTotal = 0;
      PrintSummeKalkulationWandVELT(t, row, wall.count);
    }
    j = row;
    lastWall = wall.id;
    anyWall = true;
    t.blockWritten();
    if (listLacksData()) return;
    if (!t.processEvents()) return;
  }
  ObjektangabenEinzelartikelVELT(t, row, lastWall);
}

}  // namespace kav::walllists
