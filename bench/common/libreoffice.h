#pragma once
// LibreOffice as the benchmarks compare with it: every conversion starts a
// LibreOffice of its own, so its start-up is measured apart (the conversion
// of a one-line RTF, once its profile is made) and taken from the time of a
// conversion, which leaves the conversion itself: the work the text component
// does when it reads the same RTF, lays it out and writes it as PDF.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/textdoc/external_tools.h"

namespace kav::bench {

struct LibreOfficeStartup {
  bool ok = false;
  double seconds = 0;  // median of the runs
};

// Makes LibreOffice's profile in `folder`, then times `runs` conversions of
// a one-line RTF there.
inline LibreOfficeStartup measureLibreOfficeStartup(const std::string& soffice, const std::string& folder,
                                                    int runs = 3) {
  if (!textdoc::test::warmLibreOffice(soffice, folder)) return {};
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (!textdoc::test::warmLibreOffice(soffice, folder)) return {};
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return {true, times[times.size() / 2]};
}

}  // namespace kav::bench
