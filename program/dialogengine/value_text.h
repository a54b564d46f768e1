#pragma once
// Numbers read from the texts the container and the Tags hold: the number
// the text starts with ("." the decimal point, 0 for none), rounded half to
// even into the field's width; out-of-range values give 0.

#include <cstdint>
#include <string>

#include "platform/base/numbers.h"

namespace kav::program {

inline int32_t longOf(const std::string& text) { return toInt32(Val(text)).value_or(0); }
inline int16_t intOf(const std::string& text) { return toInt16(Val(text)).value_or(0); }
inline bool flagOf(const std::string& text) { return Val(text) != 0; }

}  // namespace kav::program
