#pragma once
// The names of the actions that the program sends for the dialogs' elements
// and for the action-bar tools of the modal windows.

#include <cstdint>
#include <string>

namespace ol {

// The tools "Übernehmen", "Abbrechen" and "Als Vorgabe speichern" (tags
// "Uebernehmen", "Abbrechen", "Vorgabe").
constexpr const char* kAcceptToolAction = "ActionUebernehmen";
constexpr const char* kCancelToolAction = "ActionAbbrechen";
constexpr const char* kDefaultToolAction = "ActionVorgabe";

// The element number of "Action<n>" or "ActionChange<n>"; -1 for any other
// name.
int32_t elementOfAction(const std::string& name);

}  // namespace ol
