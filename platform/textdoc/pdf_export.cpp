#include "platform/textdoc/pdf_export.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <utility>

#include "platform/base/atomic_file.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_painter.h"

namespace kav::textdoc {
namespace {

// Writes the sheets that `paint(writer, painter)` draws to `path`, pages of
// `pageSize` (twips) turned as `sheets` asks; `paint` fails with a status.
template <class Paint>
Status writeSheets(QSizeF pageSize, const std::string& path, const PdfSheets& sheets, Paint&& paint) {
  QSizeF size = pageSize / 20.0;  // points
  bool portrait = size.width() <= size.height();
  if (sheets.landscape == portrait) size.transpose();

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(sheets.title));
    writer.setCreator(QStringLiteral("kavPlanora"));
    QPainter painter;
    if (!painter.begin(&writer)) return Status::error("Die PDF-Datei " + path + " konnte nicht erstellt werden.");
    Status painted = paint(writer, painter);
    painter.end();
    if (!painted) return painted;
  }
  Status written = writeFileAtomically(path, std::string_view(buffer.data().constData(), buffer.data().size()));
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
