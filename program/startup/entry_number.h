#pragma once
// A number the user entered into a number field of a dialog, read as the
// one number the field shows: "." the decimal point (the fields' key filter
// enters it for the comma key, and a comma that an earlier version of the
// program stored reads as one), a sign only in front. A text that holds
// more than one number ("12.5.0", "1-2", "1.299.00") or none ("-") is no
// number: the user is told, and nothing is stored or written.
//
// A field keeps its numbers to a number of decimals. A field for whole
// numbers (pieces, a count) takes digits with a sign only in front: "2,5",
// "2.5" and "1.000" are no whole number. A field that keeps one decimal (a
// wall's depth in centimetres, to the millimetre) takes "12,5" and "12,50"
// (zeros at the end are the same number) and refuses "12,55". What a field
// cannot keep is refused whole, never rounded or read as another number.

#include <optional>
#include <string>
#include <string_view>

namespace kav::program {

// The decimals a number field keeps: 0 for whole numbers, a count above 0,
// or as many as typed.
inline constexpr int kAnyDecimals = -1;

// nullopt for a text that is not one number (an empty one too), or one with
// more decimals than `decimals` (with 0: not one whole number).
std::optional<double> entryNumber(std::string_view text, int decimals = kAnyDecimals);
// Tells the user why `text`, as the user typed it, is refused by a field
// that keeps `decimals` ("„2,5“ ist keine ganze Zahl.", "„12,55“ hat mehr
// als eine Nachkommastelle."): a message box under MessageBoxTitle.
void tellNotANumber(const std::string& text, int decimals = kAnyDecimals);

}  // namespace kav::program
