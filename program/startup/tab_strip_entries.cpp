/*
 * Remembers the value last written to two main-window entries, so a later read tells whether
 * something else changed it since.
 */
#include "program/startup/tab_strip_entries.h"

#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"

namespace kav::program {
namespace {

// Any name but TabCardDialogID shares the tabActive record.
std::string& written(const std::string& name) {
  AppState& a = app();
  return name == "TabCardDialogID" ? a.tabCardDialogIDWritten : a.tabActiveWritten;
}

std::string entry(const std::string& name) { return GetContainerValue(0, kMainWindowDialog, 0, name, 0); }

}  // namespace

void writeTabStripEntry(const std::string& name, const std::string& value, bool append) {
  SetContainerValue(0, kMainWindowDialog, 0, name, value, append);
  // Read back, so an appended value is recorded as the container holds it.
  written(name) = entry(name);
}

TabStripEntry readTabStripEntry(const std::string& name) {
  TabStripEntry e;
  e.value = entry(name);
  e.setByLibrary = e.value != written(name);
  return e;
}

}  // namespace kav::program
