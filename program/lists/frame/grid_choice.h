#pragma once
// The product chosen in the main window's product grid, as the document
// windows of the heat-exchanger and KELVARO editions read it.

#include <cstdint>
#include <string>

namespace kav::controls {
class FlexGrid;
}

namespace kav::documents {

// The grid row the selection ends at, its type text (column 1) and the
// element number of the grid (its Tag).
struct GridChoice {
  int row = 0;
  std::string type;
  int32_t element = 0;
};
GridChoice selectedGridRow(const controls::FlexGrid* grid);

}  // namespace kav::documents
