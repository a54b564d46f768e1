// libFuzzer target: the RTF reader must never crash or hang, whatever it
// reads must come back unchanged through the writer, and laying it out into
// pages must end within a time limit (so that layout hangs are found too).

#include <QGuiApplication>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/textdoc/document.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/probe.h"
#include "platform/textdoc/rtf_reader.h"
#include "platform/textdoc/rtf_writer.h"

namespace {
constexpr double kLayoutSeconds = 10;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Font metrics need a GUI application; none is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav::textdoc;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Document doc;
  if (!readRtf(input, doc)) return 0;
  std::string dump = dumpDocument(doc);
  Document back;
  if (!readRtf(writeRtf(doc), back) || dumpDocument(back) != dump) std::abort();

  auto start = std::chrono::steady_clock::now();
  int pages = pageCount(doc);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (pages < 1 || seconds > kLayoutSeconds) {
    std::fprintf(stderr, "layout of %zu bytes: %d pages in %.1f s\n", size, pages, seconds);
    std::abort();
  }
  return 0;
}
