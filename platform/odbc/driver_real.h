#pragma once
// A real as a driver prints it, read as the double it stands for. A driver
// may print a real with fewer digits than a double has (SQLite's with 15):
// the largest double then prints as "1.79769313486232e+308", a text past the
// largest double that stands for it all the same. An infinity prints as
// "Inf" or "-Inf".

#include <optional>
#include <string_view>

namespace kav::odbc {

// The double `text` stands for: the nearest one, the largest where the text
// is the largest double printed with its number of digits, an infinity for
// an infinity or a number past every double, 0 for one too small for any;
// nullopt when the text is not wholly a number (nor "nan").
std::optional<double> driverReal(std::string_view text);

}  // namespace kav::odbc
