#pragma once
// The project's own data: what the user enters in the dialogs that describe
// the project rather than the program (project data 90, client data 91, the
// GAEB and UGL header 80 and 81, the print options 94), which the lists, the
// exports and the project preview read.
//
// The program puts a dialog's text fields back to the table's defaults each
// time the user selects the dialog in the tree, and then asks the library
// for load data. So the library keeps the entries itself, as the project's
// own list (dialog, element) "OLEingabe" in the store, which goes into the
// project file with everything else:
//   - an entry the dialog commits (its element's action) is kept; the
//     window's cancel ("RETCA") keeps nothing, and the project goes back to
//     what it was when the window opened (OpenWindows); "RETDB" also makes
//     the entries the defaults of a new project, as it does for the table;
//   - the dialog's opening action (after the tree's reset) and the load
//     queries give the entries back;
//   - a new project starts from the defaults the program wrote at start;
//   - a project file without kept entries (saved before the library kept
//     them) keeps the values the file holds for the dialogs.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store.h"

namespace ol {

bool isProjectDialog(int32_t dialog);

// The name under which an element holds the user's entry, by its type as
// the running program's dialogs define it: "Caption" for a text field, combo
// box or memo, "Value" for a check box, option button or drop-down list;
// nullptr for any other element.
const char* entryNameOf(const Store& store, int32_t dialog, int32_t element);
// The elements of a dialog that take entries, in the dialog's order. The
// element list ("1", "2" ... at element 0) may come from a file, so the walk
// ends where the list does, whatever "ItemAnzahl" says.
std::vector<int32_t> inputElements(const Store& store, int32_t dialog);

class ProjectData {
 public:
  // Program start: the dialogs hold the table's defaults.
  void start(Store& store);
  // Datei, Neu: the defaults again.
  void reset(Store& store);
  // A project file's entries are about to take their places in the store:
  // the entries kept of the project before go, so that a file without kept
  // entries keeps the values it holds for the dialogs.
  static void loading(Store& store);
  // A project file's entries (`file`, as projectEntriesOf gives them) were
  // read into the store.
  void loaded(Store& store, const std::vector<Store::Entry>& file);
  // The entries of a project file as the project dialogs take them: a
  // field's entry is the one the file keeps for it (the library's
  // "OLEingabe", its one value; one without a value is none).
  static void takeKeptEntries(const Store& definitions, std::vector<Store::Entry>& entries);
  // Whether `name` is one of the library's own values of a project
  // dialog's element (the kept entry, the value a field followed), which
  // go with the element's entry.
  static bool isProjectEntry(const std::string& name);
  // The actions of the project dialogs; false when `name` is none of them.
  bool action(Store& store, int32_t dialog, const std::string& name);

  // Load data: the kept entry of an element of a project dialog, "" when
  // there is none (or it is empty: the opening action has put it back).
  std::string loadCaption(const Store& store, int32_t element) const;
  std::string loadValue(const Store& store, int32_t element) const;

 private:
  using Entries = std::map<std::pair<int32_t, int32_t>, std::string>;  // (dialog, element) -> entry

  Entries defaults_;
};

}  // namespace ol
