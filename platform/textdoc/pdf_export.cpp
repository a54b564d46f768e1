#include "platform/textdoc/pdf_export.h"

#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/base/atomic_file.h"
#include "platform/base/file_error.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_painter.h"

namespace kav::textdoc {
namespace {

// The PDF writer's output, into a file in blocks as it comes: a long list's
// file is not held in memory, and the writer's many small pieces take one
// system call a block. The first failure to write is kept; finish() writes
// what is left and tells it.
class FileSink : public QIODevice {
 public:
  static constexpr size_t kBlock = 64 * 1024;

  explicit FileSink(int fd) : fd_(fd) {
    block_.reserve(kBlock);
    open(QIODevice::WriteOnly);
  }
  const Status& finish() {
    writeBlock();
    return status_;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    const size_t length = static_cast<size_t>(size);
    if (block_.size() + length > kBlock) writeBlock();
    if (length >= kBlock) writeOut(data, length);
    else block_.append(data, length);
    return status_ ? size : -1;
  }

 private:
  void writeBlock() {
    writeOut(block_.data(), block_.size());
    block_.clear();
  }
  void writeOut(const char* data, size_t size) {
    for (size_t done = 0; done < size && status_;) {
      const ssize_t n = ::write(fd_, data + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) status_ = Status::error(fileErrorText(n < 0 ? errno : ENOSPC));
      else done += static_cast<size_t>(n);
    }
  }

  int fd_;
  std::string block_;
  Status status_ = Status::ok();
};

// Writes the sheets that `paint(writer, painter)` draws to `path`, pages of
// `pageSize` (twips) turned as `sheets` asks; `paint` fails with a status.
template <class Paint>
Status writeSheets(QSizeF pageSize, const std::string& path, const PdfSheets& sheets, Paint&& paint) {
  QSizeF size = pageSize / 20.0;  // points
  bool portrait = size.width() <= size.height();
  if (sheets.landscape == portrait) size.transpose();

  // What painting says comes back as it is; what writing says, with the file.
  Status painted = Status::ok();
  Status written = writeFileAtomically(path, [&](int fd) {
    FileSink sink(fd);
    {
      QPdfWriter writer(&sink);
      writer.setResolution(1440);
      writer.setPageSize(QPageSize(size, QPageSize::Point));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      writer.setTitle(QString::fromStdString(sheets.title));
      writer.setCreator(QStringLiteral("kavPlanora"));
      QPainter painter;
      if (!painter.begin(&writer)) {
        painted = Status::error("Die PDF-Datei " + path + " konnte nicht erstellt werden.");
        return painted;
      }
      painted = paint(writer, painter);
      painter.end();
    }
    if (!painted) return painted;
    return sink.finish();
  });
  if (!painted) return painted;
  if (!written) return Status::error("Die Datei " + path + " konnte nicht geschrieben werden. " + written.message());
  return Status::ok();
}

}  // namespace

Status writePdf(const DocumentLayout& layout, const std::string& path, const PdfSheets& sheets, LeftOut* leftOut) {
  if (!layout.complete()) return Status::error(kIncompleteLayout);
  std::vector<int> pages = sheets.pages;
  if (pages.empty()) pages = sheetSequence(1, layout.pageCount(), 1);
  LeftOut missing = layout.leftOut();
  Status written = writeSheets(layout.pageSize(), path, sheets, [&](QPdfWriter& writer, QPainter& painter) {
    missing.pictures = paintSheets(layout, writer, painter, pages);
    return Status::ok();
  });
  if (leftOut) *leftOut = missing;
  return written;
}

Status writePdf(const Document& doc, const std::string& path, const PdfSheets& sheets, LeftOut* leftOut) {
  const PageSetup page = usablePage(doc.page);
  LeftOut missing;
  Status written = writeSheets(QSizeF(page.width, page.height), path, sheets, [&](QPdfWriter& writer, QPainter& painter) {
    const SheetsPainted painted = paintSheets(doc, writer, painter, sheets.pages);
    missing = painted.leftOut;
    if (!painted.complete) return Status::error(kIncompleteLayout);
    return painted.sheets > 0 ? Status::ok() : Status::error(kNoSheets);
  });
  if (leftOut) *leftOut = missing;
  return written;
}

}  // namespace kav::textdoc
