#pragma once
// The command line of a benchmark built on the benchmark library: the
// library's own options are checked before it sees them (it takes a count of
// -2 or a format it does not know without a word, and then stops on an
// assertion or ends with status 0), and a run that measured nothing is
// refused.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/common/arguments.h"

namespace kav::bench {

// The value of `--option=value` in `argument`; nullopt for another argument.
inline std::optional<std::string_view> optionValue(std::string_view argument, std::string_view option) {
  if (argument.substr(0, option.size()) != option) return std::nullopt;
  return argument.substr(option.size());
}

// The first of the library's options whose value it cannot use; nullptr when
// all are fine.
inline const char* badBenchmarkOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto isFormat = [](std::string_view f) { return f == "console" || f == "json" || f == "csv"; };
    if (auto count = optionValue(a, "--benchmark_repetitions=")) {
      const std::optional<long> n = positiveCount(*count);
      if (!n || *n > 1000) return argv[i];
    } else if (auto seconds = optionValue(a, "--benchmark_min_time=")) {
      double s = -1;
      const auto [end, error] = std::from_chars(seconds->data(), seconds->data() + seconds->size(), s);
      if (error != std::errc() || end != seconds->data() + seconds->size() || !(s > 0 && s <= 3600)) return argv[i];
    } else if (auto format = optionValue(a, "--benchmark_format=")) {
      if (!isFormat(*format)) return argv[i];
    } else if (auto format = optionValue(a, "--benchmark_out_format=")) {
      if (!isFormat(*format)) return argv[i];
    } else if (auto filter = optionValue(a, "--benchmark_filter=")) {
      if (filter->empty()) return argv[i];
    }
  }
  return nullptr;
}

// The arguments with `defaults` (whole "--option=value" texts) in front of
// those the caller gave; an option the caller gave wins.
inline std::vector<char*> withDefaults(int argc, char** argv, const std::vector<const char*>& defaults) {
  std::vector<char*> all{argv[0]};
  for (const char* d : defaults) {
    const std::string_view option = std::string_view(d).substr(0, std::string_view(d).find('=') + 1);
    bool given = false;
    for (int i = 1; i < argc; ++i) given = given || optionValue(argv[i], option).has_value();
    if (!given) all.push_back(const_cast<char*>(d));
  }
  all.insert(all.end(), argv + 1, argv + argc);
  all.push_back(nullptr);
  return all;
}

// Runs the benchmarks the command line chose; the exit status: 2 for a
// command line refused (with the usage), 1 when no benchmark was measured.
// `defaults` go in front of the caller's options (see withDefaults());
// `prepare` (when given) runs once the command line is accepted, before
// the first benchmark.
inline int runBenchmarks(int argc, char** argv, const char* usage, benchmark::BenchmarkReporter* reporter = nullptr,
                         const std::vector<const char*>& defaults = {}, void (*prepare)() = nullptr) {
  if (answersHelp(argc, argv, usage)) return 0;
  if (const char* bad = badBenchmarkOption(argc, argv)) return refused(bad, usage);
  std::vector<char*> all = withDefaults(argc, argv, defaults);
  int count = static_cast<int>(all.size()) - 1;
  benchmark::Initialize(&count, all.data());
  // What the library did not understand (a misspelt option, a value of the
  // wrong kind) is refused rather than run with the defaults.
  if (count > 1) return refused(all[1], usage);
  if (prepare) prepare();
  const size_t measured = reporter ? benchmark::RunSpecifiedBenchmarks(reporter) : benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (measured == 0) {
    std::fprintf(stderr, "no benchmark was measured: the filter chooses none\n%s", usage);
    return 1;
  }
  return 0;
}

}  // namespace kav::bench
