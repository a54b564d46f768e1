#pragma once
// Reading the VELT project's container lists: fields of a value and the
// per-wall lists (product = the wall's number, dialog 0, element 0).

#include <cstdint>
#include <string>

namespace kav::walllists {

// The text before the first ";" when it is not empty; it and its ";" then
// leave `entry`. Otherwise `entry` stays as it is.
bool nextField(std::string& entry, std::string& field);
int32_t wallListCount(int32_t wall, const std::string& key);

}  // namespace kav::walllists
