#pragma once
// The UGL order file: a "KOP" header line, one "POA" line per article and
// "END", fixed-width fields in Windows-1252, lines ending in CR LF.

#include "exportwriter/rendered_file.h"
#include "exportwriter/ugl_order.h"
#include "platform/base/regional.h"

namespace kav::exportwriter {

// `today` gives the date of the header line.
RenderedFile renderUgl(const UglOrder& order, const CivilDate& today);

}  // namespace kav::exportwriter
