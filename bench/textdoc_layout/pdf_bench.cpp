// A tender of about 50 pages: RTF read, laid out and written as PDF by the
// text component, against LibreOffice converting the same RTF to PDF in the
// same run (skipped when LibreOffice is not installed).
//   textdoc_pdf_bench [rows] [runs]

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/sample_documents.h"

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1040;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kav_textdoc_bench_" + std::to_string(QCoreApplication::applicationPid()));
  fs::create_directories(dir);

  // The RTF as the component saves it, so both sides read the same file.
  kav::textdoc::Editor source;
  if (!source.loadRtfText(kav::textdoc::test::tenderRtf({.rows = rows, .longTexts = true}))) return 1;
  std::string rtfPath = (dir / "tender.rtf").string();
  if (!source.saveRtfFile(rtfPath)) return 1;

  std::vector<double> load, layout, pdf, total;
  int pages = 0;
  for (int i = 0; i < runs; ++i) {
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
    pages = pagesLayout.pageCount();
  }
  double ours = median(total);
  std::printf("document: %d table rows, %d pages, RTF %zu bytes\n", rows, pages, static_cast<size_t>(fs::file_size(rtfPath)));
  std::printf("text component (median of %d): read %.1f ms, layout %.1f ms, PDF %.1f ms, total %.1f ms\n", runs,
              median(load) * 1e3, median(layout) * 1e3, median(pdf) * 1e3, ours * 1e3);

  std::string soffice = kav::textdoc::test::findLibreOffice();
  if (soffice.empty()) {
    std::printf("LibreOffice: not installed, comparison skipped\n");
    fs::remove_all(dir);
    return 0;
  }
  kav::textdoc::test::warmLibreOffice(soffice, dir.string());
  auto start = Clock::now();
  std::string out = kav::textdoc::test::libreOfficePdf(soffice, rtfPath, dir.string());
  const double theirs = secondsSince(start);
  if (out.empty()) {
    std::printf("LibreOffice: conversion failed\n");
    return 1;
  }
  std::printf("LibreOffice RTF->PDF: %.0f ms, %d pages\n", theirs * 1e3, kav::textdoc::test::pdfPageCount(out));
  std::printf("ratio (LibreOffice / text component): %.1fx\n", theirs / ours);
  fs::remove_all(dir);
  return 0;
}
