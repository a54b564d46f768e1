#pragma once
// Filling a dialog tree and its image list from a tree table of the dialog
// database: table Tree for the main window, the table a "Tree" element
// names in the modal windows. Row ID 1 also carries the tree's settings.

#include <string>

namespace kav::controls {
class ImageList;
class Tree;
}  // namespace kav::controls

namespace kav::program {

// Adds the table's pictures to `images` and its nodes ("N" + ID, tagged with
// the DialogID) to `tree`; nodes and pictures already there stay, and a row
// whose key the tree holds or whose parent it lacks is passed over. With
// `nodeValues` each node's "TreeEinbaugruppe" and each bold child's caption
// ("TreeCaptionBold" of its parent) go into the current dialog's values. A
// table name that is no plain identifier is not read (false).
bool FillTreeItems(controls::Tree& tree, controls::ImageList& images, const std::string& table, bool nodeValues);

}  // namespace kav::program
