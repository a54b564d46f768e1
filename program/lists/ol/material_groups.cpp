#include "program/lists/ol/material_groups.h"

namespace kav::walllists {

namespace {
constexpr int32_t kLength = 1, kBoard = 36, kFiller = 37, kTape = 138;
}  // namespace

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
  if (rules == MaterialRules::Frame && article == kLength) return MaterialUnit::Metre;
  if (rules == MaterialRules::Accessories && article == kTape) return MaterialUnit::Metre;
  // The filler is weighed wherever it is listed, among the frame
  // components too.
  if (article == kFiller) return MaterialUnit::Kilogram;
  return MaterialUnit::Piece;
}

bool wallMeasures(int32_t article) {
  return article == kLength || article == kBoard || article == kFiller || article == kTape;
}

bool materialMeasures(MaterialRules rules, int32_t article) {
  // The frame components' boards and filler are not listed but ordered, as
  // the accessories measure them.
  if (rules == MaterialRules::Frame) return article == kLength || article == kBoard || article == kFiller;
  return rules == MaterialRules::Accessories && (article == kBoard || article == kFiller || article == kTape);
}

}  // namespace kav::walllists
