#include "platform/odbc/shown_value.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>

#include "platform/odbc/unheld_reals.h"

namespace kav::odbc {

size_t sqliteTextOfHeldReal(double value, char* out) {
  // Most reals of a table are a whole number of at most 15 digits over a
  // power of ten: the division rounds that decimal as reading it does, and
  // no other decimal of 15 digits reads as the same real. SQLite prints
  // those digits. Reals of other sizes are printed by SQLite itself.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  if (value == 0 && !std::signbit(value)) {
    std::memcpy(out, "0.0", 3);
    return 3;
  }
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-4 && magnitude < 1e15)) return 0;
  for (size_t decimals = 0; decimals < std::size(kPowersOfTen); ++decimals) {
    const double power = kPowersOfTen[decimals];
    const double scaled = magnitude * power;
    if (scaled >= 1e15) return 0;
    const auto whole = static_cast<int64_t>(scaled + 0.5);
    if (static_cast<double>(whole) / power != magnitude) continue;
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, whole);
    auto count = static_cast<size_t>(end - digits);
    char* o = out;
    if (value < 0) *o++ = '-';
    // At least one digit before the point, the fraction without its
    // trailing zeros but one digit at least.
    const size_t before = count > decimals ? count - decimals : 0;
    if (before == 0) *o++ = '0';
    for (size_t i = 0; i < before; ++i) *o++ = digits[i];
    *o++ = '.';
    for (size_t i = count; i < decimals; ++i) *o++ = '0';
    while (count > before && digits[count - 1] == '0') --count;
    if (count == before) *o++ = '0';
    for (size_t i = before; i < count; ++i) *o++ = digits[i];
    return static_cast<size_t>(o - out);
  }
  return 0;
}

std::optional<ShownValue> readShownValue(std::string_view text) {
  const size_t mark = text.find(kExactMark);
  if (mark == std::string_view::npos) return std::nullopt;
  if (mark == 0) return ShownValue{std::string(text.substr(1)), std::nullopt};
  return ShownValue{std::string(text.substr(0, mark)), std::string(text.substr(mark + 1))};
}

namespace {

void shownValue(sqlite3_context* context, int, sqlite3_value** values) {
  sqlite3_value* value = values[0];
  char text[80];
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
      return;
    case SQLITE_INTEGER:
      // The driver prints a whole number as fast as this would.
      return sqlite3_result_value(context, value);
    case SQLITE_FLOAT: {
      const double real = sqlite3_value_double(value);
      // Ended by a zero, which SQLite then need not add to its copy.
      if (size_t length = sqliteTextOfHeldReal(real, text)) {
        text[length] = 0;
        return sqlite3_result_text(context, text, -1, SQLITE_TRANSIENT);
      }
      // Any other real as SQLite prints it, then, where those digits do not
      // hold it, its own text.
      sqlite3_snprintf(40, text, "%!.15g", real);
      size_t length = std::strlen(text);
      if (!heldBy15Digits(real)) {
        text[length++] = kExactMark;
        const auto [end, error] = std::to_chars(text + length, text + sizeof text, real);
        length = error == std::errc() ? static_cast<size_t>(end - text) : length - 1;
      }
      text[length] = 0;
      return sqlite3_result_text(context, text, -1, SQLITE_TRANSIENT);
    }
    case SQLITE_TEXT: {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
      const int size = sqlite3_value_bytes(value);
      if (size == 0 || !bytes || !std::memchr(bytes, kExactMark, static_cast<size_t>(size)))
        return sqlite3_result_value(context, value);
      std::string marked(1, kExactMark);
      marked.append(bytes, static_cast<size_t>(size));
      return sqlite3_result_text(context, marked.data(), static_cast<int>(marked.size()), SQLITE_TRANSIENT);
    }
    default:
      // The driver prints a blob in hexadecimal digits.
      return sqlite3_result_value(context, value);
  }
}

int addFunction(sqlite3* db, char**, const sqlite3_api_routines*) {
  return sqlite3_create_function_v2(db, kShownValueFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                    nullptr, shownValue, nullptr, nullptr, nullptr);
}

}  // namespace

void registerShownValueFunction() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_auto_extension(reinterpret_cast<void (*)()>(addFunction)); });
}

}  // namespace kav::odbc
