#pragma once
// What the benchmarks share of their command lines: "--help" (or "-h")
// answered with the usage, and counts that must be positive numbers.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace kav::bench {

// True when an argument asks for the usage; the usage is then printed.
inline bool answersHelp(int argc, char** argv, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(usage, stdout);
      return true;
    }
  }
  return false;
}

// `text` as a whole as a number above 0; nullopt for anything else.
inline std::optional<long> positiveCount(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Refuses an argument with the usage on the error output; the exit status of
// a refused command line.
inline int refused(const char* argument, const char* usage) {
  std::fprintf(stderr, "not understood: %s\n%s", argument, usage);
  return 2;
}

}  // namespace kav::bench
