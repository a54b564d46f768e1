#pragma once
// One wall of the demo edition's "Material" list ("type;planking;number;
// text;text;count;dimensions…"), as every list and export reads it: the
// wall type and the wall's number are keys (whole numbers from 1 within 32
// bits), the count of identical walls a whole number from 1 up, the
// planking a thickness from 0 up, or none where the field is empty. An entry
// that is not so is missing (lookup.h): the list is refused naming the entry
// and the field.

#include <cstdint>
#include <string>

namespace kav::walllists {

// False, noted with the list being built, when entry `index` (from 0) is
// not usable.
bool usableWallEntry(int32_t index, const std::string& entry);

}  // namespace kav::walllists
