#pragma once
// The tokens of an SQL text as a database reads them: names, quoted names,
// literals, numbers and signs, with blanks and comments ("-- …" to the end
// of the line, "/* … */") passed over. A literal is '…' ('' inside); a
// quoted name is "…" ("" inside), […] or `…` (`` inside).
//
// Databases differ in a few forms: MySQL reads a backslash in a literal as
// an escape and "#" as a comment, PostgreSQL nests comments and quotes with
// "$", ODBC drivers rewrite "{…}" escapes. A text that holds one of them, or
// a literal, quoted name or comment without its end, is marked as read
// differently by some database (readAlike() false): what its tokens say
// holds only for a database that reads it as SQLite does.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kav {

struct SqlToken {
  enum class Kind : uint8_t { Word, QuotedName, Literal, Number, Sign, End };
  Kind kind = Kind::End;
  std::string_view text;  // as written, quotes included
  size_t offset = 0;      // where it starts in the text

  bool isSign(char c) const { return kind == Kind::Sign && text.size() == 1 && text[0] == c; }
  // A word equal to `upper` (given in capitals), letter case ignored.
  bool isWord(std::string_view upper) const {
    if (kind != Kind::Word || text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != upper[i]) return false;
    }
    return true;
  }
  bool isName() const { return kind == Kind::Word || kind == Kind::QuotedName; }
  // A word as it is, a quoted name without its quotes.
  std::string name() const {
    if (kind != Kind::QuotedName) return std::string(text);
    const char close = text.front() == '[' ? ']' : text.front();
    std::string out;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
      out += text[i];
      if (text[i] == close && close != ']') ++i;  // the doubled quote stands for one
    }
    return out;
  }
};

class SqlTokens {
 public:
  explicit SqlTokens(std::string_view sql) : sql_(sql) {}

  SqlToken next() {
    skipBlanksAndComments();
    SqlToken token;
    token.offset = at_;
    if (at_ >= sql_.size()) return token;
    const char c = sql_[at_];
    size_t end = at_ + 1;
    if (c == '\'') {
      token.kind = SqlToken::Kind::Literal;
      end = quotedEnd('\'', true);
    } else if (c == '"' || c == '`') {
      token.kind = SqlToken::Kind::QuotedName;
      end = quotedEnd(c, false);
    } else if (c == '[') {
      token.kind = SqlToken::Kind::QuotedName;
      end = sql_.find(']', at_ + 1);
      if (end == std::string_view::npos) {
        alike_ = false;
        end = sql_.size();
      } else {
        ++end;
      }
    } else if (isDigit(c) || (c == '.' && at_ + 1 < sql_.size() && isDigit(sql_[at_ + 1]))) {
      token.kind = SqlToken::Kind::Number;
      while (end < sql_.size() && (isWordChar(sql_[end]) || sql_[end] == '.' ||
                                   ((sql_[end] == '+' || sql_[end] == '-') && (sql_[end - 1] | 0x20) == 'e')))
        ++end;
    } else if (isWordStart(c)) {
      token.kind = SqlToken::Kind::Word;
      while (end < sql_.size() && isWordChar(sql_[end])) ++end;
    } else {
      token.kind = SqlToken::Kind::Sign;
      if (c == '#' || c == '$' || c == '{' || c == '}' || c == '\\') alike_ = false;
    }
    token.text = sql_.substr(at_, end - at_);
    at_ = end;
    return token;
  }

  // False when some database reads the text read so far otherwise (see above).
  bool readAlike() const { return alike_; }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
  }
  static bool isWordChar(char c) { return isWordStart(c) || isDigit(c); }

  // The end of the quoted text at at_ (past its closing quote).
  size_t quotedEnd(char quote, bool literal) {
    for (size_t i = at_ + 1; i < sql_.size(); ++i) {
      if (sql_[i] == '\\' && literal) alike_ = false;
      if (sql_[i] != quote) continue;
      if (i + 1 < sql_.size() && sql_[i + 1] == quote) {
        ++i;
        continue;
      }
      return i + 1;
    }
    alike_ = false;
    return sql_.size();
  }

  void skipBlanksAndComments() {
    while (at_ < sql_.size()) {
      const char c = sql_[at_];
      if (c == ' ' || (c >= '\t' && c <= '\r')) {
        ++at_;
      } else if (c == '-' && at_ + 1 < sql_.size() && sql_[at_ + 1] == '-') {
        const size_t end = sql_.find('\n', at_);
        at_ = end == std::string_view::npos ? sql_.size() : end + 1;
      } else if (c == '/' && at_ + 1 < sql_.size() && sql_[at_ + 1] == '*') {
        const size_t end = sql_.find("*/", at_ + 2);
        const std::string_view body = sql_.substr(at_ + 2, end == std::string_view::npos ? std::string_view::npos : end - at_ - 2);
        if (end == std::string_view::npos || body.find("/*") != std::string_view::npos) alike_ = false;
        at_ = end == std::string_view::npos ? sql_.size() : end + 2;
      } else {
        return;
      }
    }
  }

  std::string_view sql_;
  size_t at_ = 0;
  bool alike_ = true;
};

}  // namespace kav
