// Writing a long list as PDF: the write() calls and the processor time of
// the text component's PDF writer, against the same pages written through a
// sink that passes each piece the PDF writer hands over straight to write(),
// as the page-by-page writer did before it wrote in blocks. The document is
// an RTF file (the 400-wall tender: `wall_lists_bench 400 --rtf --keep DIR`
// leaves DIR/Ausschreibung.rtf) or a tender of ROWS table rows made here;
// it is laid out once, and both ways write it RUNS times in turn. The
// write() calls are the process's own count (/proc/self/io, syscw).

#include <QGuiApplication>
#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/common/arguments.h"
#include "platform/base/numbers.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_painter.h"
#include "platform/textdoc/pdf_export.h"
#include "tests/textdoc/sample_documents.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "textdoc_pdf_writes_bench [FILE.rtf | ROWS] [RUNS]\n"
    "    the document FILE.rtf, or a tender of ROWS table rows (8320, about 400 pages),\n"
    "    laid out once and written as PDF RUNS times (5) by the text component and by\n"
    "    a sink that writes every piece at once; the write() calls and the medians of\n"
    "    the processor time of each\n";

double processorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The write-like system calls the process has made (-1 when the count cannot be read).
long writeCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value)
    if (key == "syscw:") return value;
  return -1;
}

// The reference: each piece the PDF writer hands over goes to write() at once.
class PieceSink : public QIODevice {
 public:
  explicit PieceSink(int fd) : fd_(fd) { open(QIODevice::WriteOnly); }
  bool failed() const { return failed_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    for (qint64 done = 0; done < size && !failed_;) {
      const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(size - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) failed_ = true;
      else done += n;
    }
    return failed_ ? -1 : size;
  }

 private:
  int fd_;
  bool failed_ = false;
};

// The pages written as the text component writes them, through PieceSink.
bool writePieceByPiece(const kav::textdoc::DocumentLayout& layout, const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  {
    PieceSink sink(fd);
    QSizeF size = layout.pageSize() / 20.0;
    if (size.width() > size.height()) size.transpose();
    QPdfWriter writer(&sink);
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("kavPlanora"));
    QPainter painter;
    ok = painter.begin(&writer);
    if (ok) {
      kav::textdoc::paintSheets(layout, writer, painter, kav::textdoc::sheetSequence(1, layout.pageCount(), 1));
      painter.end();
    }
    ok = ok && !sink.failed();
  }
  return ::close(fd) == 0 && ok;
}

struct Measure {
  std::vector<double> seconds;
  long calls = 0;
  uintmax_t bytes = 0;
};

template <class Write>
bool measure(Measure& m, const std::string& path, Write&& write) {
  const long callsBefore = writeCalls();
  const double start = processorSeconds();
  if (!write(path)) return false;
  m.seconds.push_back(processorSeconds() - start);
  m.calls = writeCalls() - callsBefore;
  m.bytes = fs::file_size(path);
  return true;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string ms(double seconds) { return kav::fixedNumberText(seconds * 1e3, 1); }

}  // namespace

int main(int argc, char** argv) {
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  // [FILE.rtf | ROWS] [RUNS]
  std::vector<const char*> given(argv + 1, argv + argc);
  std::string rtfFile;
  int rows = 8320, runs = 5;
  auto take = [&](int* value, long limit) {
    const std::optional<long> count = kav::bench::positiveCount(given.front());
    if (!count || *count > limit) return false;
    *value = static_cast<int>(*count);
    given.erase(given.begin());
    return true;
  };
  if (!given.empty() && !take(&rows, 1000000)) {
    if (!fs::is_regular_file(given.front())) return kav::bench::refused(given.front(), kUsage);
    rtfFile = given.front();
    given.erase(given.begin());
  }
  if (!given.empty() && !take(&runs, 1000)) return kav::bench::refused(given.front(), kUsage);
  if (!given.empty()) return kav::bench::refused(given.front(), kUsage);
  if (writeCalls() < 0) {
    std::fprintf(stderr, "the process's write calls cannot be counted: /proc/self/io is not readable\n");
    return 1;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  kav::textdoc::Editor editor;
  const kav::Status loaded = rtfFile.empty()
                                ? editor.loadRtfText(kav::textdoc::test::tenderRtf({.rows = rows, .longTexts = true}))
                                : editor.loadRtfFile(rtfFile);
  if (!loaded) {
    std::fprintf(stderr, "the document cannot be read: %s\n", loaded.message().c_str());
    return 1;
  }
  const kav::textdoc::DocumentLayout layout(editor.document());
  const fs::path dir = fs::temp_directory_path() / ("kav_pdf_writes_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string blocks = (dir / "blocks.pdf").string(), pieces = (dir / "pieces.pdf").string();

  auto writeBlocks = [&](const std::string& path) { return static_cast<bool>(kav::textdoc::writePdf(layout, path)); };
  auto writePieces = [&](const std::string& path) { return writePieceByPiece(layout, path); };
  // A first write unmeasured (fonts and glyphs are cached by it), then both
  // ways in turn, each first every other run.
  Measure ours, reference, warmUp;
  bool written = measure(warmUp, blocks, writeBlocks);
  for (int i = 0; i < runs && written; ++i) {
    written = i % 2 == 0 ? measure(ours, blocks, writeBlocks) && measure(reference, pieces, writePieces)
                         : measure(reference, pieces, writePieces) && measure(ours, blocks, writeBlocks);
  }
  fs::remove_all(dir);
  if (!written) {
    std::fprintf(stderr, "a PDF could not be written\n");
    return 1;
  }

  std::printf("document: %s, %d pages\n", rtfFile.empty() ? ("tender of " + std::to_string(rows) + " rows").c_str() : rtfFile.c_str(),
              layout.pageCount());
  std::printf("text component:     %ld write calls, %ju bytes, processor time %s ms (median of %d)\n", ours.calls,
              ours.bytes, ms(median(ours.seconds)).c_str(), runs);
  std::printf("piece by piece:     %ld write calls, %ju bytes, processor time %s ms (median of %d)\n",
              reference.calls, reference.bytes, ms(median(reference.seconds)).c_str(), runs);
  std::printf("ratio (piece by piece / text component): write calls %sx, processor time %sx\n",
              kav::fixedNumberText(static_cast<double>(reference.calls) / std::max(ours.calls, 1L), 1).c_str(),
              kav::fixedNumberText(median(reference.seconds) / median(ours.seconds), 2).c_str());
  return 0;
}
