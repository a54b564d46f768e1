#pragma once
// What the words of an SQL text tell of its rows (words inside literals,
// quoted names and comments do not count): whether they are records of one
// table, a SELECT without DISTINCT, GROUP, UNION, INTERSECT, EXCEPT or JOIN;
// and whether each shows every column of that table, its columns including
// "*" (or "<name>.*") of the one table it reads by its bare name, nothing
// beside it. Every open of a query asks, so the text is read in place, once.

#include <cstdint>
#include <string_view>

#include "platform/base/sql_tokens.h"

namespace kav {

struct SelectWords {
  bool oneTable = false;
  // The name of the table whose every column each row shows, as the text
  // spells it (a part of the text, without its quotes); empty where the
  // words do not tell.
  std::string_view everyColumnOf;
};

// DISTINCT, GROUP, UNION, INTERSECT, EXCEPT or JOIN: a word after which the
// rows are no table's records.
inline bool groupsOrJoins(const SqlToken& t) {
  if (t.kind != SqlToken::Kind::Word) return false;
  switch (t.text.size()) {
    case 4: return t.isWord("JOIN");
    case 5: return t.isWord("GROUP") || t.isWord("UNION");
    case 6: return t.isWord("EXCEPT");
    case 8: return t.isWord("DISTINCT");
    case 9: return t.isWord("INTERSECT");
    default: return false;
  }
}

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
  std::string_view table;
  for (SqlToken t = tokens.next(); t.kind != SqlToken::Kind::End; t = tokens.next()) {
    if (groupsOrJoins(t)) return words;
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
    const bool restStarts = at >= At::Table && at != At::As &&
                            (t.isSign(';') || t.isWord("WHERE") || t.isWord("ORDER") || t.isWord("LIMIT"));
    switch (at) {
      case At::Columns: at = t.isWord("FROM") ? At::From : At::Columns; break;
      case At::From:
        at = t.isName() ? At::Table : At::Other;
        table = t.text;
        // A quoted name without its quotes, where it holds none doubled.
        if (t.kind == SqlToken::Kind::QuotedName) {
          const char close = table.front() == '[' ? ']' : table.front();
          table = table.substr(1, table.size() - 2);
          if (table.find(close) != std::string_view::npos) at = At::Other;
        }
        break;
      case At::Table: at = restStarts ? At::Rest : t.isWord("AS") ? At::As : t.isName() ? At::Alias : At::Other; break;
      case At::As: at = t.isName() ? At::Alias : At::Other; break;
      default: at = restStarts ? At::Rest : At::Other; break;
    }
  }
  words.oneTable = true;
  if (star && (at == At::Table || at == At::Alias || at == At::Rest)) words.everyColumnOf = table;
  return words;
}

inline bool selectReadsOneTable(std::string_view sql) { return readSelectWords(sql).oneTable; }

}  // namespace kav
