/*
 * Reads the element number from an action name, trying "ActionChange" before "Action" so the
 * longer prefix is stripped whole.
 */
#include "action_name.h"

namespace ol {

int32_t elementOfAction(const std::string& name) {
  for (const std::string prefix : {"ActionChange", "Action"}) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    // At most nine digits, so stol's result fits int32_t.
    if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string::npos) return -1;
    return static_cast<int32_t>(std::stol(rest));
  }
  return -1;
}

}  // namespace ol
