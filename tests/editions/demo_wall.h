#pragma once
// A wall of the demo edition as the wall configuration (dialog 20) takes it:
// the entries its window stores before the action of element 206 works the
// wall out.

#include <cstdint>
#include <string>
#include <vector>

namespace kav::editiontest {

struct DialogEntry {
  int32_t element;
  std::string name;  // "Value" or "Caption"
  std::string value;
};

// Wall type 1 to 5, width and height in mm, planking 0, 18 or 25 mm, the
// number of such walls and the wall's name; a fixed depth and frame height.
inline std::vector<DialogEntry> demoWallEntries(int32_t type, int32_t width, int32_t height, int32_t planking,
                                                int32_t walls, const std::string& name) {
  const auto checked = [](bool on) { return std::string(on ? "-1" : "0"); };
  return {{201, "Value", std::to_string(type - 1)},
          {206, "Caption", std::to_string(width)},
          {208, "Caption", std::to_string(height)},
          {210, "Caption", "15"},
          {212, "Caption", "1120"},
          {214, "Caption", std::to_string(walls)},
          {216, "Value", checked(planking == 0)},
          {217, "Value", checked(planking == 18)},
          {218, "Value", checked(planking == 25)},
          {223, "Caption", name}};
}

}  // namespace kav::editiontest
