/*
 * Translates Jet SQL in one pass from left to right, sorting each position into a quoted literal,
 * a bracketed name, a word or any other character. lastWord carries the previous word across the
 * blanks, so that a single-quoted literal right after LIKE has its wildcards mapped.
 * quoteIdentifier and quoteLiteral double the embedded quote character.
 */
#include "platform/dao/jet_sql.h"

#include <cctype>

#include "platform/base/textcase.h"

namespace kav::dao {

namespace {

// Bytes with the high bit set count as word characters, so a UTF-8 name stays one word.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }

// Column names of the program's data that SQLite takes as keywords.
bool isReservedColumnName(std::string_view word) { return equalsIgnoringCase(word, "Index"); }

// The statement defines schema (CREATE INDEX ...): its keywords stay as they are.
bool isSchemaStatement(std::string_view sql) {
  size_t b = 0;
  while (b < sql.size() && std::isspace(static_cast<unsigned char>(sql[b]))) ++b;
  size_t e = b;
  while (e < sql.size() && isWordChar(sql[e])) ++e;
  std::string_view first = sql.substr(b, e - b);
  // Only the first word decides whether a statement defines schema.
  return equalsIgnoringCase(first, "CREATE") || equalsIgnoringCase(first, "DROP") ||
         equalsIgnoringCase(first, "ALTER");
}

// A literal 'text' starting at `i`; returns the index after it.
size_t literalEnd(std::string_view s, size_t i) {
  char quote = s[i];
  for (size_t j = i + 1; j < s.size(); ++j) {
    if (s[j] == quote) {
      // A doubled quote is an escaped quote and does not end the literal; an unterminated literal
      // runs to the end of the text.
      if (j + 1 < s.size() && s[j + 1] == quote) {
        ++j;
        continue;
      }
      return j + 1;
    }
  }
  return s.size();
}

std::string likePattern(std::string_view literal) {
  std::string out;
  // Only '*' and '?' are mapped; a '%' or '_' already in the pattern passes unchanged and is then
  // a SQLite wildcard.
  for (char c : literal) out += c == '*' ? '%' : c == '?' ? '_' : c;
  return out;
}

}  // namespace

std::string quoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string quoteLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

std::string translateJetSql(std::string_view jet) {
  const bool schema = isSchemaStatement(jet);
  std::string out;
  out.reserve(jet.size() + 16);
  std::string_view lastWord;  // the previous keyword or name, for LIKE patterns
  size_t i = 0;
  while (i < jet.size()) {
    char c = jet[i];
    if (c == '\'' || c == '"') {
      size_t end = literalEnd(jet, i);
      std::string_view literal = jet.substr(i, end - i);
      // The literal keeps its quotes, since they hold no '*' or '?'.
      if (c == '\'' && equalsIgnoringCase(lastWord, "LIKE")) out += likePattern(literal);
      else out += literal;
      lastWord = {};
      i = end;
    } else if (c == '[') {
      // An unclosed '[' takes the rest of the text as the name.
      size_t close = jet.find(']', i + 1);
      if (close == std::string_view::npos) close = jet.size();
      out += quoteIdentifier(jet.substr(i + 1, close - i - 1));
      lastWord = {};
      i = close < jet.size() ? close + 1 : close;
    } else if (isWordChar(c)) {
      size_t e = i;
      while (e < jet.size() && isWordChar(jet[e])) ++e;
      std::string_view word = jet.substr(i, e - i);
      // A word next to a dot is part of a qualified name, so in "t.True" it stays a column name.
      bool qualified = (i > 0 && jet[i - 1] == '.') || (e < jet.size() && jet[e] == '.');
      if (!qualified && equalsIgnoringCase(word, "True")) out += "-1";
      else if (!qualified && equalsIgnoringCase(word, "False")) out += "0";
      else if (!schema && isReservedColumnName(word)) out += quoteIdentifier(word);
      else out += word;
      lastWord = word;
      i = e;
    } else {
      out += c;
      // Blanks keep lastWord, so "LIKE  'a*'" is still mapped; any other character, such as '(',
      // clears it.
      if (!std::isspace(static_cast<unsigned char>(c))) lastWord = {};
      ++i;
    }
  }
  return out;
}

}  // namespace kav::dao
