#pragma once
// The demo action library's project code on a store of its own, without the
// container: the store holds the demo edition's dialog definitions as the
// program writes them at start-up (read from the edition's SQL sources), and
// the project dialogs have taken their defaults.

#include <string>
#include <vector>

#include "dialogcontainer/handles.h"
#include "editions/OL/action/project_data.h"
#include "editions/OL/action/store.h"

namespace kav::editiontest {

// What the program puts into the store at start-up for every element of the
// demo edition's dialogs, in the order it reads them: the element lists and
// each element's type, place, size, state, entry, action and look.
const std::vector<ol::Store::Entry>& dialogDefinitions();

struct StartedProgram {
  kav::container::MapNode dialogs{kav::container::kStoreShape};
  ol::Store store;
  ol::ProjectData projectData;

  StartedProgram();
};

}  // namespace kav::editiontest
