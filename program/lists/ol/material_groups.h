#pragma once
// The seven material sums of the project, in the order of the material list
// and the UGL order, and the unit in which both give an article of a sum:
// the profile by the metre among the frame components, the filler by the
// kilogram in every sum, the joint tape by the metre among the accessories,
// every other article by the piece.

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

// Whether a list takes an article's quantity with its decimals: a wall's
// frame components ("MaterialWand") the profile's millimetres, the boards,
// the filler and the joint tape; a material group the profile among the
// frame components and the boards, the filler and the tape among the
// accessories. Every other quantity counts whole pieces, in every list and
// export: one with a fraction refuses them (wholePieces, entry_lookup.h).
bool wallMeasures(int32_t article);
bool materialMeasures(MaterialRules rules, int32_t article);

}  // namespace kav::walllists
