// The server library kav_gaeb90: its two classes and their registration.

#include "automation/server.h"
#include "exportwriter/gaeb90_object.h"
#include "exportwriter/ugl_object.h"

namespace {

kav::automation::ServerModule g_module({
    {"{8E4EA2D1-36E2-4B4C-B779-372B86752606}", "Igaeb90", kav::exportwriter::createGaeb90},
    {"{E65EB9E5-FFCF-4DCE-B85D-CA161B1D1A10}", "kavugl", kav::exportwriter::createUgl},
});

}  // namespace

KAV_AUTOMATION_SERVER_EXPORTS(g_module)
