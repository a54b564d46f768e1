#pragma once
// Letter case for UTF-8 text: ASCII and the Latin-1 letters (Ä, Ö, Ü, É …).

#include <string>
#include <string_view>

namespace kav {

std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, ignoring case.
int compareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace kav
