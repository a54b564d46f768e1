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

Status writePdf(const DocumentLayout& layout, const std::string& path, const PdfSheets& sheets) {
  if (!layout.complete()) return Status::error(kIncompleteLayout);
  std::vector<int> pages = sheets.pages;
  if (pages.empty()) pages = sheetSequence(1, layout.pageCount(), 1);
  QSizeF size = layout.pageSize() / 20.0;  // points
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
    paintSheets(layout, writer, painter, pages);
    painter.end();
  }
  Status written = writeFileAtomically(path, std::string_view(buffer.data().constData(), buffer.data().size()));
  if (!written) return Status::error("Die Datei " + path + " konnte nicht geschrieben werden. " + written.message());
  return Status::ok();
}

}  // namespace kav::textdoc
