#pragma once
// A date and time as ODBC drivers take it in text: "YYYY-MM-DD HH:MM:SS".

#include <string>

#include "platform/base/regional.h"

namespace kav::odbc {

std::string timestampText(const CivilDate& date);  // "YYYY-MM-DD HH:MM:SS"

}  // namespace kav::odbc
