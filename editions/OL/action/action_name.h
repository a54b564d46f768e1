#pragma once
// The names of the actions that the program sends for the dialogs' elements
// and for the action-bar tools of the modal windows.

#include <cstdint>
#include <string>

namespace ol {

// The tools "Übernehmen", "Abbrechen" and "Als Vorgabe speichern" of the
// first-level window (tags "Uebernehmen", "Abbrechen", "Vorgabe"), and
// "Übernehmen" and "Abbrechen" of the second-level window (tags
// "Uebernehmen1", "Abbrechen1"). Both levels send them for the first
// level's dialog: the name tells the level.
constexpr const char* kAcceptToolAction = "ActionUebernehmen";
constexpr const char* kCancelToolAction = "ActionAbbrechen";
constexpr const char* kDefaultToolAction = "ActionVorgabe";
constexpr const char* kSecondLevelAcceptToolAction = "ActionUebernehmen1";
constexpr const char* kSecondLevelCancelToolAction = "ActionAbbrechen1";

// The element number of "Action<n>" or "ActionChange<n>"; -1 for any other
// name.
int32_t elementOfAction(const std::string& name);

}  // namespace ol
