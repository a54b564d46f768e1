#pragma once
// A number the user entered into a number field of a dialog, read as the
// one number the field shows: "." the decimal point (the fields' key filter
// enters it for the comma key, and a comma that an earlier version of the
// program stored reads as one), a sign only in front. A text that holds
// more than one number ("12.5.0", "1-2", "1.299.00") or none ("-") is no
// number: the user is told, and nothing is stored or written.

#include <optional>
#include <string>
#include <string_view>

namespace kav::program {

// nullopt for a text that is not one number (an empty one too).
std::optional<double> entryNumber(std::string_view text);
// Tells the user that `text` is no number: a message box under
// MessageBoxTitle.
void tellNotANumber(const std::string& text);

}  // namespace kav::program
