#include "price_settings.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "action_name.h"
#include "project_data.h"

namespace ol {
namespace {

constexpr int32_t kPriceList = 1167, kPriceListChoice = 1168;

// The drop-down list keeps its entries as one caption separated by "|" (as
// the dialog table gives them) or as a list of captions.
std::vector<std::string> offeredPriceLists(const Store& s) {
  std::vector<std::string> entries;
  for (const std::string& caption : s.all(kPriceDialog, kPriceListChoice, "Caption")) {
    std::istringstream in(caption);
    for (std::string entry; std::getline(in, entry, '|');)
      if (!entry.empty()) entries.push_back(entry);
  }
  return entries;
}

// The entry the drop-down list shows ("Value" is its position); -1 when it
// shows none.
int32_t shownEntry(const Store& s, const std::vector<std::string>& entries) {
  const int32_t index = wholeNumberOf(s.get(kPriceDialog, kPriceListChoice, "Value"));
  return index >= 0 && index < static_cast<int32_t>(entries.size()) ? index : -1;
}

// The dialog's entries (of the fields whose caption the program writes
// into its table, when `captionsWritten`).
std::map<int32_t, std::string> entriesOf(const Store& s, bool captionsWritten = false) {
  std::map<int32_t, std::string> entries;
  for (int32_t e : inputElements(s, kPriceDialog)) {
    const std::string edited = s.get(kPriceDialog, e, "CaptionEdit");
    if (!captionsWritten || edited == "True" || wholeNumberOf(edited) != 0)
      entries[e] = s.get(kPriceDialog, e, entryNameOf(s, kPriceDialog, e));
  }
  return entries;
}

void show(Store& s, const std::map<int32_t, std::string>& entries) {
  for (const auto& [element, entry] : entries) {
    const char* name = entryNameOf(s, kPriceDialog, element);
    // A value shown already stays as the program wrote it.
    if (name && s.get(kPriceDialog, element, name) != entry) s.set(kPriceDialog, element, name, entry);
  }
}

}  // namespace

void PriceSettings::start(const Store& s) { installation_ = project_ = entriesOf(s); }

void PriceSettings::newProject(Store& s) {
  show(s, installation_);
  project_ = entriesOf(s);
}

void PriceSettings::opened(const Store& s) { project_ = entriesOf(s); }

void PriceSettings::showProject(Store& s) const { show(s, project_); }

void PriceSettings::accepted(const Store& s, bool asDefault) {
  project_ = entriesOf(s);
  if (!asDefault) return;
  for (const auto& [element, entry] : entriesOf(s, true)) installation_[element] = entry;
}

bool PriceSettings::savesAsDefault(const Store& s, int32_t dialog, const std::string& name) {
  const int32_t element = elementOfAction(name);
  return dialog == kPriceDialog && element >= 0 && name == "Action" + integerText(element) &&
         s.get(kPriceDialog, element, "Action").substr(0, 5) == "RETDB";
}

bool choosePriceList(Store& s) {
  const std::vector<std::string> entries = offeredPriceLists(s);
  const int32_t index = shownEntry(s, entries);
  if (index < 0) return false;
  s.set(kPriceDialog, kPriceList, "Caption", entries[static_cast<size_t>(index)]);
  return true;
}

void showChosenPriceList(Store& s) {
  const std::vector<std::string> entries = offeredPriceLists(s);
  if (entries.empty()) return;
  const auto named = std::find(entries.begin(), entries.end(), s.get(kPriceDialog, kPriceList, "Caption"));
  if (named != entries.end()) {
    const int32_t index = static_cast<int32_t>(named - entries.begin());
    if (shownEntry(s, entries) != index) s.set(kPriceDialog, kPriceListChoice, "Value", integerText(index));
    return;
  }
  if (shownEntry(s, entries) < 0) s.set(kPriceDialog, kPriceListChoice, "Value", "0");
  choosePriceList(s);
}

}  // namespace ol
