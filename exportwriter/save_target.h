#pragma once
// What both writers do with a finished file: ask the user for the target
// through the host's save dialog and write it there, and the message boxes
// through which they talk to the user.

#include <string>
#include <vector>

#include "platform/ui/host_ui.h"

namespace kav::exportwriter {

enum class SaveOutcome { Written, Cancelled, Failed };

// The save dialog with the host's "Description|pattern" pair `filter` and an
// empty name: the name the user gives gets the pattern's extension
// ("Bürohaus" is saved as "Bürohaus.d81"). A failed write is reported.
ui::FileDialogRequest saveDialogRequest(const std::string& filter);
SaveOutcome saveThroughDialog(const ui::FileDialogRequest& request, const std::string& bytes);

// A plain message box with an OK button.
// The message for a file that could not be written, with its cause in words.
std::string writeFailureText(const std::string& path, const std::string& cause);
void showMessage(const std::string& text);
// `heading` followed by one line per entry.
void showList(const std::string& heading, const std::vector<std::string>& entries);

}  // namespace kav::exportwriter
