#pragma once
// The GAEB 90 writer as an automation object (interface "Igaeb90").

#include "automation/dispatch.h"

namespace kav::exportwriter {

automation::Ref<automation::AutoObject> createGaeb90();

}  // namespace kav::exportwriter
