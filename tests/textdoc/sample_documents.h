#pragma once
// Generated documents for the layout tests and the benchmark: a tender-like
// list with a first-page header and footer, running header and footer with a
// page-number field, and one long table.

#include <string>

namespace kav::textdoc::test {

struct TenderSpec {
  int rows = 60;
  std::string font = "DejaVu Sans";
  bool longTexts = false;  // every third row's description runs over several lines
  bool keepRows = false;   // rows are not split over pages (\trkeep)
};

std::string tenderRtf(const TenderSpec& spec);

}  // namespace kav::textdoc::test
