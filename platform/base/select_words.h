#pragma once
// Whether the rows of an SQL text are records of one table, as far as its
// words tell: a SELECT without DISTINCT, GROUP, UNION, INTERSECT, EXCEPT or
// JOIN (words inside literals, quoted names and comments do not count).
// Every open of a query asks, so the text is read in place.

#include <string_view>

#include "platform/base/sql_tokens.h"

namespace kav {

inline bool selectReadsOneTable(std::string_view sql) {
  SqlTokens tokens(sql);
  if (!tokens.next().isWord("SELECT")) return false;
  for (SqlToken t = tokens.next(); t.kind != SqlToken::Kind::End; t = tokens.next())
    for (std::string_view other : {"DISTINCT", "GROUP", "UNION", "INTERSECT", "EXCEPT", "JOIN"})
      if (t.isWord(other)) return false;
  return true;
}

}  // namespace kav
