#pragma once
// How a field of a data file holds a value: a number printed with the
// field's decimals, right-aligned in its width; a date as CCYYMMDD. The
// assignments of a DataFile follow these rules; a caller that must know
// before it assigns (so that a record changes whole or not at all) asks them
// too.

#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/field.h"

namespace kav::xbase {

// The bytes of `value` in a numeric field; nullopt when it is no finite
// number or needs more places than the field's width.
std::optional<std::string> numberInField(const FieldInfo& field, double value);

// Whether `text`, blanks around it dropped, is what a date field holds:
// nothing, or a calendar date written CCYYMMDD.
bool isFieldDate(std::string_view text);

}  // namespace kav::xbase
