#pragma once
// Numbers as the user types them into the program's numeric fields: the key
// a field lets through, and the number an entry means. A decimal field
// shows the decimal separator of the user's regional settings ("12,50" in
// Germany); an entry is read with a comma or a point as its decimal point.

#include <string>

namespace kav::program {

// The regional decimal separator as the one character a key enters ("."
// when the settings name none or a longer one).
char decimalKey();

// The key a numeric field lets through: digits, Backspace, "-" when the
// field takes negative numbers, and in a decimal field the comma and the
// point key, which both enter the regional decimal separator. 0 cancels
// the key.
int filterNumericKey(int key, bool isDouble, bool minusAllowed);

// The number an entry (or a bound) starts with, a comma counting as the
// decimal point; 0 for a text without one.
double enteredNumber(std::string text);

}  // namespace kav::program
