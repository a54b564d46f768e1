#pragma once
// LibreOffice as the benchmarks compare with it: every conversion starts a
// LibreOffice of its own, so its start-up is measured apart (the conversion
// of a one-line RTF, once its profile is made) and taken from the time of a
// conversion, which leaves the conversion itself: the work the text component
// does when it reads the same RTF, lays it out and writes it as PDF. The two
// run by turns, so that a change in the load of the machine meets both alike.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/textdoc/external_tools.h"

namespace kav::bench {

struct LibreOfficeTimes {
  bool ok = false;
  int pdfs = 0;             // PDF files written by the last conversion
  double startup = 0;       // seconds: a one-line RTF converted, the median
  double total = 0;         // seconds: `rtfs` converted in one run, the median
  double converting() const { return total - startup; }
};

inline double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Makes LibreOffice's profile in `folder`, then `runs` times by turns: a
// one-line RTF converted, and `rtfs` converted to PDF in one run.
inline LibreOfficeTimes timeLibreOffice(const std::string& soffice, const std::vector<std::string>& rtfs,
                                        const std::string& folder, int runs) {
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); };
  LibreOfficeTimes t;
  if (!textdoc::test::warmLibreOffice(soffice, folder)) return t;
  std::vector<double> startups, totals;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    if (!textdoc::test::warmLibreOffice(soffice, folder)) return t;
    startups.push_back(since(start));
    start = Clock::now();
    const std::vector<std::string> pdfs = textdoc::test::libreOfficePdfs(soffice, rtfs, folder);
    totals.push_back(since(start));
    t.pdfs = static_cast<int>(std::count_if(pdfs.begin(), pdfs.end(), [](const std::string& p) { return !p.empty(); }));
  }
  t.ok = t.pdfs > 0;
  t.startup = medianOf(startups);
  t.total = medianOf(totals);
  return t;
}

}  // namespace kav::bench
