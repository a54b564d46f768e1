#include "platform/odbc/timestamp.h"

#include <cstdio>

namespace kav::odbc {

namespace {

// Reads `count` digits at `at`; false when there are not so many.
bool digits(std::string_view text, size_t at, size_t count, int* value) {
  if (at + count > text.size()) return false;
  *value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    *value = *value * 10 + (text[i] - '0');
  }
  return true;
}

bool validDate(const CivilDate& d) {
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > days[d.month - 1]) return false;
  bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  return d.month != 2 || d.day <= 28 || leap;
}

bool parseTime(std::string_view text, size_t at, CivilDate* d) {
  if (!digits(text, at, 2, &d->hour) || text.size() < at + 8 || text[at + 2] != ':' ||
      !digits(text, at + 3, 2, &d->minute) || text[at + 5] != ':' || !digits(text, at + 6, 2, &d->second))
    return false;
  if (text.size() > at + 8 && text[at + 8] != '.') return false;
  return d->hour < 24 && d->minute < 60 && d->second < 60;
}

}  // namespace

std::optional<CivilDate> parseTimestamp(std::string_view text) {
  CivilDate d;
  if (text.size() >= 3 && text[2] == ':') {
    if (!parseTime(text, 0, &d)) return std::nullopt;
    return d;
  }
  if (!digits(text, 0, 4, &d.year) || text.size() < 10 || text[4] != '-' || !digits(text, 5, 2, &d.month) ||
      text[7] != '-' || !digits(text, 8, 2, &d.day) || !validDate(d))
    return std::nullopt;
  if (text.size() == 10) return d;
  if (text[10] != ' ' && text[10] != 'T') return std::nullopt;
  if (!parseTime(text, 11, &d)) return std::nullopt;
  return d;
}

std::string timestampText(const CivilDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return buf;
}

}  // namespace kav::odbc
