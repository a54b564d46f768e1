#pragma once
// The main window's access to the dialog-data container: its own values
// (product 0, dialog -2), the actions of the action library and the
// container's project calls.

#include <cstdint>
#include <optional>
#include <string>

namespace kav::program {

// Value `name` of the main window at `element` (list position 0); "" when absent.
std::string mainValue(const std::string& name, int32_t element = 0);
// Replaces the list of `name` at `element` by `value`.
void setMainValue(const std::string& name, const std::string& value, int32_t element = 0);

// Runs an action of the action library; its result (false also when no
// library is loaded or the call failed).
bool runAction(int32_t product, int32_t dialog, const std::string& name);
// The action "Action" & key for the main window (product 0, dialog -2).
bool runMainAction(const std::string& key);
// The same for a command on the project file (saving the project, opening
// another): false only when the action library says that it did not carry
// it out (it sets "bActionCancelled" when the user cancelled its file dialog
// or the file could not be written or read, and has told the user why). The
// action's answer is not asked: a library may answer FALSE whatever it did,
// and without a library the command goes on as it would after a save.
bool runProjectFileAction(const std::string& key);

bool isLoadAvailable(int32_t product, int32_t dialog);
void copyProductID(int32_t from, int32_t to);
// The container's Save and Load with an empty file name.
void containerSave();
void containerLoad();

// "SELECT * FROM Tree WHERE ID = 12" for the node key "N12" (another tree
// table by `table`); nullopt when the key holds no number or the table name
// is no plain name.
std::optional<std::string> treeRowQuery(const std::string& nodeKey, const std::string& table = "Tree");

// Val of a text as a whole number (a dialog or product number).
int32_t valInt(const std::string& text);

}  // namespace kav::program
