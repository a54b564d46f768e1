#include "platform/base/textcase.h"

#include "platform/base/codepage.h"

namespace kav {
namespace {

char32_t upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c == 0xFF) return 0x178;
  return c;
}

char32_t lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c == 0x178) return 0xFF;
  return c;
}

template <typename F>
std::string mapCase(std::string_view s, F f) {
  std::string out(s);
  size_t pos = 0;
  // Bytes below 0x80 are characters of their own in UTF-8: map them in place
  // and decode only from the first byte that starts a longer sequence.
  for (; pos < out.size(); ++pos) {
    const auto c = static_cast<unsigned char>(out[pos]);
    if (c >= 0x80) break;
    out[pos] = static_cast<char>(f(c));
  }
  if (pos == out.size()) return out;
  out.resize(pos);
  while (pos < s.size()) appendUtf8(out, f(decodeUtf8(s, pos)));
  return out;
}

}  // namespace

std::string toUpper(std::string_view utf8) { return mapCase(utf8, upper); }
std::string toLower(std::string_view utf8) { return mapCase(utf8, lower); }

int compareIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t x = lower(decodeUtf8(a, i));
    char32_t y = lower(decodeUtf8(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) { return compareIgnoringCase(a, b) == 0; }

}  // namespace kav
