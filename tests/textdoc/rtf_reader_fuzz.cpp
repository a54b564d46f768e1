// libFuzzer target: the RTF reader must never crash or hang, and the model
// it makes must stay a small multiple of the text. Whatever it reads must
// come back through the writer: the first document written and read again
// is the same document, its bitmaps as PNGs of the same pixels (the writer
// stores a bitmap as PNG), and from then on the document written and read
// again is exactly the document written. Laying it out into pages must end
// within a time limit (so that layout hangs are found too).

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textdoc/document.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/probe.h"
#include "platform/textdoc/rtf_reader.h"
#include "platform/textdoc/rtf_writer.h"
#include "tests/textdoc/model_bytes.h"
#include "tests/textdoc/test_support.h"

namespace {

using namespace kav::textdoc;

constexpr double kLayoutSeconds = 10;

[[noreturn]] void stop(size_t size, const char* why) {
  std::fprintf(stderr, "%zu bytes of RTF: %s\n", size, why);
  std::abort();
}

// The pictures of a document in the order of its dump.
std::vector<const Picture*> pictures(const Document& doc) {
  std::vector<const Picture*> found;
  auto paragraph = [&found](const Paragraph& p) {
    for (const Inline& in : p.inlines)
      if (in.kind == Inline::Kind::Picture) found.push_back(in.picture.get());
  };
  for (const auto& [code, part] : doc.parts)
    for (const Block& block : part.blocks) {
      if (const auto* p = std::get_if<Paragraph>(&block)) {
        paragraph(*p);
        continue;
      }
      for (const Row& row : std::get<Table>(block).rows)
        for (const Cell& cell : row.cells)
          for (const Paragraph& p : cell.paragraphs) paragraph(p);
    }
  return found;
}

QImage pixels(const Picture& picture) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(picture.data.data()), static_cast<int>(picture.data.size()));
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// Every picture that shows shows the same pixels in `written`.
bool samePixels(const Document& read, const Document& written) {
  const std::vector<const Picture*> before = pictures(read), after = pictures(written);
  if (before.size() != after.size()) return false;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i]->data == after[i]->data) continue;
    const QImage shown = pixels(*before[i]);
    if (!shown.isNull() && shown != pixels(*after[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Font metrics need a GUI application; none is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Document doc;
  if (!readRtf(std::string_view(reinterpret_cast<const char*>(data), size), doc)) return 0;
  if (test::modelBytes(doc) > test::kModelBytesPerRtfByte * size + test::kModelBytesOfAnyDocument)
    stop(size, "the model is far larger than the text");

  Document second, third;
  if (!readRtf(writeRtf(doc), second)) stop(size, "the written document is refused");
  const std::string dump = dumpDocument(second);
  if (test::withPicturesAsWritten(dump) != test::withPicturesAsWritten(dumpDocument(doc)) || !samePixels(doc, second))
    stop(size, "the written document reads as another document");
  if (!readRtf(writeRtf(second), third) || dumpDocument(third) != dump)
    stop(size, "the document written again reads as another document");

  auto start = std::chrono::steady_clock::now();
  int pages = pageCount(doc);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (pages < 1 || seconds > kLayoutSeconds) {
    std::fprintf(stderr, "layout of %zu bytes: %d pages in %.1f s\n", size, pages, seconds);
    std::abort();
  }
  return 0;
}
