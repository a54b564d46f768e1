/*
 * DialogContainer is an automation object that forwards its calls into the loaded action library.
 * Each forwarding method first checks that the export set it needs is bound, holds an ActiveStore
 * on store_ for the call, and, for the full-set calls, hands the database path and dialog data to
 * the library before calling the export. setActionDll loads the library and gives it the tables
 * through SetDataX. The load queries need only the load set and skip the hand-over. listDigests
 * summarises store_'s lists as hashes keyed by dialog, element and name.
 */
#include "dialogcontainer/container.h"

#include <algorithm>

#include "dialogcontainer/host_services.h"
#include "dialogcontainer/messages.h"

namespace kav::container {

const automation::MemberTable& containerMembers();

DialogContainer::DialogContainer() : AutoObject(containerMembers()) {}

// Returns this object seen as the named interface, or null for any other name.
void* DialogContainer::internalInterface(std::string_view name) {
  if (name == ElementValues::kInterfaceName) return static_cast<ElementValues*>(this);
  if (name == ProjectDigest::kInterfaceName) return static_cast<ProjectDigest*>(this);
  return nullptr;
}

namespace {

// The chosen row of a grid element and the chosen node of a tree element
// show where the user stands, as the names of whereTheUserStands do.
bool showsWhereTheUserStands(const MapNode& element, const std::string& name) {
  if (name != "Value" && name != "Caption" && name != "TreeEinbaugruppe") return false;
  const TextList* type = element.find<TextList>("ControlType");
  if (!type || type->items.empty()) return false;
  const std::string& control = type->items.front();
  // Only the first ControlType item decides: a Grid skips its Value, a Tree skips its Caption and
  // TreeEinbaugruppe.
  return (control == "Grid" && name == "Value") || (control == "Tree" && name != "Value");
}

}  // namespace

// Walks dialog, element and name levels, skipping any level that is not a map or is null, empty
// lists, names in leftOut and position names.
ListDigests DialogContainer::listDigests(const std::vector<std::string>& leftOut) const {
  ListDigests digests;
  std::string key;
  for (const auto& [dialog, dialogValue] : store_.root().entries()) {
    const auto* elements = std::get_if<std::unique_ptr<MapNode>>(&dialogValue);
    if (!elements || !*elements) continue;
    for (const auto& [element, elementValue] : (*elements)->entries()) {
      const auto* names = std::get_if<std::unique_ptr<MapNode>>(&elementValue);
      if (!names || !*names) continue;
      for (const auto& [name, listValue] : (*names)->entries()) {
        const auto* list = std::get_if<std::unique_ptr<TextList>>(&listValue);
        if (!list || !*list || (*list)->items.empty()) continue;
        if (std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end()) continue;
        if (showsWhereTheUserStands(**names, name)) continue;
        // FNV-1a over the count and the texts, each ended by a zero byte.
        uint64_t h = 14695981039346656037ull;
        auto add = [&h](std::string_view text) {
          for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
          h = (h ^ 0u) * 1099511628211ull;
        };
        // For {"x"} the hash takes "1", a zero byte, "x" and a zero byte, so the count is part of
        // the digest.
        add(std::to_string((*list)->items.size()));
        for (const std::string& item : (*list)->items) add(item);
        // Each name ends in a zero byte, so dialog "a" with element "bc" gives a different key
        // from "ab" with "c".
        key.assign(dialog).append(1, '\0').append(element).append(1, '\0').append(name).append(1, '\0');
        digests.emplace(key, h);
      }
    }
  }
  return digests;
}

bool DialogContainer::setPairs(int32_t dialog, int32_t element, std::string_view pairs, bool append) {
  // Passes -1 as the store's mode when appending and 0 otherwise.
  return store_.setPairs(dialog, element, pairs, append ? -1 : 0);
}

bool DialogContainer::setActionDll(const std::string& path) {
  switch (library_.load(path)) {
    case ActionLibrary::LoadResult::NotFound:
      showMessage("could not find " + path);
      return false;
    case ActionLibrary::LoadResult::NotLoadable:
      showMessage("could not load " + path);
      return false;
    case ActionLibrary::LoadResult::Loaded:
      break;
  }
  // A library without SetDataX stays loaded, and the call still returns true after the message.
  if (library_.entries().setDataX) {
    ActiveStore active(store_);
    library_.entries().setDataX(&tables_.root());
  } else {
    showMessage("could not find Method 'SetDataX'");
  }
  return true;
}

bool DialogContainer::setDataBase(const std::string& path) {
  // Only stored here; the library receives it at each hand-over.
  databasePath_.value = path;
  return true;
}

void DialogContainer::handOver() {
  // Callers check fullSet first, so both entries are bound here.
  library_.entries().setDataBase(&databasePath_);
  library_.entries().setDialogData(&store_.root());
}

bool DialogContainer::action(int32_t product, int32_t dialog, const std::string& name) {
  if (!library_.fullSet()) return false;
  ActiveStore active(store_);
  handOver();
  // The Text lives only for the duration of the call, so the library gets a pointer valid just
  // during Action.
  Text actionName(name);
  return library_.entries().action(product, dialog, &actionName) != 0;
}

void DialogContainer::onInit(int32_t product, int32_t dialog) {
  if (!library_.fullSet()) return;
  ActiveStore active(store_);
  handOver();
  library_.entries().dialogInit(dialog);
}

void DialogContainer::drawPictures(int32_t first, int32_t second, int32_t third, int32_t fourth) {
  if (!library_.fullSet()) return;
  ActiveStore active(store_);
  Text firstText(std::string(NumberKey(first).view()));
  handOver();
  library_.entries().drawPictures(&firstText, second, third, fourth);
}

void DialogContainer::setDefaultValue(int32_t dialog, const std::string& name, const std::string& value) {
  // The default is recorded before the library check, so values set while no full set is bound are
  // kept and passed whole at the next call that has one.
  MapNode* entry = defaults_.make<MapNode>(NumberKey(dialog).view());
  entry->make<Text>(name)->value = value;
  if (!library_.fullSet()) return;
  ActiveStore active(store_);
  handOver();
  library_.entries().setDefaultData(&defaults_);
}

bool DialogContainer::isLoadAvailable(int32_t product, int32_t dialog) const {
  // Answers from store_ alone: true when it holds the dialog, without asking the library.
  return store_.hasDialog(NumberKey(dialog).view());
}

std::string DialogContainer::loadAnswer(LoadQuery query, int32_t element) {
  Text answer;
  // Without the load set, or when the export writes nothing, the answer is empty.
  if (!library_.loadSet()) return {};
  ActiveStore active(store_);
  const ActionEntries& e = library_.entries();
  switch (query) {
    case LoadQuery::Active: e.getLoadActive(element, &answer); break;
    case LoadQuery::Caption: e.getLoadCaption(element, &answer); break;
    case LoadQuery::Value: e.getLoadValue(element, &answer); break;
  }
  return answer.value;
}

bool DialogContainer::deleteLoadItem(int32_t item) {
  if (!library_.loadSet()) return false;
  ActiveStore active(store_);
  return library_.entries().deleteLoadItem(item) != 0;
}

// Unloads the library without calling any of its exports.
void DialogContainer::finalRelease() { library_.unload(); }

}  // namespace kav::container
