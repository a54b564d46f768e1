#pragma once
// The slot tables of the KELVARO data sheets H and K: the filled ones of
// eight element slots of a product dialog, one row each in table 20 below
// its two heading rows, with a kind text (sheet H) or a running number
// (sheet K), the slot's caption, its yes/no value and the caption after it.

#include <cstdint>

namespace kav::textdoc {
class Editor;
}

namespace kav::documents::kelvaro {

inline constexpr int kSlotTable = 20;

struct SlotTable {
  int32_t dialog;
  int32_t firstSlot;
  int32_t step;        // elements from one slot to the next (eight slots)
  bool kindColumn;     // sheet H: kind text of slot - 4; sheet K: running number
  int32_t firstYesNo;  // yes/no element of the first slot; the others follow
};

inline constexpr SlotTable PrintTable_H{3, 53, 13, true, 1560};
inline constexpr SlotTable PrintTable_H_ZLT{28, 809, 13, true, 1578};
inline constexpr SlotTable PrintTable_K{15, 452, 3, false, 1568};
inline constexpr SlotTable PrintTable_K_ZLT{35, 1121, 3, false, 1587};

// Lists the filled slots from row 3 of table 20; without any, the data row
// is removed and the table keeps its heading rows.
void printSlotTable(textdoc::Editor& doc, const SlotTable& table);

}  // namespace kav::documents::kelvaro
