#pragma once
// Dates and times as ODBC drivers exchange them in text: "YYYY-MM-DD",
// "HH:MM:SS" and "YYYY-MM-DD HH:MM:SS" (fractions of a second are dropped).

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/regional.h"

namespace kav::odbc {

std::optional<CivilDate> parseTimestamp(std::string_view text);
std::string timestampText(const CivilDate& date);  // "YYYY-MM-DD HH:MM:SS"

}  // namespace kav::odbc
