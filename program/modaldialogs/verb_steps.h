#pragma once
// Steps that the verbs of every modal level share.

#include <string>

namespace kav::program {

// Sends the action "Action" + `tag` for the current dialog.
void runVerbAction(const std::string& tag);
// Lets the next dialog with a tab strip start with its first card.
void clearTabFlag();

}  // namespace kav::program
