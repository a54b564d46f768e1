#pragma once
// The GAEB 90 exchange file (".d81") of a bill: fixed-width records of 74
// characters in code page 850, each followed by a six-digit line number and
// CR LF.

#include <string_view>

#include "exportwriter/bill.h"
#include "exportwriter/rendered_file.h"

namespace kav::exportwriter {

// `date` is the text of record 01 (the bill's own Datum is not looked at).
RenderedFile renderD81(const Bill& bill, std::string_view date);

}  // namespace kav::exportwriter
