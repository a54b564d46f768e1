#pragma once
// Splits a long text into the lines of GAEB 90 text records.

#include <string>
#include <string_view>
#include <vector>

namespace kav::exportwriter {

inline constexpr size_t kLongTextLineWidth = 52;

// `text` is in the file's 8-bit code page. Every CR becomes a blank; LF ends
// a line; a longer line breaks at its last blank within the first 52
// characters, else after 52 characters. Every line has at most 52 characters.
std::vector<std::string> longTextLines(std::string_view text);

}  // namespace kav::exportwriter
