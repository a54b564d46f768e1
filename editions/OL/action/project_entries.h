#pragma once
// What a project file holds of the store: what the user entered, not the
// program's dialogs. The dialogs' definitions (type, place, size, action,
// state, picture, limits ...) come from the edition's tables each time the
// program starts, and the lists the library makes of the walls and single
// articles are made again from those. A project file holds
//   - the walls, the wall being edited and the single articles (the main
//     dialog's "OLWand", "OLAktuelleWand" and "MaterialArtikel");
//   - the entries of the dialogs' fields: the "Caption" of a text field,
//     combo box or memo, the "Value" of a check box, option button or
//     drop-down list, and what the library keeps of the project dialogs'
//     entries; the wall dialog's only while a wall is being edited there
//     (until the dialog is accepted they may differ from the wall's; else
//     the walls list holds them); none of the windows that the library sets
//     up from the project each time they open (the article choice, the row
//     editor), and never the equipment cards' (the walls list holds each
//     wall's equipment).
// Which fields there are, and of which type, the running program's dialogs
// say (`definitions`), never a file: a file's entry of any other key is
// not read, a definition least of all.

#include <optional>
#include <string>
#include <vector>

#include "store.h"

namespace ol {

// The entries of the store that a save writes.
std::vector<Store::Entry> projectEntries(const Store& store);

// Of the entries read from a project file, those that may set the project
// of the program whose dialogs `definitions` holds, keyed as the store keys
// them, each as the project takes it: a field's entry is its first value,
// as a save writes it, and a project dialog's field shows the entry the
// file keeps for it (its window may have shown another when it was saved).
// nullopt for a file that holds one of them twice (the store would keep
// the last, and the first would be lost), named in `twice` as the user is
// told it ("Wandliste (OLWand) steht zweimal in der Datei.").
std::optional<std::vector<Store::Entry>> projectEntriesOf(const Store& definitions, std::vector<Store::Entry> file,
                                                          std::string* twice = nullptr);

// A project entry as the user is told it: the main dialog's lists by what
// they hold ("Wandliste (OLWand)"), a field by its dialog and element
// ("Dialog 90, Feld 991 (Caption)").
std::string entryName(const Store::Entry& entry);

}  // namespace ol
