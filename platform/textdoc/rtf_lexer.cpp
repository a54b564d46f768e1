/*
 * Reads RTF text from a string_view and returns one token per call to next. next handles line
 * ends, braces and plain bytes itself and hands control sequences to readControl. A \bin token's
 * data is a view into the same text, so the text must outlive the token.
 */
#include "platform/textdoc/rtf_lexer.h"

#include <algorithm>

namespace kav::textdoc {

namespace {
// Keeps parameter digits from overflowing while they accumulate.
constexpr int64_t kParamLimit = int64_t{1} << 30;
constexpr size_t kWordLimit = 32;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

RtfToken RtfLexer::next() {
  RtfToken t;
  while (pos_ < text_.size()) {
    char c = text_[pos_];
    // Line ends and NUL bytes between tokens are skipped, not returned.
    if (c == '\r' || c == '\n' || c == '\0') {
      ++pos_;
      continue;
    }
    if (c == '{') {
      ++pos_;
      t.type = RtfToken::Type::GroupStart;
      return t;
    }
    if (c == '}') {
      ++pos_;
      t.type = RtfToken::Type::GroupEnd;
      return t;
    }
    if (c == '\\') return readControl();
    ++pos_;
    t.type = RtfToken::Type::Char;
    t.byte = static_cast<uint8_t>(c);
    return t;
  }
  return t;  // End
}

RtfToken RtfLexer::readControl() {
  RtfToken t;
  ++pos_;  // the backslash
  // A backslash at the very end yields End, with the backslash consumed.
  if (pos_ >= text_.size()) return t;
  char c = text_[pos_];
  if (!isLetter(c)) {
    ++pos_;
    if (c == '\'') {
      int hi = pos_ < text_.size() ? hexValue(text_[pos_]) : -1;
      int lo = pos_ + 1 < text_.size() ? hexValue(text_[pos_ + 1]) : -1;
      // A \' without two hex digits gives the symbol '?' and consumes only the quote, so the
      // following characters are read again as text.
      if (hi < 0 || lo < 0) {
        t.type = RtfToken::Type::Symbol;
        t.symbol = '?';
        return t;
      }
      pos_ += 2;
      t.type = RtfToken::Type::Hex;
      t.byte = static_cast<uint8_t>(hi * 16 + lo);
      return t;
    }
    t.type = RtfToken::Type::Symbol;
    // A backslash before a line end is returned as the symbol '\n'.
    t.symbol = (c == '\r' || c == '\n') ? '\n' : c;
    return t;
  }
  t.type = RtfToken::Type::Word;
  const size_t start = pos_;
  while (pos_ < text_.size() && isLetter(text_[pos_])) ++pos_;
  // All the letters are consumed, though only the first 32 are kept.
  t.word.assign(text_.data() + start, std::min(pos_ - start, kWordLimit));
  bool negative = false;
  // A minus counts only when a digit follows; otherwise it stays for the next token.
  if (pos_ + 1 < text_.size() && text_[pos_] == '-' && isDigit(text_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  int64_t value = 0;
  while (pos_ < text_.size() && isDigit(text_[pos_])) {
    t.hasParam = true;
    // The value is clamped at each digit, so \fs99999999999 gives 2^30.
    value = std::min<int64_t>(value * 10 + (text_[pos_] - '0'), kParamLimit);
    ++pos_;
  }
  t.param = static_cast<int32_t>(negative ? -value : value);
  // One space ends a control word and is consumed with it.
  if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  if (t.hasParam && std::string_view(t.word) == "bin") {
    // Takes as many raw bytes as the parameter says, treating a negative count as 0 and taking no
    // more than the text still holds.
    size_t n = std::min<size_t>(std::max<int32_t>(t.param, 0), text_.size() - pos_);
    t.type = RtfToken::Type::Binary;
    t.data = text_.substr(pos_, n);
    pos_ += n;
  }
  return t;
}

}  // namespace kav::textdoc
