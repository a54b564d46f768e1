#include "program/lists/ol/wall_entry.h"

#include "program/lists/frame/entry_lookup.h"

namespace kav::walllists {

bool usableWallEntry(int32_t index, const std::string& entry) {
  const EntryLookup fields("Wandliste", index, entry);
  // The wall type and the wall's number are keys; an empty planking is none
  // (the wall is unplanked).
  return fields.key(1) && (!fields.filled(2) || fields.quantity(2)) && fields.key(3) && fields.count(6);
}

}  // namespace kav::walllists
