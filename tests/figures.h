#pragma once
// The figures of the printed lists as a reader checks them: amounts in
// cents read from their text under the regional settings the program runs
// with ("1.234,56", "1.234,56 EUR" in Germany, "1,234.56" in the C locale),
// quantities with the decimal separator, and the cent a line comes to.

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/regional.h"

namespace kav::testfigures {

// The separators of the regional settings: decimal, then thousands.
inline char decimalSeparator() {
  const std::string& s = RegionalSettings::current().decimalSeparator;
  return s.empty() ? ',' : s[0];
}
inline char thousandsSeparator() { return decimalSeparator() == ',' ? '.' : ','; }

// The amount of a text such as "1.234,56" or "-,-- EUR" in cents; nothing
// when the text holds no amount with two decimals.
inline std::optional<int64_t> centsOf(std::string text) {
  const std::size_t blank = text.find(' ');
  if (blank != std::string::npos) text.erase(blank);
  std::string digits;
  bool negative = false, comma = false;
  int decimals = 0;
  for (char c : text) {
    if (c == thousandsSeparator()) continue;
    if (c == '-' && digits.empty() && !negative) {
      negative = true;
      continue;
    }
    if (c == decimalSeparator() && !comma) {
      comma = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits += c;
    if (comma) ++decimals;
  }
  if (!comma || decimals != 2 || digits.empty()) return std::nullopt;
  const int64_t value = std::stoll(digits);
  return negative ? -value : value;
}

// A number as SQLite and the data files write it ("12.5"), read without the
// C library's locale; 0 for an empty text.
inline double storedNumber(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A percentage as typed or shown ("7,5", "7.5", "19").
inline double percentOf(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return storedNumber(text);
}

// A quantity or hours as printed ("2", "46,00", "1,000", "0,5"); nothing
// for a text that is no number.
inline std::optional<double> numberOf(std::string text) {
  const std::size_t blank = text.find(' ');
  if (blank != std::string::npos) text.erase(blank);
  std::string plain;
  for (char c : text) {
    if (c == thousandsSeparator()) continue;
    plain += c == decimalSeparator() ? '.' : c;
  }
  if (plain.empty() || plain.find_first_not_of("0123456789.-") != std::string::npos) return std::nullopt;
  return storedNumber(plain);
}

// Quantity times unit price (in cents) to the cent, halves away from zero.
inline int64_t lineCents(double quantity, int64_t unitCents) {
  return static_cast<int64_t>(std::llround(quantity * static_cast<double>(unitCents) + 1e-7));
}

// An amount computed unrounded, in cents as the lists print it: its
// 15-digit decimal text rounded, halves away from zero.
inline int64_t centsAt(double amount) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, amount * 100, std::chars_format::general, 15);
  double scaled = 0;
  std::from_chars(buffer, written.ptr, scaled);
  return static_cast<int64_t>(std::llround(scaled));
}

// A price of the price list less a discount, in cents, as the lists print
// it.
inline int64_t discountedCents(double listPrice, double discountPercent) {
  return static_cast<int64_t>(std::llround(listPrice * (100 - discountPercent) + 1e-7));
}

// The VAT of a net amount at `percent`, in cents.
inline int64_t vatCents(int64_t net, double percent) {
  return static_cast<int64_t>(std::llround(static_cast<double>(net) * percent / 100 + 1e-7));
}

// The first column of the first row of a query on a database file, read
// with SQLite itself; "" when there is none.
inline std::string sqliteValue(const std::filesystem::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(database.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      if (const unsigned char* text = sqlite3_column_text(statement, 0)) value = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace kav::testfigures
