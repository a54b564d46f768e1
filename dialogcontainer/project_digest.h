#pragma once
// What the program reads of the container past its published members: a
// digest of every value it holds, so that the program can tell whether the
// project (the container's values) is as it was at an earlier moment. The
// container object hands this interface to the program by name
// (Dispatch::internalInterface), as ElementValues.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "automation/dispatch.h"

namespace kav::container {

// The digest of each value list of the store (of its texts), keyed by its
// dialog, element and name, each ended by a zero byte.
using ListDigests = std::unordered_map<std::string, uint64_t>;

class ProjectDigest {
 public:
  static constexpr std::string_view kInterfaceName = "kavDialogContainer2.ProjectDigest";

  // The digest of every value list of the store, leaving out the lists
  // named in `leftOut`, the chosen row of a grid element ("Value" of an
  // element whose "ControlType" is "Grid") and the chosen node of a tree
  // element ("Caption" and "TreeEinbaugruppe" of a "Tree"), and the empty
  // lists (which read as absent ones do). Equal lists give equal digests, so
  // that what changed from one moment to another can be told list by list.
  virtual ListDigests listDigests(const std::vector<std::string>& leftOut) const = 0;

 protected:
  ~ProjectDigest() = default;
};

// The values that only show where the user stands, not what the project
// holds: the handles of the windows shown ("WindowHandle", "hWnd",
// "Handle"), the tab card active ("TabCardDialogID", "bTabActive"), the
// grid row chosen ("GridRowActive"), the main tree's node chosen
// ("TreeCaption", "TreeNodeTag", "TreeDialogID") and the dialog and product
// a command returns to ("SaveDialogID", "SaveProductID"), which the program
// and the action library write again whenever the user moves or a window
// opens or closes. A digest that tells whether the project changed leaves
// them out.
inline const std::vector<std::string>& whereTheUserStands() {
  static const std::vector<std::string> names = {
      "WindowHandle", "hWnd",        "Handle",       "TabCardDialogID", "bTabActive",   "GridRowActive",
      "TreeCaption",  "TreeNodeTag", "TreeDialogID", "SaveDialogID",    "SaveProductID"};
  return names;
}

// The container's interface; null for an object that is no container.
inline const ProjectDigest* projectDigestOf(automation::Dispatch* object) {
  return object ? static_cast<const ProjectDigest*>(object->internalInterface(ProjectDigest::kInterfaceName))
                : nullptr;
}

}  // namespace kav::container
