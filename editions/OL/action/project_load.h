#pragma once
// Reading a project file's text into the store, as "Datei, Öffnen" does once
// the file is read: a text that does not read as a project, or whose walls
// or entries the dialogs could not have made, leaves the open project as it
// was; an accepted one replaces the store (but for what stays with the
// running program) and gives the project dialogs their entries.
//
// A file the program saved holds every value of the store, the program's
// own among them: the dialog definitions and the main window's settings.
// A file written by other means (a scripting client's, with only the walls
// or only the header line) lacks them; the running program keeps its own
// where the file has none, and the project's lists are made from the file's
// walls.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "project_data.h"
#include "store.h"

namespace ol {

// The keys the running program's store holds before any project is opened.
class ProgramKeys {
 public:
  void note(const Store& store);
  // Whether `entries` leave out a key noted for `store`'s program.
  bool missingFrom(const Store& store, const std::vector<Store::Entry>& entries) const;
  bool contains(const Store::Entry& e) const;

 private:
  bool contains(std::string_view key) const;

  const void* store_ = nullptr;
  // The keys as Store::keyOf joins them, in one text noted at every start,
  // and each key once, in byte order, as a piece of that text.
  std::string text_;
  std::vector<std::string_view> keys_;
};

// False, the store untouched, for a text that is refused; a project beyond
// a limit of a project gives the limit's text (limitText) in `limit`.
// `newProject` empties the project as "Datei, Neu" does: what a file leaves
// out of the program's own keys is taken from the store so emptied. What the
// running program publishes (isProgramsOwn) stays as it is.
bool loadProjectText(Store& store, ProjectData& projectData, const std::string& text,
                     const ProgramKeys* programKeys = nullptr, const std::function<void(Store&)>& newProject = {},
                     std::string* limit = nullptr);

// Whether the store, saved now, would load again; false with the limit it
// breaks in `limit` ("" for walls or texts the dialogs could not have made).
bool storeLoadsAgain(const Store& store, std::string* limit);

}  // namespace ol
