/*
 * Breaks a text into lines of at most kLongTextLineWidth characters. longTextLines first turns CRs
 * into blanks, then lets cutLine take lines off the front while the rest is longer than a line.
 * The short remainder is split at its LFs, and a final piece without an LF becomes the last line.
 */
#include "exportwriter/long_text.h"

namespace kav::exportwriter {
namespace {

// Cuts one line off the front of `rest`, which is longer than a line.
std::string cutLine(std::string_view& rest) {
  size_t lf = rest.find('\n');
  // An LF at index 52 or earlier ends the line there, and the LF itself is dropped.
  if (lf != std::string_view::npos && lf <= kLongTextLineWidth) {
    std::string line(rest.substr(0, lf));
    rest.remove_prefix(lf + 1);
    return line;
  }
  // Searches back from index 51 to 1 for a blank, which is consumed; index 0 is not checked, so
  // this branch never yields an empty line.
  for (size_t i = kLongTextLineWidth - 1; i >= 1; --i) {
    if (rest[i] == ' ') {
      std::string line(rest.substr(0, i));
      rest.remove_prefix(i + 1);
      return line;
    }
  }
  // No usable blank: a hard cut after 52 characters.
  std::string line(rest.substr(0, kLongTextLineWidth));
  rest.remove_prefix(kLongTextLineWidth);
  return line;
}

}  // namespace

std::vector<std::string> longTextLines(std::string_view text) {
  std::string blanked(text);
  for (char& c : blanked)
    if (c == '\r') c = ' ';

  std::vector<std::string> lines;
  std::string_view rest = blanked;
  while (rest.size() > kLongTextLineWidth) lines.push_back(cutLine(rest));
  for (size_t lf; (lf = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(lf + 1))
    lines.emplace_back(rest.substr(0, lf));
  if (!rest.empty()) lines.emplace_back(rest);
  return lines;
}

}  // namespace kav::exportwriter
