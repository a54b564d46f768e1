// 2,000 pages: a tender of long tables and text paragraphs read, laid out and
// written as PDF by the text component, with the time of each step and the
// process's peak memory; against LibreOffice converting the same RTF to PDF
// in the same run (skipped when LibreOffice is not installed or with
// --no-libreoffice).
//   textdoc_pages_bench [rows] [--no-libreoffice]

#include <QGuiApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/sample_documents.h"

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  int rows = 41300;
  bool libreOffice = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-libreoffice") == 0) libreOffice = false;
    else rows = std::atoi(argv[i]);
  }
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kav_pages_bench_" + std::to_string(QCoreApplication::applicationPid()));
  fs::create_directories(dir);

  std::string rtfPath = (dir / "pages.rtf").string();
  {
    kav::textdoc::Editor source;
    if (!source.loadRtfText(kav::textdoc::test::tenderRtf({.rows = rows, .longTexts = true}))) return 1;
    if (!source.saveRtfFile(rtfPath)) return 1;
  }
  long before = peakKilobytes();

  auto start = Clock::now();
  kav::textdoc::Editor editor;
  if (!editor.loadRtfFile(rtfPath)) return 1;
  double read = secondsSince(start);
  auto laid = Clock::now();
  kav::textdoc::DocumentLayout layout(editor.document());
  double layOut = secondsSince(laid);
  auto written = Clock::now();
  if (!kav::textdoc::writePdf(layout, (dir / "ours.pdf").string())) return 1;
  double pdf = secondsSince(written);
  double ours = secondsSince(start);
  std::printf("document: %d table rows, %d pages, RTF %.1f MB\n", rows, layout.pageCount(),
              fs::file_size(rtfPath) / 1e6);
  std::printf("text component: read %.2f s, layout %.2f s, PDF %.2f s, total %.2f s\n", read, layOut, pdf, ours);
  std::printf("peak memory: %.0f MB (%.0f MB before reading)\n", peakKilobytes() / 1024.0, before / 1024.0);

  std::string soffice = libreOffice ? kav::textdoc::test::findLibreOffice() : "";
  if (soffice.empty()) {
    std::printf("LibreOffice: not run, comparison skipped\n");
  } else {
    auto lo = Clock::now();
    std::string out = kav::textdoc::test::libreOfficePdf(soffice, rtfPath, dir.string());
    double theirs = secondsSince(lo);
    if (out.empty()) {
      std::printf("LibreOffice: conversion failed\n");
    } else {
      std::printf("LibreOffice RTF->PDF: %.2f s, %d pages\n", theirs, kav::textdoc::test::pdfPageCount(out));
      std::printf("ratio (LibreOffice / text component): %.1fx\n", theirs / ours);
    }
  }
  fs::remove_all(dir);
  return 0;
}
