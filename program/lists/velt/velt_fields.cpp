/*
 * Reads the VELT project's per-wall and project lists from the dialog container and turns article
 * values into billed quantities. Wall lists are found through wallEntry places, which always use
 * dialog 0 and element 0. readWallEntry parses one "Material" entry into a WallEntry. veltBilled
 * holds the billing rule the lists share, and billedPieces adds the refusal for fractions where
 * whole pieces are counted.
 */
#include "program/lists/velt/velt_fields.h"

#include <limits>

#include "automation/client.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

// E.g. "a;b" gives field "a" and leaves "b"; ";b" and "ab" give false and leave the entry as it
// is.
bool nextField(std::string& entry, std::string& field) {
  const std::size_t p = entry.find(';');
  if (p == std::string::npos || p == 0) return false;
  field = entry.substr(0, p);
  entry.erase(0, p + 1);
  return true;
}

int32_t wallListCount(int32_t wall, const std::string& key) {
  const auto& c = program::app().DialogContainer;
  // Without a dialog container every wall list counts as empty.
  if (c.isNothing()) return 0;
  return entryCount(c.call("GetDialogDataCount", {wall, 0, 0, key}).toInt(),
                    wallEntry(key, 0), [&] { return program::GetContainerValue(wall, 0, 0, key, 0); });
}

Lookup<ArticleValue> wallArticleValue(int32_t wall, const std::string& key, int32_t index) {
  return readArticleValue([&] { return wallListName(key, wall); }, wallEntry(key, index),
                          program::GetContainerValue(wall, 0, 0, key, index));
}

Lookup<ArticleValue> projectArticleValue(const std::string& key, int32_t index) {
  return readArticleValue([&] { return projectListName(key); }, mainEntry(key, 0, index), mainText(key, 0, index));
}

EntryPlace wallEntry(const std::string& key, int32_t index) { return {0, 0, key, index}; }

WallEntry readWallEntry(int32_t index, const std::string& entry, bool readsCount) {
  WallEntry wall;
  wall.fields = entryFields(entry);
  const EntryLookup fields("Wandliste", mainEntry("Material", 0, index), entry);
  // The wall type is a key, the wall's number is printed; the type without
  // planking is the type + 100.
  const Lookup<int32_t> type = fields.key(1, std::numeric_limits<int32_t>::max() - 100), id = fields.number(2);
  if (!type || !id) return wall;
  wall.first = fields.textOr(3);
  wall.second = fields.textOr(4);
  if (readsCount) {
    const Lookup<int32_t> count = fields.count(5);
    if (!count) return wall;
    wall.count = *count;
  }
  wall.type = *type;
  wall.id = *id;
  wall.hasTypeRow = !fields.textOr(6).empty();
  // When the entry has no ";", find returns npos and npos + 1 wraps to 0, so the whole entry is
  // kept.
  wall.planking = entry.substr(entry.find(';') + 1);
  wall.usable = true;
  return wall;
}

VeltBilled veltBilled(VeltList list, const ArticleValue& v, int32_t packing) {
  // A packing below 1 counts as single pieces.
  const int32_t ve = packing < 1 ? 1 : packing;
  VeltBilled out;
  // The planking rule applies only to wall and accessory lists; built-in and project lists bill
  // planking like any other article.
  const bool planking = list != VeltList::BuiltIn && list != VeltList::Project && isVeltPlanking(v.id);
  if (planking) {
    if (v.id == kVeltFiller) {
      // In a wall list the filler bills its quantity divided by its yield (4 gives 5); in
      // accessories it bills its quantity as entered.
      out.billed = list == VeltList::Wall ? v.quantity / kVeltFillerYield : v.quantity;
    } else if (v.id == kVeltBoard) {
      // Boards bill whole pieces per pack, e.g. 10 boards in packs of 5 give 2.
      out.billed = static_cast<double>(v.whole) / ve;
      out.wholePieces = true;
    } else {
      out.billed = v.quantity / ve;
    }
    // The filler's yield and its packs are material: the work is on the
    // kilograms entered.
    out.pieces = isVeltMeasured(v.id) ? v.quantity : static_cast<double>(v.whole);
    return out;
  }
  if (isVeltMeasured(v.id)) {
    // Metres or kilograms as entered, in packs where the article comes in
    // packs.
    out.billed = v.quantity / ve;
  } else {
    // Pieces are whole in every list, in packs or single.
    out.billed = static_cast<double>(v.whole) / ve;
    out.wholePieces = true;
  }
  if (isVeltMeasured(v.id)) {
    out.pieces = v.quantity;
  } else {
    // E.g. 7 whole pieces in packs of 2 bill 3.5 packs, and 2 × 3.5 gives back the 7 pieces.
    out.pieces = list == VeltList::BuiltIn || list == VeltList::Project ? static_cast<double>(v.whole) : ve * out.billed;
  }
  return out;
}

Lookup<VeltBilled> billedPieces(VeltList list, const ArticleValue& value, int32_t packing) {
  const VeltBilled billed = veltBilled(list, value, packing);
  // The refusal applies only where whole pieces were counted, so a measured quantity keeps its
  // fraction.
  if (billed.wholePieces && value.fraction) return Lookup<VeltBilled>::notFound(wholePieces(value).missing());
  return Lookup<VeltBilled>::found(billed);
}

}  // namespace kav::walllists
