#pragma once
// A function of SQL in every SQLite connection this process opens, those
// of the SQLite ODBC driver too, which loads the same SQLite:
// kav_unheld_reals(v, …) gives, for each value, the shortest text that
// reads back as it where it is a real that 15 significant digits do not
// hold, else nothing, the texts separated by ","; NULL where no value is
// such a real (most rows: a NULL costs a driver least). The driver gives
// out a real to 15 digits only; with this text beside it, every stored
// real is told apart from every other.

namespace kav::odbc {

inline constexpr const char* kUnheldRealsFunction = "kav_unheld_reals";

// Whether SQLite's 15 significant digits hold the real: its shortest text
// has at most 15 (not so the infinities).
bool heldBy15Digits(double value);

// Adds the function to every SQLite connection opened from now on.
void registerUnheldRealsFunction();

}  // namespace kav::odbc
