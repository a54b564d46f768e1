#pragma once
// Why a file could not be written or read, in words the user reads (German),
// and the folder where the user's own files go.

#include <string>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

// The cause behind an error number of the system ("Der Datenträger ist voll.").
std::string fileErrorText(int error);

// Why the file that `name` designates (an existing file, or one to be made
// in an existing folder; through a link the file it points to) cannot be
// written. What is under the name is looked at first: a folder, a pipe, a
// device or a socket is refused at once and never opened. A regular file
// is asked about by opening it for writing (its content untouched) and by
// making and removing a scratch file beside it. "" when both work.
std::string writeProblem(const std::string& name);

// The user's data folder of the program, with a trailing "/":
// $XDG_DATA_HOME/kavPlanora/, else ~/.local/share/kavPlanora/. Not created.
std::string userDataFolder();

// Makes `folder` and the folders above it; the cause in words when that fails.
bool makeFolders(const std::string& folder, std::string* cause);

}  // namespace kav
KAV_EXPORTS_END
