/*
 * Renders a stored date through a picture by copying each token's digits and each literal
 * character in order; anything but exactly eight digits counts as a blank date.
 */
#include <string>
#include <string_view>

#include "platform/xbase/data_file.h"

namespace kav::xbase {

std::string formatDate(std::string_view ccyymmdd, std::string_view picture) {
  bool blank = ccyymmdd.size() != 8 || ccyymmdd.find_first_not_of("0123456789") != std::string_view::npos;
  std::string out;
  for (size_t i = 0; i < picture.size();) {
    auto put = [&](std::string_view token, size_t from, size_t length) {
      if (picture.substr(i, token.size()) != token) return false;
      out += blank ? std::string(length, ' ') : std::string(ccyymmdd.substr(from, length));
      i += token.size();
      return true;
    };
    // CCYY is tried before YY so the longer token wins, and a blank date blanks literals too,
    // keeping the picture's length; "12345678" by DD.MM.YY gives "78.56.34".
    if (put("CCYY", 0, 4) || put("YY", 2, 2) || put("MM", 4, 2) || put("DD", 6, 2)) continue;
    out += blank ? ' ' : picture[i];
    ++i;
  }
  return out;
}

}  // namespace kav::xbase
