// 2,000 pages: a tender of long tables and text paragraphs read, laid out and
// written as PDF by the text component, with the time of each step and the
// process's peak memory; against LibreOffice converting the same RTF to PDF
// in the same run, its start-up measured apart (skipped when LibreOffice is
// not installed or with --no-libreoffice).
// Without arguments it runs both documents, each in a process of its own, and
// prints the time and the memory per page of each: of the process's peak, and
// of the peak less what the process held before reading (the document is made
// by a child process, so that its making leaves no peak behind).

#include <QGuiApplication>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <string>

#include "bench/common/arguments.h"
#include "bench/common/libreoffice.h"
#include "platform/base/numbers.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/sample_documents.h"

namespace {

using kav::fixedNumberText;
using kav::leadingNumber;
using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kParagraphs = 17000;  // about 2,000 pages
constexpr int kRows = 41300;        // about 2,000 pages

constexpr const char* kUsage =
    "textdoc_pages_bench\n"
    "    both documents below, each by a process of its own: time and memory a page\n"
    "textdoc_pages_bench [ROWS] [--no-libreoffice]\n"
    "    a tender of ROWS table rows (41300, about 2,000 pages)\n"
    "textdoc_pages_bench --paragraphs [PARAGRAPHS] [--no-libreoffice]\n"
    "    a letter of PARAGRAPHS text paragraphs (17000, about 2,000 pages)\n"
    "    each read, laid out and written as PDF, against LibreOffice converting the\n"
    "    same RTF (its start-up measured apart) unless --no-libreoffice\n";

// Seconds as this program writes them for its parent to read: with a "."
// whatever the locale the application object set.
std::string seconds(double s) { return fixedNumberText(s, 2); }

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
      const std::string text = line;
      int units = 0;
      if (std::sscanf(line, "document: %d %*s %d pages", &units, &pages) == 2) continue;
      // The figures are read without the C library's locale, as the child
      // writes them.
      auto after = [&](const char* label) {
        const size_t at = text.find(label);
        return at == std::string::npos ? -1.0 : leadingNumber(std::string_view(text).substr(at + std::strlen(label))).value;
      };
      if (text.rfind("text component:", 0) == 0) total = after("total ");
      if (text.rfind("peak memory:", 0) == 0) peak = after("peak memory: "), before = after("MB (");
    }
    if (pclose(out) != 0 || pages == 0) {
      std::printf("%s: not laid out\n", k.name);
      return 1;
    }
    if (total <= 0 || peak <= 0) {
      std::printf("%s: its figures were not read\n", k.name);
      return 1;
    }
    std::printf("%-10s %5d pages: %s ms a page, %s KB a page of the peak, %s KB a page above what the process "
                "held before reading (peak %s MB, %s MB before reading)\n",
                k.name, pages, fixedNumberText(total * 1e3 / pages, 2).c_str(),
                fixedNumberText(peak * 1024.0 / pages, 0).c_str(), fixedNumberText((peak - before) * 1024.0 / pages, 0).c_str(),
                fixedNumberText(peak, 0).c_str(), fixedNumberText(before, 0).c_str());
  }
  return 0;
}

// Writes the document to `path` from a child process; true when it did.
bool writeInput(int argc, char** argv, const std::string& path, int paragraphs, int rows) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    QGuiApplication app(argc, argv);
    kav::textdoc::Editor source;
    const std::string rtf =
        paragraphs ? paragraphRtf(paragraphs) : kav::textdoc::test::tenderRtf({.rows = rows, .longTexts = true});
    std::_Exit(source.loadRtfText(rtf) && source.saveRtfFile(path) ? 0 : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  using kav::bench::positiveCount;
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  if (argc == 1) return comparePages(argv[0]);
  int rows = kRows;
  int paragraphs = 0;
  bool libreOffice = true;
  for (int i = 1; i < argc; ++i) {
    const std::optional<long> count = positiveCount(argv[i]);
    if (std::strcmp(argv[i], "--no-libreoffice") == 0) libreOffice = false;
    else if (std::strcmp(argv[i], "--paragraphs") == 0) paragraphs = kParagraphs;
    else if (count && *count <= 1000000) (paragraphs ? paragraphs : rows) = static_cast<int>(*count);
    else return kav::bench::refused(argv[i], kUsage);
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kav_pages_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string rtfPath = (dir / "pages.rtf").string();
  // The input is made by a process of its own: the peak of making it (the
  // text, its editor) would otherwise stand as "before reading" and hide the
  // memory that reading, layout and PDF take up to that height.
  if (!writeInput(argc, argv, rtfPath, paragraphs, rows)) {
    std::fprintf(stderr, "the document could not be made\n");
    fs::remove_all(dir);
    return 1;
  }
  QGuiApplication app(argc, argv);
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
  std::printf("document: %d %s, %d pages, RTF %s MB\n", paragraphs ? paragraphs : rows,
              paragraphs ? "paragraphs" : "rows", layout.pageCount(), fixedNumberText(fs::file_size(rtfPath) / 1e6, 1).c_str());
  std::printf("text component: read %s s, layout %s s, PDF %s s, total %s s\n", seconds(read).c_str(),
              seconds(layOut).c_str(), seconds(pdf).c_str(), seconds(ours).c_str());
  std::printf("peak memory: %s MB (%s MB before reading)\n", fixedNumberText(peakKilobytes() / 1024.0, 0).c_str(),
              fixedNumberText(before / 1024.0, 0).c_str());

  std::string soffice = libreOffice ? kav::textdoc::test::findLibreOffice() : "";
  if (soffice.empty()) {
    std::printf("LibreOffice: not run, comparison skipped\n");
  } else {
    const kav::bench::LibreOfficeTimes lo = kav::bench::timeLibreOffice(soffice, {rtfPath}, dir.string(), 1);
    if (!lo.ok) {
      std::printf("LibreOffice: conversion failed\n");
    } else {
      std::printf("LibreOffice start-up (a one-line RTF converted): %s s\n", seconds(lo.startup).c_str());
      std::printf("LibreOffice RTF->PDF: %s s, %d pages; without its start-up %s s\n", seconds(lo.total).c_str(),
                  kav::textdoc::test::pdfPageCount((dir / "pages.pdf").string()), seconds(lo.converting()).c_str());
      std::printf("ratio (LibreOffice converting without its start-up / text component): %sx\n",
                  fixedNumberText(lo.converting() / ours, 1).c_str());
    }
  }
  fs::remove_all(dir);
  return 0;
}
