#pragma once
// The UGL writer as an automation object (interface "IUGL").

#include "automation/dispatch.h"

namespace kav::exportwriter {

automation::Ref<automation::AutoObject> createUgl();

}  // namespace kav::exportwriter
