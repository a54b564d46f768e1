/*
 * Checks and splits a wall's semicolon-separated "Material" entry. usableWallEntry reads its first
 * six fields through an EntryLookup labelled Wandliste, so a field it cannot read refuses the
 * list. wallFields splits the same text into WallFields, keeping everything after the sixth ';' as
 * the dimensions. wallHeaderRow prints the wall's first row and stores its count.
 */
#include "program/lists/ol/wall_entry.h"

#include <vector>

#include "program/lists/frame/entry_lookup.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

namespace {

EntryLookup wallEntry(int32_t index, const std::string& entry) {
  return EntryLookup("Wandliste", mainEntry("Material", 0, index), entry);
}

}  // namespace

bool usableWallEntry(int32_t index, const std::string& entry, WallReads reads) {
  const EntryLookup fields = wallEntry(index, entry);
  // The wall type is a key, the wall's number is printed; an empty planking
  // is none (the wall is unplanked).
  if (!fields.key(1)) return false;
  // Planking is read only when reads.planking asks for it, and an empty value counts as 0.
  if (reads.planking && !fields.quantityOr(2, 0, ReadUse::Quantity)) return false;
  if (!fields.number(3)) return false;
  if (reads.headers) {
    fields.textOr(4);
    fields.textOr(5);
  }
  return !reads.count || fields.count(6);
}

WallFields wallFields(const std::string& entry) {
  const std::vector<std::string> f = entryFields(entry);
  // Fields are numbered from 1; a field beyond the entry's end is empty.
  const auto field = [&f](std::size_t n) { return n <= f.size() ? f[n - 1] : std::string(); };
  WallFields w{field(1), field(2), field(3), field(4), field(5), field(6), ""};
  std::size_t rest = 0;
  // Steps past six separators. An entry with fewer than six, such as "A;B;C", ends with rest at
  // npos and keeps no dimensions.
  for (int n = 1; n <= 6 && rest != std::string::npos; ++n) {
    rest = entry.find(';', rest);
    if (rest != std::string::npos) ++rest;
  }
  if (rest != std::string::npos) w.dimensions = entry.substr(rest);
  return w;
}

void noteEmptyWallField(int32_t index, int field) {
  noteMissing({MissingWhy::Empty, wallEntry(index, "").place(field)});
}

int32_t wallHeaderRow(TenderTable& t, int32_t row, const WallFields& entry, const std::string& prefix) {
  t.setCell(row, 1, prefix + std::to_string(integerOf(entry.number)));
  t.fitWordsToColumn(row, 1);
  if (!entry.first.empty()) {
    t.setCell(row, 2, entry.first);
    t.fitWordsToColumn(row, 2);
  }
  if (!entry.second.empty()) t.setCell(row, 3, entry.second);
  // The count the wall is billed by, "3" where the entry holds "3,00".
  const int32_t walls = integerOf(entry.count);
  t.setCell(row, 4, std::to_string(walls));
  // Wandanzahl is what addToWallSums and WandangabenGrundbauteile multiply the wall sums by.
  setMainText("Wandanzahl", std::to_string(walls));
  t.setCell(row, 5, mainText("Mengeneinheit"));
  return walls;
}

}  // namespace kav::walllists
