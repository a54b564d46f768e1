// 2,000 pages: a tender of long tables and text paragraphs read, laid out and
// written as PDF by the text component, with the time of each step and the
// process's peak memory; against LibreOffice converting the same RTF to PDF
// in the same run (skipped when LibreOffice is not installed or with
// --no-libreoffice).
//   textdoc_pages_bench [rows] [--no-libreoffice]
// A letter of 2,000 pages of text paragraphs (no table) instead:
//   textdoc_pages_bench --paragraphs [paragraphs] [--no-libreoffice]
// Without arguments it runs both documents, each in a process of its own, and
// prints the time and the memory per page of each: of the process's peak, and
// of the peak less what the process held before reading.

#include <QGuiApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/sample_documents.h"

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kParagraphs = 17000;  // about 2,000 pages

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A letter of text paragraphs, each of its own words, of four to six lines.
std::string paragraphRtf(int paragraphs) {
  static const char* const words[] = {"Trockenbauwand", "Metallst\\'e4nderwerk", "beidseitig", "doppelt",
                                      "beplankt", "Gipsplatten", "Fugen", "verspachtelt", "Oberfl\\'e4che",
                                      "Anschl\\'fcsse", "Vorwand", "Installation", "Sanit\\'e4r", "Montage",
                                      "Rahmen", "Bauteil", "Angebot", "Leistung"};
  std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n";
  r += "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134\\headery709\\footery709\n";
  r += "{\\footer\\pard\\plain\\f0\\fs20 Seite: {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\n";
  unsigned seed = 7;
  for (int p = 1; p <= paragraphs; ++p) {
    r += "\\pard\\plain\\f0\\fs20\\sa120 " + std::to_string(p) + ".";
    const int count = 40 + p % 25;
    for (int w = 0; w < count; ++w) {
      seed = seed * 1103515245u + 12345u;
      r += std::string(" ") + words[(seed >> 16) % std::size(words)];
      if (w % 9 == 4) r += " " + std::to_string(seed % 1000);
    }
    r += "\\par\n";
  }
  return r + "}\n";
}

// Runs this program for one document and prints its line of figures.
int comparePages(const std::string& self) {
  struct Kind {
    const char* name;
    const char* option;
  } kinds[] = {{"table", ""}, {"paragraphs", " --paragraphs"}};
  for (const Kind& k : kinds) {
    std::string command = "'" + self + "'" + k.option + " --no-libreoffice";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return 1;
    char line[512];
    int pages = 0;
    double total = 0, peak = 0, before = 0;
    while (std::fgets(line, sizeof line, out)) {
      int units = 0;
      if (std::sscanf(line, "document: %d %*s %d pages", &units, &pages) == 2) continue;
      if (std::sscanf(line, "text component: read %*f s, layout %*f s, PDF %*f s, total %lf s", &total) == 1) continue;
      std::sscanf(line, "peak memory: %lf MB (%lf MB before reading)", &peak, &before);
    }
    if (pclose(out) != 0 || pages == 0) {
      std::printf("%s: not laid out\n", k.name);
      return 1;
    }
    std::printf("%-10s %5d pages: %.2f ms a page, %.0f KB a page of the peak, %.0f KB a page above what the process "
                "held before reading (peak %.0f MB, %.0f MB before reading)\n",
                k.name, pages, total * 1e3 / pages, peak * 1024.0 / pages, (peak - before) * 1024.0 / pages, peak, before);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return comparePages(argv[0]);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  int rows = 41300;
  int paragraphs = 0;
  bool libreOffice = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-libreoffice") == 0) libreOffice = false;
    else if (std::strcmp(argv[i], "--paragraphs") == 0) paragraphs = kParagraphs;
    else if (paragraphs) paragraphs = std::atoi(argv[i]);
    else rows = std::atoi(argv[i]);
  }
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kav_pages_bench_" + std::to_string(QCoreApplication::applicationPid()));
  fs::create_directories(dir);

  std::string rtfPath = (dir / "pages.rtf").string();
  {
    kav::textdoc::Editor source;
    std::string rtf = paragraphs ? paragraphRtf(paragraphs) : kav::textdoc::test::tenderRtf({.rows = rows, .longTexts = true});
    if (!source.loadRtfText(rtf)) return 1;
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
  std::printf("document: %d %s, %d pages, RTF %.1f MB\n", paragraphs ? paragraphs : rows,
              paragraphs ? "paragraphs" : "rows", layout.pageCount(), fs::file_size(rtfPath) / 1e6);
  std::printf("text component: read %.2f s, layout %.2f s, PDF %.2f s, total %.2f s\n", read, layOut, pdf, ours);
  std::printf("peak memory: %.0f MB (%.0f MB before reading)\n", peakKilobytes() / 1024.0, before / 1024.0);

  std::string soffice = libreOffice ? kav::textdoc::test::findLibreOffice() : "";
  if (soffice.empty()) {
    std::printf("LibreOffice: not run, comparison skipped\n");
  } else {
    kav::textdoc::test::warmLibreOffice(soffice, dir.string());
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
