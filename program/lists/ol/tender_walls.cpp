#include "program/lists/ol/tender_walls.h"

#include <string>
#include <vector>

#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/startup/wall_sketches.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/tender_components.h"
#include "program/lists/ol/tender_sums.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/frame/wall_progress.h"
#include "program/lists/ol/wall_entry.h"
#include "program/lists/ol/wall_type_texts.h"

namespace kav::walllists {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr char kFormFeed = '\f';
// The wall entry's field that holds its first dimension value.
constexpr int kFirstDimensionField = 7;

std::string z(int n) { return mainText("Zusatztext_Ausschreibung" + std::to_string(n)); }

// The stop code of a wall ("0" to "5") as its caption.
std::string valueText(const std::string& value, const std::string& unit) {
  static const std::pair<const char*, int> codes[] = {{"0", 5}, {"1", 6}, {"2", 9}, {"3", 10}, {"4", 14}, {"5", 15}};
  for (const auto& [code, caption] : codes) {
    if (value == code) return mainText("Wandabmessungen_" + std::to_string(caption));
  }
  return value + " " + unit;
}

std::string closingText(const std::string& code, int32_t wall) {
  std::string w = mainText("WandCode", wall);
  std::size_t blank = w.find(' ');
  if (blank != std::string::npos && blank >= 1) w = code + " " + w.substr(blank + 1);
  return kCrLf + z(3) + kCrLf + z(4) + kCrLf + z(5) + w + kCrLf + z(6) + kCrLf;
}

}  // namespace

std::string dimensionLines(int32_t wallType, const std::string& values, int32_t entry) {
  const std::vector<std::string> captions = wallDimensionCaptions(wallType);
  const std::vector<std::string> given = entryFields(values);
  // An entry that ends at its count gives no dimensions: its wall is
  // described without them. One that gives them gives each.
  if (given.empty()) return "";
  const std::string unit = mainText("Zusatztext_Mengeneinheit5");
  std::string out, pending;
  // Each caption takes the value in its place, one to one. A caption the
  // data leave empty is printed empty: its value follows it as any other.
  for (std::size_t k = 0; k < captions.size(); ++k) {
    const int field = kFirstDimensionField + static_cast<int>(k);
    // A value the entry leaves empty or lacks would leave its caption
    // without its measure: one case, noted naming its field.
    if (k >= given.size() || given[k].find_first_not_of(" \t") == std::string::npos) {
      noteEmptyWallField(entry, field);
      break;
    }
    const std::string& label = captions[k];
    const std::string& value = given[k];
    noteFieldRead(mainEntry("Material", 0, entry), field, ReadUse::Printed);
    if (!label.empty() && label.front() == '(') {
      pending = label + " " + value + " " + unit + " " + mainText("Wandabmessungen_Zusatz2");
      continue;
    }
    if (label != "Anschlag") out += label;
    if (!pending.empty()) {
      out += value + " " + unit + " " + pending + kCrLf;
      pending.clear();
    } else {
      out += valueText(value, unit) + kCrLf;
    }
  }
  return out;
}

std::string Wandangaben_Ausschreibung(TenderTable& t, int32_t index, const WallFields& entry, int32_t& row,
                                      int32_t& wall, int32_t& walls, bool& planked) {
  const std::string prefix = DruckOptionText1189();
  const int32_t wallType = integerOf(entry.type);
  const std::string& planking = entry.planking;
  const double pv = leadingNumber(planking);
  if (pv > 0) planked = true;

  const int32_t typeRows = WandTypZeilenanzahl(wallType);
  const Lookup<WallTypeText> typeText = WandTypText(wallType);
  // Without it the list is refused: the wall is not written.
  if (!typeText) return "";
  const int32_t rows = typeRows == 0 ? 4 : typeRows;
  const std::string& code = typeText->code;
  std::string text = typeText->text;

  t.caretTo(row, 1);
  t.insertRows(rows);
  const int32_t number = integerOf(entry.number);
  walls = wallHeaderRow(t, row, entry, prefix);

  ++row;
  for (int c = 1; c <= 3; ++c) t.setWidth(row, c, 10);
  t.setWidth(row, 4, 2804);
  int p = t.cellStart(row, 4);
  // Only a sketch drawn for this document; the cell stays empty without one.
  const std::string picture = program::DrawnSketch(number);
  if (!picture.empty()) t.doc.insertPicture(picture, p - 1, 100, 100, number);

  // The wall type's text marks its line breaks like every catalogue text.
  std::string d = AddCRLF(text) + kCrLf;
  if (pv == 18) {
    d += z(7) + " " + planking + " " + z(8);
  } else if (pv == 25) {
    d += z(15) + " " + z(9);
  } else {
    d += z(15);
  }
  if (mainEntryCount("MaterialArtikel", wallType) > 0) d += kCrLf + z(10);
  d += kCrLf + z(11) + kCrLf + kCrLf;
  if (DruckOption1178()) d += dimensionLines(wallType, entry.dimensions, index);
  d += pv > 0 ? z(12) + " " + planking + " " + z(13) : z(14);
  t.setCell(row, 5, d);
  wall = number;
  return code;
}

void PrintIt_Ausschreibung(TenderTable& t, int32_t& callerRow) {
  ListState& s = listState();
  s.ProjectCalcTotal = s.WallMaterialSum = s.WallLabourSum = s.SectionSum = s.WallSum = 0;
  const BuildHost& host = t.host;
  if (host.showProgress) host.showProgress(true);
  if (host.setProgress) host.setProgress(1);
  if (!t.processEvents()) return;
  t.blockWritten();
  const auto& container = program::app().DialogContainer;
  program::NoteSketchesBeforeDrawing();
  if (!container.isNothing()) container.tryCall("Action", {0, program::kMainWindowDialog, std::string("ActionBilder")});

  int32_t row = 1;
  int32_t wall = 0;
  const int32_t count = mainEntryCount("Material");
  for (int32_t i = 0; i < count; ++i) {
    s.SectionSum = s.WallSum = 0;
    const std::string entry = mainText("Material", 0, i);
    // The list is refused, an empty entry as any other it cannot read.
    if (!usableWallEntry(i, entry, kEveryWallField)) return;
    setMainText("Beplankung", "0");
    bool planked = false;
    if (i > 0) {
      --row;
      t.caretTo(row, 1);
      t.setCell(row, 1, std::string(1, kFormFeed));
      ++row;
    }
    int32_t walls = 0;
    const std::string code = Wandangaben_Ausschreibung(t, i, wallFields(entry), row, wall, walls, planked);
    setMainText("Beplankung", planked ? "-1" : "0");
    ++row;
    t.caretTo(row, 4);
    callerRow = row;
    WandangabenEinzelartikel(t, callerRow, wall);
    WandangabenEinbauelemente(t, callerRow, wall);
    row = callerRow;
    t.setCell(row, 5, closingText(code, wall));
    WandangabenGrundbauteile(wall);
    if (AusgabeOhnePreise()) {
      row = callerRow;
      t.caretTo(row, 4);
      PrintSummeAusschreibungWand(t, callerRow, walls);
      row = callerRow;
    } else {
      row = callerRow + 1;
    }
    t.blockWritten();
    if (!t.processEvents() || listLacksData()) return;
    if (host.setProgress) host.setProgress(wallProgress(count, i + 1));
  }
  setMainText("Wandanzahl", "0");
  callerRow = row;
  ObjektangabenEinzelartikel(t, callerRow, wall);
  if (host.setProgress) host.setProgress(100);
  if (host.showProgress) host.showProgress(false);
}

}  // namespace kav::walllists
