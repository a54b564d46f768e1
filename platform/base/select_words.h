#pragma once
// What the words of an SQL text tell of its rows (words inside literals,
// quoted names and comments do not count): whether they are records of one
// table, a SELECT without DISTINCT, GROUP, UNION, INTERSECT, EXCEPT or JOIN;
// and whether each shows every column of that table, its columns including
// "*" (or "<name>.*") of the one table it reads by its bare name, nothing
// beside it. Every open of a query asks, so the text is read in place, once.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/sql_tokens.h"

namespace kav {

struct SelectWords {
  bool oneTable = false;
  // The table whose every column each row shows, as the text names it;
  // empty where the words do not tell.
  std::string everyColumnOf;
};

inline SelectWords readSelectWords(std::string_view sql) {
  SelectWords words;
  SqlTokens tokens(sql);
  if (!tokens.next().isWord("SELECT")) return words;
  // Where the text stands outside parentheses: in its columns, after FROM,
  // after the table's name, after AS, after the table's own name; after
  // all of them, or at what is no table by its bare name (both decided).
  enum class At : uint8_t { Columns, From, Table, As, Alias, Rest, Other } at = At::Columns;
  bool itemStarts = true;  // where "*" is a column: after SELECT, "," or "<name>."
  bool star = false;
  int depth = 0;
  std::string table;
  for (SqlToken t = tokens.next(); t.kind != SqlToken::Kind::End; t = tokens.next()) {
    for (std::string_view other : {"DISTINCT", "GROUP", "UNION", "INTERSECT", "EXCEPT", "JOIN"})
      if (t.isWord(other)) return words;
    if (at >= At::Rest) continue;
    if (t.kind == SqlToken::Kind::Sign) {
      const char sign = t.text[0];
      if (sign == '(' || depth > 0) {
        depth += sign == '(' ? 1 : sign == ')' ? -1 : 0;
        if (at != At::Columns) at = At::Other;
        itemStarts = false;
        continue;
      }
      if (at == At::Columns) {
        star = star || (sign == '*' && itemStarts);
        itemStarts = sign == ',' || sign == '.';
        continue;
      }
    } else if (depth > 0) {
      continue;
    }
    itemStarts = false;
    auto restStarts = [&] { return t.isSign(';') || t.isWord("WHERE") || t.isWord("ORDER") || t.isWord("LIMIT"); };
    switch (at) {
      case At::Columns: at = t.isWord("FROM") ? At::From : At::Columns; break;
      case At::From:
        at = t.isName() ? At::Table : At::Other;
        if (at == At::Table) table = t.name();
        break;
      case At::Table: at = restStarts() ? At::Rest : t.isWord("AS") ? At::As : t.isName() ? At::Alias : At::Other; break;
      case At::As: at = t.isName() ? At::Alias : At::Other; break;
      default: at = restStarts() ? At::Rest : At::Other; break;
    }
  }
  words.oneTable = true;
  if (star && (at == At::Table || at == At::Alias || at == At::Rest)) words.everyColumnOf = std::move(table);
  return words;
}

inline bool selectReadsOneTable(std::string_view sql) { return readSelectWords(sql).oneTable; }

}  // namespace kav
