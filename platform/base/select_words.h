#pragma once
// Whether the rows of an SQL text are records of one table, as far as its
// words tell: a SELECT without DISTINCT, GROUP, UNION, INTERSECT, EXCEPT or
// JOIN (words inside literals and quoted names do not count). Every open of
// a query asks, so the text is read in place.

#include <cctype>
#include <string_view>

namespace kav {

inline bool selectReadsOneTable(std::string_view sql) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  auto sameWord = [](std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(text[i])) != upper[i]) return false;
    return true;
  };
  bool started = false;
  char quote = 0;
  for (size_t i = 0; i < sql.size();) {
    const char c = sql[i];
    if (quote || c == '\'' || c == '"') {
      quote = quote ? (c == quote ? 0 : quote) : c;
      ++i;
      continue;
    }
    if (!started && !isBlank(c)) {
      if (!sameWord(sql.substr(i, 6), "SELECT")) return false;
      started = true;
    }
    if (!isWordChar(c)) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < sql.size() && isWordChar(sql[end])) ++end;
    const std::string_view word = sql.substr(i, end - i);
    for (std::string_view other : {"DISTINCT", "GROUP", "UNION", "INTERSECT", "EXCEPT", "JOIN"})
      if (sameWord(word, other)) return false;
    i = end;
  }
  return started;
}

}  // namespace kav
