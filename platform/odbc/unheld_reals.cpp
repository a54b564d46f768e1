#include "platform/odbc/unheld_reals.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>

namespace kav::odbc {

// The driver's 15 digits hold a finite real whose shortest form has at most
// 15. Mostly a whole number of at most 15 digits over a power of ten shows
// it at once: the division rounds that decimal as reading it does.
bool heldBy15Digits(double value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (!std::isfinite(value)) return false;
  const double magnitude = std::fabs(value);
  for (double power : kPowersOfTen) {
    const double scaled = magnitude * power;
    if (scaled >= 1e15) break;
    const auto whole = static_cast<double>(static_cast<int64_t>(scaled + 0.5));
    if (whole / power == magnitude) return true;
  }
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  if (error != std::errc()) return false;
  int digits = 0;
  for (const char* c = text; c < end && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9';
  return digits <= 15;
}

namespace {

bool unheld(sqlite3_value* value) {
  return sqlite3_value_type(value) == SQLITE_FLOAT && !heldBy15Digits(sqlite3_value_double(value));
}

// NULL where every value is held, as in most rows.
void unheldReals(sqlite3_context* context, int count, sqlite3_value** values) {
  int first = 0;
  while (first < count && !unheld(values[first])) ++first;
  if (first == count) return sqlite3_result_null(context);
  std::string text(static_cast<size_t>(first), ',');
  for (int i = first; i < count; ++i) {
    if (i > first) text += ',';
    if (!unheld(values[i])) continue;
    char shortest[32];
    const auto [end, error] = std::to_chars(shortest, shortest + sizeof shortest, sqlite3_value_double(values[i]));
    if (error == std::errc()) text.append(shortest, end);
  }
  sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int addFunction(sqlite3* db, char**, const sqlite3_api_routines*) {
  return sqlite3_create_function_v2(db, kUnheldRealsFunction, -1,
                                    SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, unheldReals,
                                    nullptr, nullptr, nullptr);
}

}  // namespace

void registerUnheldRealsFunction() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_auto_extension(reinterpret_cast<void (*)()>(addFunction)); });
}

}  // namespace kav::odbc
