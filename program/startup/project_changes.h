#pragma once
// Whether the project changed, told list by list from the container's
// digests of its values: the program notes the project as it stands when it
// is saved, opened or started, and as a window or a command finds it. What
// the build of a dialog writes (the dialog's definition and starting values,
// what the action library sets up for it, the choice of its grid's first
// row) counts as found. A list that differs from what was found has changed
// unless it is back to what was saved: an edit that the window started and
// ended is no change.

#include "dialogcontainer/project_digest.h"

namespace kav::program {

// The project the container holds, list by list: every value but those
// that only show where the user stands (container::whereTheUserStands, the
// rows and nodes chosen). Empty without a container.
container::ListDigests projectLists();

// The project as it stands now is the one saved (opened, started).
void noteProjectSaved();

// The project as a window or a command finds it, while it lives.
class FoundProject {
 public:
  FoundProject();
  ~FoundProject();
  FoundProject(const FoundProject&) = delete;
  FoundProject& operator=(const FoundProject&) = delete;

  // Whether a list differs from what was found and from what was saved.
  bool changed() const;

 private:
  friend class DialogBuildScope;
  container::ListDigests found_;
};

// Around the build of a dialog: what it writes counts as found.
class DialogBuildScope {
 public:
  DialogBuildScope();
  ~DialogBuildScope();
  DialogBuildScope(const DialogBuildScope&) = delete;
  DialogBuildScope& operator=(const DialogBuildScope&) = delete;

 private:
  container::ListDigests before_;
  bool noting_ = false;
};

}  // namespace kav::program
