/*
 * Formats a civil date and time as the zero-padded "YYYY-MM-DD HH:MM:SS" text that ODBC drivers
 * take.
 */
#include "platform/odbc/timestamp.h"

#include <cstdio>

namespace kav::odbc {

std::string timestampText(const CivilDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return buf;
}

}  // namespace kav::odbc
