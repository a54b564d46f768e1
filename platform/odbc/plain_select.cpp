/*
 * Decides from the tokens alone whether a SELECT reads plain records of one table. If it does, it
 * returns the items, the table's name and the offsets where more text can be spliced in.
 * readPlainSelect makes one pass: the select list up to FROM, then the table and its optional
 * alias, then the tail, where it only tracks parenthesis depth and refuses grouping or compound
 * words at the top level. Qualifiers met in the list are set aside and checked against the alias,
 * or the table's name when there is none, once the table has been read.
 */
#include "platform/odbc/plain_select.h"

#include "platform/base/sql_tokens.h"
#include "platform/base/textcase.h"

namespace kav::odbc {

namespace {

// Words that never name a column or a table where a name may stand.
bool isReserved(const SqlToken& t) {
  // Without this list, a keyword after a name would be read as that name's label or alias: in
  // "SELECT a FROM t", FROM would become a's label.
  for (std::string_view word :
       {"ALL", "AND", "AS", "CASE", "CAST", "CROSS", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "DISTINCT",
        "EXCEPT", "EXISTS", "FALSE", "FROM", "FULL", "GROUP", "HAVING", "INDEXED", "INNER", "INTERSECT", "JOIN", "LEFT",
        "LIMIT", "NATURAL", "NOT", "NULL", "ON", "OR", "ORDER", "OUTER", "RIGHT", "SELECT", "TRUE", "UNION", "USING",
        "WHERE", "WINDOW"})
    if (t.isWord(word)) return true;
  return false;
}

bool isPlainName(const SqlToken& t) { return t.kind == SqlToken::Kind::QuotedName || (t.isName() && !isReserved(t)); }

}  // namespace

std::optional<PlainSelect> readPlainSelect(std::string_view sql) {
  SqlTokens tokens(sql);
  PlainSelect select;
  if (!tokens.next().isWord("SELECT")) return std::nullopt;
  SqlToken t = tokens.next();
  // ALL changes nothing and is skipped; DISTINCT is reserved, so it fails the name test below and
  // the text is refused.
  if (t.isWord("ALL")) t = tokens.next();
  select.startOfList = t.offset;

  // The select list, up to FROM. Qualifiers are checked once the table's names are known.
  std::vector<std::string> qualifiers;
  for (;;) {
    PlainSelect::Item item;
    std::string qualifier;
    if (t.isSign('*')) {
      item.allColumns = true;
      t = tokens.next();
    } else if (isPlainName(t)) {
      item.column = t.name();
      t = tokens.next();
      if (t.isSign('.')) {
        qualifier = item.column;
        item.column.clear();
        t = tokens.next();
        if (t.isSign('*')) item.allColumns = true;
        else if (isPlainName(t)) item.column = t.name();
        else return std::nullopt;
        t = tokens.next();
      }
      // A "*" or "t.*" item takes no label. A name right after the column, with or without AS, is
      // its label, so "Nr AS Id" and "Nr Id" both give Id; AS followed by a reserved word is
      // refused.
      if (!item.allColumns) {
        item.label = item.column;
        const bool as = t.isWord("AS");
        if (as) t = tokens.next();
        if (as || isPlainName(t)) {
          if (!isPlainName(t)) return std::nullopt;
          item.label = t.name();
          t = tokens.next();
        }
      }
    } else {
      return std::nullopt;
    }
    select.items.push_back(std::move(item));
    qualifiers.push_back(std::move(qualifier));
    if (t.isSign(',')) {
      t = tokens.next();
      continue;
    }
    if (!t.isWord("FROM")) return std::nullopt;
    break;
  }
  select.endOfList = t.offset;

  // One table, under its name or another.
  t = tokens.next();
  if (!isPlainName(t)) return std::nullopt;
  select.table = t.name();
  select.endOfTable = t.offset + t.text.size();
  std::string alias;
  t = tokens.next();
  const bool as = t.isWord("AS");
  if (as) t = tokens.next();
  if (as || isPlainName(t)) {
    if (!isPlainName(t)) return std::nullopt;
    alias = t.name();
    select.endOfTable = t.offset + t.text.size();
    t = tokens.next();
  }
  // With "SELECT T.Nr FROM Tab T", T matches the alias and passes, while "Tab.Nr" fails because
  // the alias hides the table's name; letter case is ignored.
  for (const std::string& q : qualifiers)
    if (!q.empty() && !equalsIgnoringCase(q, alias.empty() ? select.table : alias)) return std::nullopt;
  select.afterTable = t.kind == SqlToken::Kind::End ? sql.size() : t.offset;

  // Then only a condition, an order and a limit, nothing that joins or groups rows.
  if (t.kind != SqlToken::Kind::End && !t.isSign(';') && !t.isWord("WHERE") && !t.isWord("ORDER") && !t.isWord("LIMIT"))
    return std::nullopt;
  int depth = 0;
  // Words inside parentheses, such as a subquery in the condition, are not checked; only at depth
  // 0 do UNION, GROUP and the like refuse the text, and a ";" there must be the last token.
  for (; t.kind != SqlToken::Kind::End; t = tokens.next()) {
    if (t.isSign('(')) ++depth;
    else if (t.isSign(')') && --depth < 0) return std::nullopt;
    else if (t.isSign(';') && depth == 0) {
      if (tokens.next().kind != SqlToken::Kind::End) return std::nullopt;
      break;
    } else if (depth == 0) {
      for (std::string_view word : {"UNION", "INTERSECT", "EXCEPT", "GROUP", "HAVING", "WINDOW"})
        if (t.isWord(word)) return std::nullopt;
      select.ordered = select.ordered || t.isWord("ORDER");
    }
  }
  // Unbalanced parentheses are refused, as is any text for which the tokenizer's readAlike() is
  // false.
  if (depth != 0 || !tokens.readAlike()) return std::nullopt;
  return select;
}

}  // namespace kav::odbc
