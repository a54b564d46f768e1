#pragma once
// Letter case for UTF-8 text: ASCII and the Latin-1 letters (Ä, Ö, Ü, É …).

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, ignoring case.
int compareIgnoringCase(std::string_view a, std::string_view b);

// Equal bytes, compared in place eight at a time: for the short names that
// calls look up again and again, where a call of memcmp costs more than
// the comparison.
inline bool sameBytes(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    uint64_t x, y;
    for (size_t i = 0; i + 8 <= n; i += 8) {
      std::memcpy(&x, p + i, 8);
      std::memcpy(&y, q + i, 8);
      if (x != y) return false;
    }
    std::memcpy(&x, p + n - 8, 8);
    std::memcpy(&y, q + n - 8, 8);
    return x == y;
  }
  if (n >= 4) {
    uint32_t x, y, u, v;
    std::memcpy(&x, p, 4);
    std::memcpy(&y, q, 4);
    std::memcpy(&u, p + n - 4, 4);
    std::memcpy(&v, q + n - 4, 4);
    return x == y && u == v;
  }
  for (size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

}  // namespace kav
KAV_EXPORTS_END
