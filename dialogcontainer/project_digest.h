#pragma once
// What the program reads of the container past its published members: a
// digest of every value it holds, so that the program can tell whether the
// project (the container's values) is as it was at an earlier moment. The
// container object hands this interface to the program by name
// (Dispatch::internalInterface), as ElementValues.

#include <cstdint>
#include <string>
#include <vector>

#include "automation/dispatch.h"

namespace kav::container {

class ProjectDigest {
 public:
  static constexpr std::string_view kInterfaceName = "kavDialogContainer2.ProjectDigest";

  // A digest of every value list of the store (dialog, element, name and
  // texts), leaving out the lists named in `leftOut` and the empty ones
  // (which read as absent ones do). Equal stores give equal digests.
  virtual uint64_t digest(const std::vector<std::string>& leftOut) const = 0;

 protected:
  ~ProjectDigest() = default;
};

// The values that only show where the user stands, not what the project
// holds: the handles of the windows shown ("WindowHandle", "hWnd",
// "Handle"), the tab card active ("TabCardDialogID", "bTabActive") and the
// grid row chosen ("GridRowActive"), which the grid and the action library
// write again whenever the user moves or a window closes. A digest that
// tells whether the project changed leaves them out.
inline const std::vector<std::string>& whereTheUserStands() {
  static const std::vector<std::string> names = {"WindowHandle",    "hWnd",       "Handle",
                                                 "TabCardDialogID", "bTabActive", "GridRowActive"};
  return names;
}

// The container's interface; null for an object that is no container.
inline const ProjectDigest* projectDigestOf(automation::Dispatch* object) {
  return object ? static_cast<const ProjectDigest*>(object->internalInterface(ProjectDigest::kInterfaceName))
                : nullptr;
}

}  // namespace kav::container
