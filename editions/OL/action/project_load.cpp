#include "project_load.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "project.h"
#include "project_file.h"

namespace ol {
namespace {

std::string keyOf(const Store::Entry& e) { return Store::keyOf(e.dialog, e.element, e.name); }

}  // namespace

void ProgramKeys::note(const Store& store) {
  store_ = store.identity();
  Store::Keys keys = store.keys();
  text_ = std::move(keys.text);
  keys_.clear();
  keys_.reserve(keys.ends.size());
  size_t start = 0;
  for (size_t end : keys.ends) {
    keys_.push_back(std::string_view(text_).substr(start, end - start));
    start = end;
  }
  // The store gives them in its order, mostly the joined keys' byte order already.
  if (!std::is_sorted(keys_.begin(), keys_.end())) std::sort(keys_.begin(), keys_.end());
  keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
}

bool ProgramKeys::contains(std::string_view key) const { return std::binary_search(keys_.begin(), keys_.end(), key); }

bool ProgramKeys::contains(const Store::Entry& e) const { return contains(keyOf(e)); }

bool ProgramKeys::missingFrom(const Store& store, const std::vector<Store::Entry>& entries) const {
  if (store.identity() != store_ || keys_.empty()) return false;
  size_t held = 0;
  std::set<std::string> seen;
  for (const Store::Entry& e : entries)
    if (contains(e) && seen.insert(keyOf(e)).second) ++held;
  return held < keys_.size();
}

namespace {

// Whether entries read from a file are a project the dialogs could have made;
// control characters of earlier versions become spaces first (`wallsChanged`
// tells whether a wall's text changed).
bool acceptable(const Store& store, std::vector<Store::Entry>& entries, bool* wallsChanged, std::string* limit) {
  *wallsChanged = replaceControlCharacters(store, entries);
  const WallsCheck walls = checkProjectWalls(entries);
  if (limit) *limit = limitText(walls);
  return walls == WallsCheck::Within && entriesFitTheirFields(store, entries);
}

}  // namespace

bool storeLoadsAgain(const Store& store, std::string* limit) {
  std::vector<Store::Entry> entries = store.dump();
  bool wallsChanged = false;
  return acceptable(store, entries, &wallsChanged, limit);
}

bool loadProjectText(Store& store, ProjectData& projectData, const std::string& text, const ProgramKeys* programKeys,
                     const std::function<void(Store&)>& newProject, std::string* limit) {
  std::vector<Store::Entry> entries;
  if (!parseProject(text, &entries)) return false;
  // Earlier versions kept pasted control characters: they load as spaces.
  bool wallsChanged = false;
  if (!acceptable(store, entries, &wallsChanged, limit)) return false;
  // What the running program publishes is its own, whatever the file holds.
  std::erase_if(entries, [](const Store::Entry& e) { return isProgramsOwn(e); });
  std::vector<Store::Entry> loaded;
  if (programKeys && newProject && programKeys->missingFrom(store, entries)) {
    // The program's own values first, as a new project has them; the
    // file's entries come after them and take their place. An element's
    // kept entry stays with the value the file holds for it.
    newProject(store);
    std::set<std::pair<std::string, std::string>> fileElements;
    for (const Store::Entry& e : entries) fileElements.insert({e.dialog, e.element});
    for (Store::Entry& e : store.dump())
      if (programKeys->contains(e) && !isProgramsOwn(e) &&
          !(ProjectData::isProjectEntry(e.name) && fileElements.count({e.dialog, e.element})))
        loaded.push_back(std::move(e));
    wallsChanged = true;  // the lists follow the file's walls
  }
  loaded.insert(loaded.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  for (Store::Entry& e : store.dump())
    if (isProgramsOwn(e)) loaded.push_back(std::move(e));
  store.replace(loaded);
  if (wallsChanged) {
    const std::vector<Wall> walls = readWalls(store);
    writeWalls(store, walls);
    writeProjectLists(store, walls);
  }
  projectData.loaded(store);
  return true;
}

}  // namespace ol
