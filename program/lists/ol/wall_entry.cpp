#include "program/lists/ol/wall_entry.h"

#include "program/lists/frame/entry_lookup.h"

namespace kav::walllists {

bool usableWallEntry(int32_t index, const std::string& entry) {
  const EntryLookup fields("Wandliste", index, entry);
  return fields.count(1) && fields.quantity(2) && fields.count(3) && fields.count(6);
}

}  // namespace kav::walllists
