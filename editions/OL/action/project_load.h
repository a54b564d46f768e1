#pragma once
// Reading a project file's text into the store, as "Datei, Öffnen" does once
// the file is read: a text that does not read as a project, or whose walls,
// single articles or entries the dialogs could not have made, leaves the
// open project as it was; an accepted one replaces the project and gives
// the project dialogs their entries.
//
// The file gives the project's entries alone (project_entries.h): the
// running program keeps its dialogs as the edition's tables define them and
// what it publishes, whatever a file holds; what the file leaves out is as
// a new project has it, and the project's lists are made from the file's
// walls and single articles. So a file of an earlier version (which held
// every value of the store) and one written by other means (a scripting
// client's, with only the walls or only the header line) open alike.

#include <functional>
#include <string>

#include "project_data.h"
#include "store.h"

namespace ol {

// False, the store untouched, for a text that is refused; a project beyond
// a limit of a project gives the limit's text (limitText) in `limit`.
// `newProject` empties the project as "Datei, Neu" does, before the file's
// entries take their places.
bool loadProjectText(Store& store, ProjectData& projectData, const std::string& text,
                     const std::function<void(Store&)>& newProject = {}, std::string* limit = nullptr);

// Whether the store, saved now, would load again; false with the limit it
// breaks in `limit` ("" for walls, single articles or texts the dialogs
// could not have made), its size among them.
bool storeLoadsAgain(const Store& store, std::string* limit);

// The project file of the store as a save writes it.
std::string projectFileText(const Store& store);

}  // namespace ol
