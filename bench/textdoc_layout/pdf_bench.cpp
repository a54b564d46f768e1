// A tender of about 50 pages: RTF read, laid out and written as PDF by the
// text component, against LibreOffice converting the same RTF to PDF in the
// same run, its start-up measured apart (skipped when LibreOffice is not
// installed or with --no-libreoffice).

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <filesystem>
#include <vector>

#include "bench/common/arguments.h"
#include "bench/common/libreoffice.h"
#include "platform/base/numbers.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/sample_documents.h"

namespace {

using Clock = std::chrono::steady_clock;
// Uses the steady clock, so a change of the system time during a run does not disturb the figures;
// the result is in seconds, as a double.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr const char* kUsage =
    "textdoc_pdf_bench [ROWS [RUNS]] [--no-libreoffice]\n"
    "    a tender of ROWS table rows (1040, about 50 pages) read, laid out and written\n"
    "    as PDF RUNS times (5), the medians; against LibreOffice converting the same\n"
    "    RTF (its start-up measured apart) unless --no-libreoffice\n";

// Milliseconds with a "." whatever the locale the application object set.
std::string ms(double seconds) { return kav::fixedNumberText(seconds * 1e3, 1); }

// Takes the vector by value, so sorting does not reorder the caller's samples. For an even count
// it takes the upper of the two middle values: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives v[2] =
// 3. Every caller passes runs values, and runs is at least 1.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  std::vector<long> counts;
  bool libreOffice = true;
  for (int i = 1; i < argc; ++i) {
    // The count is parsed before the flag is tested. The first count is ROWS and the second RUNS;
    // a third count, one above 1000000 or any other word is refused.
    const std::optional<long> count = kav::bench::positiveCount(argv[i]);
    if (std::strcmp(argv[i], "--no-libreoffice") == 0) libreOffice = false;
    else if (count && counts.size() < 2 && *count <= 1000000) counts.push_back(*count);
    else return kav::bench::refused(argv[i], kUsage);
  }
  const int rows = counts.size() > 0 ? static_cast<int>(counts[0]) : 1040;
  const int runs = counts.size() > 1 ? static_cast<int>(counts[1]) : 5;
  // The offscreen platform lets the bench run without a display, unless the caller chose a
  // platform.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  namespace fs = std::filesystem;
  // The process id in the folder's name keeps simultaneous runs from writing over each other's
  // files.
  fs::path dir = fs::temp_directory_path() / ("kav_textdoc_bench_" + std::to_string(QCoreApplication::applicationPid()));
  fs::create_directories(dir);

  // The RTF as the component saves it, so both sides read the same file.
  kav::textdoc::Editor source;
  // The generated tender goes through saveRtfFile first, so the timed loop and LibreOffice both
  // read the component's own RTF.
  if (!source.loadRtfText(kav::textdoc::test::tenderRtf({.rows = rows, .longTexts = true}))) return 1;
  std::string rtfPath = (dir / "tender.rtf").string();
  if (!source.saveRtfFile(rtfPath)) return 1;

  std::vector<double> load, layout, pdf, total;
  int pages = 0;
  for (int i = 0; i < runs; ++i) {
    // The total runs from this same start, so it covers read, layout and PDF together; it is not
    // the sum of the three medians.
    auto start = Clock::now();
    kav::textdoc::Editor editor;
    if (!editor.loadRtfFile(rtfPath)) return 1;
    load.push_back(secondsSince(start));
    auto laid = Clock::now();
    kav::textdoc::DocumentLayout pagesLayout(editor.document());
    layout.push_back(secondsSince(laid));
    auto written = Clock::now();
    if (!kav::textdoc::writePdf(pagesLayout, (dir / "ours.pdf").string())) return 1;
    pdf.push_back(secondsSince(written));
    total.push_back(secondsSince(start));
    // The page count kept is the last run's.
    pages = pagesLayout.pageCount();
  }
  double ours = median(total);
  std::printf("document: %d table rows, %d pages, RTF %zu bytes\n", rows, pages, static_cast<size_t>(fs::file_size(rtfPath)));
  std::printf("text component (median of %d): read %s ms, layout %s ms, PDF %s ms, total %s ms\n", runs,
              ms(median(load)).c_str(), ms(median(layout)).c_str(), ms(median(pdf)).c_str(), ms(ours).c_str());

  // An empty path, from --no-libreoffice or from findLibreOffice, skips the comparison.
  std::string soffice = libreOffice ? kav::textdoc::test::findLibreOffice() : "";
  if (soffice.empty()) {
    std::printf("LibreOffice: not run, comparison skipped\n");
    fs::remove_all(dir);
    return 0;
  }
  // Copies of the RTF converted in one run, so that the conversion stands
  // out of the noise of LibreOffice's start-up.
  constexpr int kCopies = 5;
  std::vector<std::string> copies;
  for (int i = 1; i <= kCopies; ++i) {
    copies.push_back((dir / ("tender" + std::to_string(i) + ".rtf")).string());
    fs::copy_file(rtfPath, copies.back(), fs::copy_options::overwrite_existing);
  }
  // All five copies go to one timeLibreOffice call, repeated three times.
  const kav::bench::LibreOfficeTimes lo = kav::bench::timeLibreOffice(soffice, copies, dir.string(), 3);
  if (!lo.ok) {
    std::printf("LibreOffice: conversion failed\n");
    fs::remove_all(dir);
    return 1;
  }
  // Divides by kCopies for a figure per copy: 2000 ms for the five copies gives 400 ms a copy.
  const double converting = lo.converting() / kCopies;
  std::printf("LibreOffice start-up (a one-line RTF converted, median of 3): %.0f ms\n", lo.startup * 1e3);
  std::printf("LibreOffice RTF->PDF of %d copies in one run (median of 3): %.0f ms, %d pages each; without its start-up"
              " %s ms a copy\n",
              kCopies, lo.total * 1e3, kav::textdoc::test::pdfPageCount((dir / "tender1.pdf").string()),
              ms(converting).c_str());
  // Above 1 means LibreOffice takes longer per copy: 400 ms against 80 ms prints 5.0x.
  std::printf("ratio (LibreOffice converting without its start-up / text component): %sx\n",
              kav::fixedNumberText(converting / ours, 1).c_str());
  fs::remove_all(dir);
  return 0;
}
