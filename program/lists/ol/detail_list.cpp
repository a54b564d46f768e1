#include "program/lists/ol/detail_list.h"

#include <algorithm>

#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "program/startup/app_state.h"
#include "program/startup/wall_sketches.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"
#include "program/lists/frame/wall_progress.h"
#include "program/lists/ol/material_groups.h"
#include "program/lists/ol/measured_articles.h"
#include "program/lists/ol/wall_entry.h"
#include "program/lists/ol/wall_type_texts.h"

namespace kav::walllists {

namespace {

constexpr const char* kFormFeed = "\f";
// The last group label above which the picture goes to a new page.
constexpr double kFirstWallLabels = 14, kLaterWallLabels = 20;

// The row before `row` gets a form feed: what follows starts a new page.
void pageBreakBefore(TenderTable& t, int32_t& row) {
  --row;
  t.caretTo(row, 1);
  t.setCell(row, 1, kFormFeed);
  ++row;
}

// One component line; the label is left out (a blank) when it repeats.
struct Component {
  std::string label;
  int32_t product = 0, profileKind = 0;
  // A measured article's quantity with its decimals (a profile's
  // millimetres too), any other's pieces.
  double quantity = 0;
  std::string remark;
};

void componentRow(TenderTable& t, int32_t& row, const Component& c, const std::string& shownLabel) {
  t.caretTo(row, 1);
  t.insertRows(1);
  t.setCell(row, 2, shownLabel);
  const Lookup<std::string> number = ArtikelnummerProArtikel(c.product);
  const Lookup<std::string> name =
      c.product == kProfileLength ? BezeichnungProProfilart(c.profileKind) : BezeichnungProArtikel(c.product);
  // Without them the list is refused: the line is not written.
  if (!number || !name) return;
  t.setCell(row, 3, *number);
  t.setCell(row, 4, *name);
  std::string unitKey = "Zusatztext_Mengeneinheit1";
  if (c.product == kProfileLength) {
    t.setCell(row, 5, c.remark);
    t.setCell(row, 6, RegionalSettings::current().format(c.quantity, "#,###,##0"));
    unitKey = "Zusatztext_Mengeneinheit5";
  } else {
    t.setCell(row, 6, quantityText(c.product, countedQuantity(c.product, c.quantity)));
    // A measured article in its own unit, as the material list gives it.
    unitKey = materialUnitKey(MaterialRules::Plain, c.product);
  }
  t.setCell(row, 7, mainText(unitKey));
  ++row;
}

}  // namespace

void Wandangaben_Details(TenderTable& t, const WallFields& entry, int32_t& row, int32_t& wall) {
  const std::string prefix = DruckOptionText1189();
  const Lookup<std::string> typeText = WandTypText_Kurz(integerOf(entry.type));
  // Without it the list is refused: the wall is not written.
  if (!typeText) return;
  const std::string& shortText = *typeText;
  t.caretTo(row, 1);
  t.insertRows(3);
  wall = integerOf(entry.number);
  t.setCell(row, 1, prefix + std::to_string(wall));
  t.fitWordsToColumn(row, 1);
  // The header texts each in its column; an empty one leaves its cell as
  // the template has it. The wall type's short text, up to its first "-",
  // stands beside them whatever they hold.
  if (!entry.first.empty()) t.setCell(row, 2, entry.first);
  if (!entry.second.empty()) t.setCell(row, 3, entry.second);
  t.setWidth(row, 5, 100);
  t.setWidth(row, 4, 5679);
  t.caretTo(row, 4);
  t.setCell(row, 4, shortText.substr(0, shortText.find('-')));
  ++row;
  t.setWidth(row, 3, 100);
  t.setWidth(row, 2, 1884);
  t.caretTo(row, 2);
  t.setCell(row, 2, mainText("Zusatztext_Detail1"));
}

void WandangabenDetail_Bauteile(TenderTable& t, int32_t& row, int32_t wall) {
  const bool pictures = DruckOption1237();
  if (mainEntryCount("Material") <= 0) return;
  std::string previous, shown;
  Component c;
  const int32_t count = mainEntryCount("DetailWand", wall);
  for (int32_t i = 0; i < count; ++i) {
    // A component line: its label, product, profile kind, remark and
    // quantity.
    const EntryLookup entry(wallListName("DetailWand", wall), mainEntry("DetailWand", wall, i),
                            mainText("DetailWand", wall, i));
    const Lookup<std::string> label = entry.filledText(1), remark = entry.text(4);
    const Lookup<int32_t> product = entry.key(2);
    // The list is refused.
    if (!label || !product || !remark) return;
    // A profile's kind finds its designation and its length is in
    // millimetres; a measured article has its decimals, any other article's
    // pieces are whole, and no row reads its profile kind.
    const bool profile = *product == kProfileLength;
    const Lookup<int32_t> profileKind = profile ? entry.key(3) : Lookup<int32_t>::found(0);
    if (!profile) entry.unused(3);
    if (!profileKind) return;
    const auto pieces = [](int64_t n) { return static_cast<double>(n); };
    const Lookup<double> quantity = measuredArticle(*product) ? entry.quantity(5, ReadUse::Quantity)
                                                              : entry.pieces(5, ReadUse::Quantity).then(pieces);
    if (!quantity) return;
    c.label = *label;
    shown = c.label == previous ? " " : c.label;
    previous = c.label;
    c.product = *product;
    c.profileKind = *profileKind;
    c.remark = *remark;
    if (c.remark == "1") c.remark = " ";
    c.quantity = *quantity;
    if (c.quantity != 0) componentRow(t, row, c, shown);
  }
  t.doc.setSelectionLength(0);
  t.caretTo(row, 1);
  t.insertRows(3);
  ++row;
  if (pictures) {
    const double last = leadingNumber(previous);
    if ((wall == 1 && last > kFirstWallLabels) || (wall > 1 && last > kLaterWallLabels)) pageBreakBefore(t, row);
    for (int column : {1, 2, 3, 5, 6, 7}) t.setWidth(row, column, 100);
    t.setWidth(row, 4, 9508);
    const int p = t.cellStart(row, 4);
    t.caretTo(row, 4);
    // Only a sketch drawn for this document; the row stays empty without one.
    const std::string picture = program::DrawnSketch(wall);
    if (!picture.empty()) t.doc.insertPicture(picture, p - 1, 100, 100, wall);
  }
  row += 2;
}

void PrintIt_Details(TenderTable& t, int32_t& callerRow) {
  const BuildHost& host = t.host;
  if (host.showProgress) host.showProgress(true);
  if (host.setProgress) host.setProgress(1);
  t.blockWritten();
  const auto& container = program::app().DialogContainer;
  program::NoteSketchesBeforeDrawing();
  if (!container.isNothing()) {
    container.tryCall("Action", {0, program::kMainWindowDialog, std::string("ActionBilderDetails")});
  }
  int32_t row = 1;
  const int32_t count = mainEntryCount("Material");
  for (int32_t i = 0; i < count; ++i) {
    const std::string entry = mainText("Material", 0, i);
    // The list is refused, an empty entry as any other it cannot read; it
    // prints neither the planking nor the count.
    if (!usableWallEntry(i, entry, {.headers = true})) return;
    if (i > 0) pageBreakBefore(t, row);
    int32_t wall = 0;
    Wandangaben_Details(t, wallFields(entry), row, wall);
    ++row;
    t.caretTo(row, 4);
    WandangabenDetail_Bauteile(t, row, wall);
    t.blockWritten();
    if (!t.processEvents() || listLacksData()) return;
    if (host.setProgress) host.setProgress(wallProgress(count, i + 1));
  }
  callerRow = row;
  if (host.setProgress) host.setProgress(100);
  if (host.showProgress) host.showProgress(false);
}

}  // namespace kav::walllists
