#pragma once
// The seven material sums of the project, in the order of the material list
// and the UGL order, and the unit in which both give an article of a sum:
// the profile by the metre among the frame components, the filler by the
// kilogram and the joint tape by the metre in every sum, every other
// article by the piece. Which articles are measured, and so
// billed with their decimals in every group, is measured_articles.h's.

#include <cstdint>

namespace kav::walllists {

// Article rules that differ from group to group.
enum class MaterialRules { Frame, Plain, Connections, Accessories };

struct MaterialGroup {
  const char* list;     // the material sum (container list)
  const char* caption;  // its caption in the catalogue
  int progress;         // the material list's progress when it starts
  MaterialRules rules;
};
extern const MaterialGroup kMaterialGroups[7];

enum class MaterialUnit { Piece, Metre, Kilogram };
MaterialUnit materialUnit(MaterialRules rules, int32_t article);
// The catalogue key of the unit's text for an article of a group: the
// pieces', the profile's metres, the joint tape's metres, the kilograms.
const char* materialUnitKey(MaterialRules rules, int32_t article);

}  // namespace kav::walllists
