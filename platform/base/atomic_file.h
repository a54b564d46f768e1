#pragma once
// Writes a whole file so that readers see either the old content or the
// new one: the bytes go to a temporary file beside the target, which then
// replaces it. On failure no temporary file is left and the target is
// unchanged.

#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace kav {

// The error message says what failed, for the user.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace kav
