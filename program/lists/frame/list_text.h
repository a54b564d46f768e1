#pragma once
// Texts and numbers of the list documents: line-break markers, the fields of a
// container list entry and their readings, option values; money and hours
// come from amounts.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "program/lists/frame/amounts.h"

namespace kav::walllists {

// "~" marks a line break: a marker at either end is replaced in `text` itself;
// the result turns every inner marker into CR LF. A text longer than 32767
// characters is cut to its first 32767 (in `text` too).
std::string AddCRLF(std::string& text);

// The fields of an entry, each the text before a ";" ("a;;b;" gives "a", "",
// "b"); a text after the last ";" is no field.
std::vector<std::string> closedFields(const std::string& entry);
// The same, and a last field without its ";" counts too ("a;b" gives "a",
// "b").
std::vector<std::string> entryFields(const std::string& entry);

// The characters of the leading number of a settings or list text: blanks,
// tabs and line feeds left out wherever they stand, then an optional sign
// and digits with at most one point, no exponent (" - 1 2.5 %" gives
// "-12.5"; "" when the text begins with none of them).
std::string leadingNumberText(std::string_view text);
// The leading number of a settings or list text ("2,5" reads 2, " 1 2"
// reads 12).
double leadingNumber(const std::string& text);
// The leading number rounded to an integer, halves to even.
int32_t integerOf(const std::string& text);
// A quantity field read as whole (a decimal comma ends it) and as decimal.
int32_t wholeQuantity(const std::string& field);
double decimalQuantity(const std::string& field);

// An option element counts as set for "-1" and "1" only.
bool optionSet(const std::string& value);

// Three-digit position number: 7 -> "007", 1234 -> "234"; a wall's number
// of any size shows its last three digits (100007 -> "007").
std::string Positionsnummer(int32_t n);

}  // namespace kav::walllists
