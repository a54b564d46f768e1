#pragma once
// A function of SQL in every SQLite connection this process opens (beside
// kav_unheld_reals, unheld_reals.h), those of the SQLite ODBC driver too:
// kav_shown(v) gives a number of a column as the text the driver would
// give it, made without SQLite's slower printing of numbers:
//   - a whole number as SQLite prints it;
//   - a real as SQLite prints it ("%!.15g"), and, where those 15 digits do
//     not hold it, then kExactMark and the shortest text that reads back
//     as it;
//   - a text that holds kExactMark with one kExactMark before it, any
//     other value and NULL as they are (the driver prints a blob in
//     hexadecimal digits).
// readShownValue takes such a text apart again.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kav::odbc {

inline constexpr const char* kShownValueFunction = "kav_shown";
inline constexpr char kExactMark = '\x1f';

// SQLite's text of a real that 15 significant digits hold (its shortest
// text has at most 15), written to `out` (32 bytes at least) where it is
// found fast (0, and most reals from 1e-4 to 1e15); its length, or 0.
size_t sqliteTextOfHeldReal(double value, char* out);

// What a kav_shown text shows, and the exact text of a real beside it.
struct ShownValue {
  std::string shown;
  std::optional<std::string> exact;
};
// nullopt where `text` holds no kExactMark: it shows itself.
std::optional<ShownValue> readShownValue(std::string_view text);

// Adds the function to every SQLite connection opened from now on.
void registerShownValueFunction();

}  // namespace kav::odbc
