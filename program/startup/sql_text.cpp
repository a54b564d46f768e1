/*
 * Puts values from data into SQL text: a text becomes a quoted literal, a number is accepted only
 * when it is a plain decimal integer, and a name is checked to be a plain identifier.
 */
#include "program/startup/sql_text.h"

#include <cctype>
#include <cstdlib>

namespace kav::program {

std::string sqlLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // Doubling the quote keeps it inside the literal, so it's becomes 'it''s'.
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

std::optional<int64_t> sqlInteger(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  std::string t(text.substr(b, e - b));
  // At most 18 characters, so even 18 digits stay below the int64 limit and strtoll cannot
  // overflow.
  if (t.empty() || t.size() > 18) return std::nullopt;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
  return std::strtoll(t.c_str(), nullptr, 10);
}

bool isSqlIdentifier(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    // Any byte of 0x80 or above passes, so non-ASCII letters count.
    if (!(std::isalnum(u) || c == '_' || u >= 0x80)) return false;
  }
  return true;
}

}  // namespace kav::program
