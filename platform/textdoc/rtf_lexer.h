#pragma once
// Splits RTF text into tokens. Every call consumes at least one byte until the
// end, so a reader driven by it always terminates.

#include <cstdint>
#include <string>
#include <string_view>

namespace kav::textdoc {

struct RtfToken {
  enum class Type { End, GroupStart, GroupEnd, Word, Symbol, Hex, Char, Binary };
  Type type = Type::End;
  std::string word;       // Word: the control word (at most 32 letters)
  bool hasParam = false;  // Word: a numeric parameter followed
  int32_t param = 0;      // clamped to +-2^30
  char symbol = 0;        // Symbol: the character after the backslash
  uint8_t byte = 0;       // Hex and Char
  std::string_view data;  // Binary: the bytes of \binN
};

class RtfLexer {
 public:
  explicit RtfLexer(std::string_view text) : text_(text) {}
  RtfToken next();
  size_t position() const { return pos_; }

 private:
  RtfToken readControl();
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace kav::textdoc
