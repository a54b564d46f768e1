// Long paragraphs: one paragraph of 10,000, 20,000 and 40,000 tabs laid out
// with eight tab stops of its own, against the same with the default stops
// (the reference: the time per tab should stay about the same as the tabs
// double, and near the reference); then one word of many millions of
// characters, with the time, the pages and the process's peak memory.

#include <QGuiApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "bench/common/arguments.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/layout.h"

namespace {

constexpr const char* kUsage =
    "textdoc_long_paragraph_bench [CHARACTERS]\n"
    "    paragraphs of 10,000 to 40,000 tabs laid out with their own tab stops and\n"
    "    with the default ones, then one word of CHARACTERS characters (40000000)\n";

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

kav::textdoc::Document oneParagraph(std::u32string text, std::vector<kav::textdoc::TabStop> tabs) {
  kav::textdoc::Document doc;
  doc.fonts.at(0).name = "DejaVu Sans";
  kav::textdoc::Paragraph para;
  para.format.tabs = std::move(tabs);
  kav::textdoc::Inline in;
  in.text = std::move(text);
  para.inlines.push_back(std::move(in));
  doc.part(kav::textdoc::kMainText).blocks = {std::move(para)};
  return doc;
}

std::u32string tabbed(int tabs) {
  std::u32string text;
  for (int i = 0; i < tabs; ++i) text += U"Pos " + std::u32string(1, U'0' + i % 10) + U"\t";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  long word = 40000000;
  if (argc > 2) return kav::bench::refused(argv[2], kUsage);
  if (argc == 2) {
    const std::optional<long> count = kav::bench::positiveCount(argv[1]);
    if (!count) return kav::bench::refused(argv[1], kUsage);
    word = *count;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  std::vector<kav::textdoc::TabStop> stops;
  for (int at = 1000; at <= 8000; at += 1000) stops.push_back({at});
  for (int tabs : {10000, 20000, 40000}) {
    auto start = Clock::now();
    kav::textdoc::DocumentLayout own(oneParagraph(tabbed(tabs), stops));
    const double ownSeconds = secondsSince(start);
    start = Clock::now();
    kav::textdoc::DocumentLayout defaults(oneParagraph(tabbed(tabs), {}));
    const double defaultSeconds = secondsSince(start);
    std::printf("%6d tabs: own stops %.2f s (%d pages), default stops %.2f s (%d pages), %.1f us per tab\n", tabs,
                ownSeconds, own.pageCount(), defaultSeconds, defaults.pageCount(), ownSeconds / tabs * 1e6);
  }

  {
    const long before = peakMegabytes();
    auto start = Clock::now();
    kav::textdoc::DocumentLayout layout(oneParagraph(std::u32string(static_cast<size_t>(word), U'a'), {}));
    std::printf("one word of %ld characters: %d pages%s in %.1f s, peak memory %ld MB (%ld MB before)\n", word,
                layout.pageCount(), layout.complete() ? "" : " (incomplete)", secondsSince(start), peakMegabytes(),
                before);
  }
  return 0;
}
