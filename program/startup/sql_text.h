#pragma once
// Values from data placed into the SQL texts the program sends to the
// table-access server: texts as quoted literals, numbers checked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kav::program {

// 'text' with every ' doubled.
std::string sqlLiteral(std::string_view text);
// The text as a decimal integer when it is one (blanks around it allowed).
std::optional<int64_t> sqlInteger(std::string_view text);
// True for a plain identifier (letters, digits, "_", not starting with a digit).
bool isSqlIdentifier(std::string_view name);

}  // namespace kav::program
