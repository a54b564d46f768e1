#include "project_load.h"

#include <optional>
#include <utility>
#include <vector>

#include "project.h"
#include "project_entries.h"
#include "project_file.h"
#include "single_articles.h"

namespace ol {
namespace {

// The wall being edited, as the library writes it: a wall's number.
std::string currentWallProblem(const std::vector<std::string>& values) {
  for (size_t at = 0; at < values.size(); ++at) {
    const std::optional<int32_t> number = writtenWholeOf(values[at]);
    if (!number || *number < 1 || *number > kLargestWallNumber)
      return "Bearbeitete Wand, Eintrag " + integerText(static_cast<long long>(at + 1)) + ": „" + values[at] +
             "“ ist keine Wandnummer.";
  }
  return "";
}

// Whether a project's entries are a project the dialogs could have made,
// each value of the walls, the wall being edited and the single articles as
// a version of the library writes it; control characters of earlier
// versions become spaces first. A value no version writes is named in
// `limit`, as the project's limits are.
bool acceptable(const Store& store, std::vector<Store::Entry>& entries, std::string* limit) {
  replaceControlCharacters(store, entries);
  std::string problem;
  const WallsCheck walls = checkProjectWalls(entries, &problem);
  if (walls == WallsCheck::NotMadeByDialog) {
    if (limit) *limit = problem;
    return false;
  }
  if (limit) *limit = limitText(walls);
  if (walls != WallsCheck::Within) return false;
  if (problem = entryBeyondItsField(store, entries); !problem.empty()) {
    if (limit) *limit = problem;
    return false;
  }
  for (const Store::Entry& e : entries) {
    if (e.dialog != integerText(kMain)) continue;
    if (e.name == kSingleArticlesKey) problem = singleArticlesProblem(e.values);
    else if (e.name == kCurrentWallKey) problem = currentWallProblem(e.values);
    if (!problem.empty()) {
      if (limit) *limit = problem;
      return false;
    }
  }
  return true;
}

}  // namespace

std::string projectFileText(const Store& store) { return projectText(projectEntries(store)); }

bool storeLoadsAgain(const Store& store, std::string* limit) {
  std::vector<Store::Entry> entries = projectEntries(store);
  if (const size_t size = projectTextSize(entries); size > kLargestProjectFile) {
    if (limit) *limit = sizeLimitText(size, FileSize::WouldBe);
    return false;
  }
  return acceptable(store, entries, limit);
}

bool loadProjectText(Store& store, ProjectData& projectData, const std::string& text,
                     const std::function<void(Store&)>& newProject, std::string* limit) {
  std::vector<Store::Entry> read;
  if (!parseProject(text, &read)) return false;
  std::optional<std::vector<Store::Entry>> taken = projectEntriesOf(store, std::move(read), limit);
  if (!taken) return false;
  std::vector<Store::Entry>& entries = *taken;
  // Earlier versions kept pasted control characters: they load as spaces.
  if (!acceptable(store, entries, limit)) return false;
  if (newProject) newProject(store);
  ProjectData::loading(store);
  for (const Store::Entry& e : entries)
    store.setAll(wholeNumberOf(e.dialog), wholeNumberOf(e.element), e.name, e.values);
  const std::vector<Wall> walls = readWalls(store);
  writeWalls(store, walls);
  showLoadedSingleArticles(store);
  writeProjectLists(store, walls);
  projectData.loaded(store, entries);
  return true;
}

}  // namespace ol
