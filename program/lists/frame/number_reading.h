#pragma once
// How every list reads a number written as text into the project's lists or
// a dialog's caption, by its kind: a key or a count (whole, from 1), a
// count of pieces (whole, from 0) and a measured quantity (with decimals).
// Each reads a decimal comma or point ("2,5", "2.5") and blanks around the
// digits, never a sign, an exponent or a second mark. A whole number
// written as a point and three zeros ("3.000") is this program's 3 and a
// German reader's 3000: no reader takes it for either.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "program/lists/frame/lookup.h"

namespace kav::walllists {

// The text without the blanks and tabs around it.
std::string_view trimmedNumber(std::string_view text);

// Whether `written` (trimmed) reads as thousands as well as with decimals:
// a point and three zeros after digits that are not all zero ("3.000",
// "1.000"; not "0.000", "3,000" or "3.0").
bool readsAsThousands(std::string_view written);

// A whole number from 1 up to `largest`: a key or a count. Written with
// zero decimals ("20,0", "20.0", " 20 ") it is that whole number.
std::variant<int64_t, MissingWhy> readWholeFrom1(std::string_view text, int64_t largest);

// A quantity from 0 up to `largest`, with its decimals.
std::variant<double, MissingWhy> readQuantity(std::string_view text, double largest);

// A count of pieces from 0 up to `largest`: a quantity without a fraction.
std::variant<int64_t, MissingWhy> readPieces(std::string_view text, double largest);

// How a refusal quotes a database cell that the table server gives as the
// text `served` and reads as the number `real`: a real number the server
// rounds to a few decimals ("100.00" for 99.999, "2.50" for 2.5) as it is
// stored, shown by the regional settings ("99,999", "2,5"); any other text
// as it is served.
std::string storedNumberText(const std::string& served, double real);

}  // namespace kav::walllists
