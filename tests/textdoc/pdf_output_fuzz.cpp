// libFuzzer target: whatever the RTF reader takes is laid out and written as
// PDF without a crash or hang; a PDF is only written of a complete layout,
// and a document with text gives pages with text (never a blank success).
// Written page by page (as the lists are), it is written or refused alike,
// with the same cells told as past the paper's right edge and the same
// content as past its bottom edge.

#include <QGuiApplication>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/textdoc/document.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/textdoc/rtf_reader.h"

namespace {

constexpr double kSeconds = 20;

bool holdsText(const kav::textdoc::Document& doc) {
  for (const kav::textdoc::Block& block : doc.parts.at(kav::textdoc::kMainText).blocks) {
    const auto* para = std::get_if<kav::textdoc::Paragraph>(&block);
    if (!para) return true;  // a table: its cells' lines
    for (const kav::textdoc::Inline& in : para->inlines)
      if (in.kind != kav::textdoc::Inline::Kind::Text || !in.text.empty()) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Font metrics need a GUI application; none is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav::textdoc;
  static const std::string pdf =
      (std::filesystem::temp_directory_path() / ("kav_pdf_fuzz_" + std::to_string(::getpid()) + ".pdf")).string();
  Document doc;
  if (!readRtf(std::string_view(reinterpret_cast<const char*>(data), size), doc)) return 0;
  auto start = std::chrono::steady_clock::now();
  DocumentLayout layout(doc);
  const bool written = static_cast<bool>(writePdf(layout, pdf));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int lines = 0;
  for (int p = 1; p <= layout.pageCount(); ++p) lines += static_cast<int>(layout.page(p).lines.size());
  LeftOut leftOut;
  const auto paging = std::chrono::steady_clock::now();
  const bool paged = static_cast<bool>(writePdf(doc, pdf, {}, &leftOut));
  const double pagedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - paging).count();
  if (layout.pageCount() < 1 || seconds > kSeconds || written != layout.complete() ||
      (holdsText(doc) && lines == 0) || pagedSeconds > kSeconds || paged != written ||
      (paged && (leftOut.cells != layout.cellsPastEdge() || leftOut.pastFoot != layout.pastFoot()))) {
    std::fprintf(stderr, "%zu bytes: %d pages, %d lines, %s, PDF %s, %.1f s; page by page %s, %d cells past the edge"
                 " (%d), %.1f s\n", size, layout.pageCount(), lines, layout.complete() ? "complete" : "incomplete",
                 written ? "written" : "refused", seconds, paged ? "written" : "refused", leftOut.cells,
                 layout.cellsPastEdge(), pagedSeconds);
    std::abort();
  }
  std::filesystem::remove(pdf);
  return 0;
}
