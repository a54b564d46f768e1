#pragma once
// Why a setter or Update wrote nothing of a value, in words the user reads
// (GetLastError shows them).

#include <string>
#include <string_view>

namespace kav::tableserver {

// A number that needs more places than its field has.
std::string numberTooWide(std::string_view field, int width, int decimals, double value);
// An infinity or a NaN.
std::string noNumber(std::string_view field, double value);
// A text for a date field that is no date.
std::string notADate(std::string_view field, std::string_view text);
// A date value that was set from a text that is no date.
std::string noDateValue(std::string_view field);
// A value the database engine does not take for its column.
std::string refusedByColumn(std::string_view field, std::string_view text);
// A setter naming a field that the source does not have (or that takes no
// value of this kind).
std::string noSuchField(std::string_view field);

}  // namespace kav::tableserver
