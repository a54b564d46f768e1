#include "project_entries.h"

#include <set>
#include <tuple>

#include "equipment.h"
#include "project.h"
#include "project_data.h"
#include "single_articles.h"

namespace ol {
namespace {

// The windows that show a part of the project, which the library sets up
// each time they open (the equipment of a wall, the article chosen and its
// quantity, a row of the single articles): what they show is the project's
// only once their accept takes it.
bool showsPartOfTheProject(int32_t dialog) {
  for (int32_t card : kEquipmentCards)
    if (dialog == card) return true;
  return dialog == kArticleChoiceDialog || dialog == kRowEditDialog;
}

// Whether the entry (dialog, element, name) is one of the project's, with
// the fields as `definitions` describes them; `wallEdited`: a wall is being
// edited in the wall dialog.
bool isProjectEntry(const Store& definitions, int32_t dialog, int32_t element, const std::string& name,
                    bool wallEdited) {
  if (dialog == kMain)
    return element == 0 && (name == kWallsKey || name == kCurrentWallKey || name == kSingleArticlesKey);
  if (element == 0 || showsPartOfTheProject(dialog)) return false;
  const char* entry = entryNameOf(definitions, dialog, element);
  if (!entry) return false;
  // The wall dialog shows a wall of the walls list, but while one is edited;
  // the equipment cards show one wall's equipment, which the walls list holds.
  if (dialog == kWallDialog) return wallEdited && name == entry;
  if (isEquipmentCard(dialog)) return false;
  return name == entry || (isProjectDialog(dialog) && ProjectData::isProjectEntry(name));
}

bool isNumberKey(const std::string& key) {
  if (key.empty() || key.size() > 11) return false;
  for (size_t i = key[0] == '-' ? 1 : 0; i < key.size(); ++i)
    if (key[i] < '0' || key[i] > '9') return false;
  return key != "-";
}

}  // namespace

std::vector<Store::Entry> projectEntries(const Store& store) {
  const bool wallEdited = currentWall(store) != 0;
  std::vector<Store::Entry> entries = store.dump();
  std::erase_if(entries, [&](const Store::Entry& e) {
    return !isNumberKey(e.dialog) || !isNumberKey(e.element) ||
           !isProjectEntry(store, wholeNumberOf(e.dialog), wholeNumberOf(e.element), e.name, wallEdited);
  });
  // A field's entry is its first value, the one its window shows and the
  // library reads: the program's set-up may leave more behind it (a
  // drop-down list's "Value" once for each key it wrote), and resets them
  // to one when the field's dialog is chosen in the tree.
  for (Store::Entry& e : entries) {
    if (e.values.size() < 2 || e.dialog == integerText(kMain)) continue;
    const char* entry = entryNameOf(store, wholeNumberOf(e.dialog), wholeNumberOf(e.element));
    if (entry && e.name == entry) e.values.resize(1);
  }
  return entries;
}

std::optional<std::vector<Store::Entry>> projectEntriesOf(const Store& definitions, std::vector<Store::Entry> file,
                                                          std::string* twice) {
  // The wall being edited, as the file names it: none is "0", or no value;
  // any other value is read as a wall's number (project_load.cpp), not as
  // the number it begins with.
  const auto namesNone = [](const std::vector<std::string>& values) { return values.empty() || values[0] == "0"; };
  bool wallEdited = false;
  for (const Store::Entry& e : file)
    if (e.dialog == integerText(kMain) && e.element == "0" && e.name == kCurrentWallKey) wallEdited = !namesNone(e.values);
  std::vector<Store::Entry> entries;
  std::set<std::tuple<int32_t, int32_t, std::string>> taken;
  for (Store::Entry& e : file) {
    if (!isNumberKey(e.dialog) || !isNumberKey(e.element)) continue;
    const int32_t dialog = wholeNumberOf(e.dialog), element = wholeNumberOf(e.element);
    if (!isProjectEntry(definitions, dialog, element, e.name, wallEdited)) continue;
    Store::Entry entry{integerText(dialog), integerText(element), std::move(e.name), std::move(e.values)};
    // Each key once, in whatever spelling of its numbers ("020" is 20).
    if (!taken.emplace(dialog, element, entry.name).second) {
      if (twice) *twice = entryName(entry) + " steht zweimal in der Datei.";
      return std::nullopt;
    }
    // A file that names no wall being edited ("0") reads as one without it.
    if (dialog == kMain && entry.name == kCurrentWallKey && namesNone(entry.values)) continue;
    // A field's entry is its first value, the one its window shows.
    if (dialog != kMain && entry.values.size() > 1) entry.values.resize(1);
    entries.push_back(std::move(entry));
  }
  ProjectData::takeKeptEntries(definitions, entries);
  return entries;
}

std::string entryName(const Store::Entry& e) {
  if (e.dialog == integerText(kMain) && e.element == "0") {
    if (e.name == kWallsKey) return std::string("Wandliste (") + kWallsKey + ")";
    if (e.name == kSingleArticlesKey) return std::string("Einzelartikel (") + kSingleArticlesKey + ")";
    if (e.name == kCurrentWallKey) return std::string("Bearbeitete Wand (") + kCurrentWallKey + ")";
  }
  return "Dialog " + e.dialog + ", Feld " + e.element + " (" + e.name + ")";
}

}  // namespace ol
