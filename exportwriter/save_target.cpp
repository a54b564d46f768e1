#include "exportwriter/save_target.h"

#include "platform/base/atomic_file.h"

namespace kav::exportwriter {

ui::FileDialogRequest saveDialogRequest(const std::string& filter) {
  ui::FileDialogRequest request;
  request.save = true;
  request.filter = filter;
  request.overwritePrompt = true;
  return request;
}

SaveOutcome saveThroughDialog(const ui::FileDialogRequest& request, const std::string& bytes) {
  std::optional<std::string> path = ui::chooseFile(request);
  if (!path) return SaveOutcome::Cancelled;
  Status written = writeFileAtomically(*path, bytes);
  if (written) return SaveOutcome::Written;
  showMessage(writeFailureText(*path, written.message()));
  return SaveOutcome::Failed;
}

// The writers' own text, which callers and users of the writers know; the
// cause is in words.
std::string writeFailureText(const std::string& path, const std::string& cause) {
  return "File " + path + " could not be written\ncause:" + cause;
}

void showMessage(const std::string& text) { ui::hostUi().message(text, ""); }  // under the program's title

void showList(const std::string& heading, const std::vector<std::string>& entries) {
  std::string text = heading;
  for (const std::string& entry : entries) text += "\n" + entry;
  showMessage(text);
}

}  // namespace kav::exportwriter
