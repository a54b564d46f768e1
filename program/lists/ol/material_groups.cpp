/*
 * Holds the seven material sums with their caption key, starting progress and article rules, and
 * derives the unit an article is given in a sum. materialUnit decides the unit and materialUnitKey
 * turns it into the catalogue key of the unit's text, which the detail and material lists print.
 */
#include "program/lists/ol/material_groups.h"

#include "program/lists/ol/measured_articles.h"

namespace kav::walllists {

// The array order is the print order; progress rises from 10 to 80 so the material list can report
// each group as it starts.
const MaterialGroup kMaterialGroups[7] = {
    {"SummenGrundbauteile", "Zusatztext_Material1", 10, MaterialRules::Frame},
    {"SummenModule", "Zusatztext_Material2", 30, MaterialRules::Plain},
    {"SummenModulbefestigungen", "Zusatztext_Material3", 40, MaterialRules::Plain},
    {"SummenBetätigungsplatten", "Zusatztext_Material4", 50, MaterialRules::Plain},
    {"SummenAnschlusseinheiten", "Zusatztext_Material5", 60, MaterialRules::Connections},
    {"SummenWannenaufbau", "Zusatztext_Material8", 70, MaterialRules::Plain},
    {"SummenZubehör", "Zusatztext_Material6", 80, MaterialRules::Accessories},
};

MaterialUnit materialUnit(MaterialRules rules, int32_t article) {
  // The profile is metres only among the frame components; in any other group it falls through to
  // pieces.
  if (rules == MaterialRules::Frame && article == kProfileLength) return MaterialUnit::Metre;
  // The joint tape is measured and the filler weighed wherever they are
  // listed, among the frame components too.
  if (article == kJointTape) return MaterialUnit::Metre;
  if (article == kFiller) return MaterialUnit::Kilogram;
  return MaterialUnit::Piece;
}

const char* materialUnitKey(MaterialRules rules, int32_t article) {
  switch (materialUnit(rules, article)) {
    // Both metre units share one enum value, so the article tells the joint tape's key from the
    // profile's.
    case MaterialUnit::Metre: return article == kJointTape ? "Zusatztext_Mengeneinheit6" : "Zusatztext_Mengeneinheit3";
    case MaterialUnit::Kilogram: return "Zusatztext_Mengeneinheit4";
    case MaterialUnit::Piece: break;
  }
  return "Zusatztext_Mengeneinheit1";
}

}  // namespace kav::walllists
