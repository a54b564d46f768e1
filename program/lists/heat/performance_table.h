#pragma once
// The performance table of the heat-exchanger documents in table 22: the
// title, one column of lines per side and one for the exchanger as a whole,
// the connection data and the dimensions, copied from the captions of
// dialogs 2 to 4 and from the selection. Water on side 2 gives the water
// layout, any other medium the saturated-steam layout.

#include "program/lists/heat/heat_product_text.h"

namespace kav::documents {

void ProduktDaten(textdoc::Editor& doc, HeatDocument document);

}  // namespace kav::documents
