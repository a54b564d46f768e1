#pragma once
// Where the file dialogs start: in the folder of the current project, so
// that a project is saved beside the one it came from; without a project
// file, in the user's documents folder (or home folder). Never in the
// program folder, which an installation keeps read-only.

#include <string>

namespace kav::program {

// The start folder for the project file `projectFile` ("" while untitled).
std::string fileDialogStartFolder(const std::string& projectFile);

}  // namespace kav::program
