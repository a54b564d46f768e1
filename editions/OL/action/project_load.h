#pragma once
// Reading a project file's text into the store, as "Datei, Öffnen" does once
// the file is read: a text that does not read as a project, or whose walls
// or entries the dialogs could not have made, leaves the open project as it
// was; an accepted one replaces the store (but for what stays with the
// running program) and gives the project dialogs their entries.

#include <string>

#include "project_data.h"
#include "store.h"

namespace ol {

// False, the store untouched, for a text that is refused.
bool loadProjectText(Store& store, ProjectData& projectData, const std::string& text);

}  // namespace ol
