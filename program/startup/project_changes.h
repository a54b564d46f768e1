#pragma once
// Whether the project changed, told list by list from the container's
// digests of its values: the program notes the project as a window or a
// command finds it, and as the user saved (opened, started) it. What the
// program writes for its own use (a window's dialog definition and starting
// values, what the action library sets up for it, the choice of its grid's
// first row, its menus and context menus, the notes of a write-back) counts
// as found. A list that differs from what was found has changed unless it is
// back to what was saved: an edit that the window started and ended is no
// change.

#include "dialogcontainer/project_digest.h"

namespace kav::program {

// The project the container holds, list by list: every value but those
// that only show where the user stands (container::whereTheUserStands, the
// rows and nodes chosen). Empty without a container.
container::ListDigests projectLists();

// The project as it stands now is the one saved (opened, started). Its
// lists are read when the user first acts after it (or a window or command
// first notes what it found): what the program writes until then is part of
// it, and what the user changes before it is read marks the project changed
// by itself.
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
  friend class OwnWrites;
  container::ListDigests found_;
};

// Around what the program writes for its own use (a window's set-up: the
// build of its dialog, its bar's menus; the notes of a write-back into table
// Dialog): what it writes counts as found.
class OwnWrites {
 public:
  OwnWrites();
  ~OwnWrites();
  OwnWrites(const OwnWrites&) = delete;
  OwnWrites& operator=(const OwnWrites&) = delete;

 private:
  container::ListDigests before_;
  bool noting_ = false;
};

}  // namespace kav::program
