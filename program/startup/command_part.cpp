/*
 * Splits a command text at its last slash: the trimmed tail is returned, the head stays in the
 * argument.
 */
#include "program/startup/command_part.h"

namespace kav::program {
namespace {
std::string trimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
}  // namespace

// Example: "A/B / c " gives "c" and leaves "A/B "; "xyz" gives "xyz" untrimmed and leaves "".
std::string GetCommandPart(std::string& text) {
  std::string copy = text;
  size_t slash = copy.rfind('/');
  if (slash == std::string::npos) {
    text.clear();
    return copy;
  }
  text = copy.substr(0, slash);
  return trimBlanks(copy.substr(slash + 1));
}

}  // namespace kav::program
