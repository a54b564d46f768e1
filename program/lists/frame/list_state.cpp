#include "program/lists/frame/list_state.h"

#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

namespace {
ListState& state() {
  static ListState s;
  return s;
}
}  // namespace

ListState& listState() { return state(); }
void resetListState() { state() = ListState{}; }

std::string mainText(const std::string& key, int32_t element, int32_t index) {
  return program::GetContainerValue(0, program::kMainWindowDialog, element, key, index);
}

void setMainText(const std::string& key, const std::string& value, int32_t element) {
  program::SetContainerValue(0, program::kMainWindowDialog, element, key, value, false);
}

int32_t mainCount(const std::string& key, int32_t element) {
  const auto& c = program::app().DialogContainer;
  if (c.isNothing()) return 0;
  // The container answers the count as a 32-bit number.
  return c.call("GetDialogDataCount", {0, program::kMainWindowDialog, element, key}).toInt();
}

std::string dialogText(int32_t dialog, int32_t element, const std::string& name) {
  return program::GetContainerValue(0, dialog, element, name, 0);
}

std::string dialogCaption(int32_t dialog, int32_t element) { return dialogText(dialog, element, "Caption"); }

bool dialogLoaded(int32_t dialog) {
  const auto& c = program::app().DialogContainer;
  return !c.isNothing() && c.call("IsLoadAvailable", {0, dialog}).toBool();
}

bool printOptionSet(int32_t element) { return optionSet(dialogText(kPrintOptions, element, "Value")); }

}  // namespace kav::walllists
