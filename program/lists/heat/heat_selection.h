#pragma once
// The heat exchanger selected in the main window's product grid: its type
// row of table NOVRADATA, two connection texts made of the row's connection
// sizes and fields of the grid entry, and its price and product kind from
// table Preise. The data sheet and the offer look it up once while they
// load; the product text and the performance table print it.

#include <cstdint>
#include <string>

#include "program/lists/frame/grid_choice.h"
#include "program/lists/frame/price_rule.h"

namespace kav::controls {
class FlexGrid;
}

namespace kav::documents {

struct HeatSelection {
  std::string SelectedProductType;
  int32_t SelectedProductID = 0;
  std::string SelectedArticleNumber;
  std::string SelectedProductDimensions;  // diameter~height~weight~weight filled
  std::string Connection1Text, Connection2Text;
  double ProductPrice = 0;  // 0 unless ProductPriceCell is a number
  walllists::PriceCell ProductPriceCell = walllists::PriceCell::Empty;
  int32_t SelectedProductArt = 0;
};

// The one selection of the running program (tests reset it).
HeatSelection& heatSelection();
void resetHeatSelection();

// The data sheet reads the connection sizes from DN1/DN2, the offer from
// DN1Text/DN2Text.
enum class ConnectionColumns { DataSheet, Offer };

// Looks the choice up; the entry of the grid row is read from the current
// dialog's "Caption" list of the grid element.
void GetProduktID(const GridChoice& choice, ConnectionColumns columns);

// The fields of a grid entry, each closed by ";" (field 1 first); a last
// piece without its ";" is no field.
std::string entryField(const std::string& entry, int number);

}  // namespace kav::documents
