#include "project_load.h"

#include <utility>
#include <vector>

#include "project.h"
#include "project_file.h"

namespace ol {

bool loadProjectText(Store& store, ProjectData& projectData, const std::string& text) {
  std::vector<Store::Entry> entries;
  if (!parseProject(text, &entries)) return false;
  // Earlier versions kept pasted control characters: they load as spaces.
  const bool wallsChanged = replaceControlCharacters(store, entries);
  if (!projectWithinLimits(entries) || !entriesFitTheirFields(store, entries)) return false;
  for (Store::Entry& e : store.dump())
    if (isVolatile(e.name)) entries.push_back(std::move(e));
  store.replace(entries);
  if (wallsChanged) {
    const std::vector<Wall> walls = readWalls(store);
    writeWalls(store, walls);
    writeProjectLists(store, walls);
  }
  projectData.loaded(store);
  return true;
}

}  // namespace ol
