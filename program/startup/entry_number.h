#pragma once
// A number the user entered into a number field of a dialog, read as the
// one number the field shows: "." the decimal point (the fields' key filter
// enters it for the comma key, and a comma that an earlier version of the
// program stored reads as one), a sign only in front. A text that holds
// more than one number ("12.5.0", "1-2", "1.299.00") or none ("-") is no
// number: the user is told, and nothing is stored or written.
//
// A field for whole numbers (pieces, a count) takes digits with a sign only
// in front: "2,5", "2.5" and "1.000" are no whole number, and are refused
// whole rather than read as another one.

#include <optional>
#include <string>
#include <string_view>

namespace kav::program {

// nullopt for a text that is not one number (an empty one too), or, with
// `whole`, not one whole number.
std::optional<double> entryNumber(std::string_view text, bool whole = false);
// Tells the user that `text` is no number (with `whole`: no whole number,
// "„2,5“ ist keine ganze Zahl."): a message box under MessageBoxTitle.
void tellNotANumber(const std::string& text, bool whole = false);

}  // namespace kav::program
