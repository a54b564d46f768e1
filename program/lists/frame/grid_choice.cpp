/*
 * Reads the product grid's selection; a null grid gives the all-default choice.
 */
#include "program/lists/frame/grid_choice.h"

#include "platform/base/numbers.h"
#include "platform/controls/flex_grid.h"

namespace kav::documents {

GridChoice selectedGridRow(const controls::FlexGrid* grid) {
  GridChoice choice;
  if (!grid) return choice;
  choice.row = grid->rowSel();
  choice.type = grid->textMatrix(choice.row, 1);
  // Where toInt32 yields no value, the element stays 0.
  choice.element = toInt32(Val(grid->tag())).value_or(0);
  return choice;
}

}  // namespace kav::documents
