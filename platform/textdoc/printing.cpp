/*
 * Prints a document's pages either on a printer through Qt or into a PDF file. Both print
 * overloads turn a PrintJob's range and copies into a list of sheet page numbers. When an output
 * file is set, that list goes to writePdf. Otherwise they hand a painting callback to
 * printOnPrinter, which sets up the QPrinter and QPainter, runs the callback once and aborts the
 * job if it fails. printWithDialog fills a PrintJob from the host UI's printer dialog and prints
 * the laid-out document.
 */
#include "platform/textdoc/printing.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_painter.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/ui/host_ui.h"

namespace kav::textdoc {
namespace {

// Prints the sheets that `paint(printer, painter)` draws on pages of
// `pageSize` (twips); `paint` fails with a status, and the job is given up.
template <class Paint>
Status printOnPrinter(QSizeF pageSize, const PrintJob& job, Paint&& paint) {
  QPrinter printer(QPrinter::HighResolution);
  if (!job.printerName.empty()) printer.setPrinterName(QString::fromStdString(job.printerName));
  printer.setDocName(QString::fromStdString(job.documentName));
  printer.setFullPage(true);
  printer.setCopyCount(1);  // the copies are in the sheets
  // Converts twips to points at 20 twips per point, so an 11906-twip width becomes 595.3 points.
  printer.setPageSize(QPageSize(pageSize / 20.0, QPageSize::Point));
  printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  // If Qt cannot use the printer or the painter cannot start, nothing is drawn; the error names
  // the printer, or the default printer when none is named.
  if (!printer.isValid() || !painter.begin(&printer))
    return Status::error(job.printerName.empty() ? std::string("Der Standarddrucker ist nicht bereit.")
                                                : "Der Drucker " + job.printerName + " ist nicht bereit.");
  Status painted = paint(printer, painter);
  // Aborting keeps a partly painted job from reaching the printer; the painter is ended either
  // way.
  if (!painted) printer.abort();
  painter.end();
  return painted;
}

Status noPages(const PrintJob& job) {
  return Status::error("Das Dokument hat keine Seiten " + std::to_string(job.fromPage) + " bis " +
                       std::to_string(job.toPage) + ".");
}

}  // namespace

Status print(const Document& doc, const PrintJob& job, LeftOut* leftOut) {
  const int from = std::max(1, job.fromPage);
  // This is checked before any layout: fromPage 5 with toPage 3 fails at once.
  if (job.toPage > 0 && from > job.toPage) return noPages(job);
  // The range is known to the end only once the document is laid out: up
  // to the last page asked for (or to the end) at most.
  constexpr int kAll = 1 << 30;
  const int to = job.toPage > 0 ? job.toPage : kAll;
  std::vector<int> sheets;
  // Only a plain whole-document job (from 1, to the end, one copy) skips the page count and leaves
  // sheets empty. Every other job counts pages so the range end is known: from 2, toPage 0, copies
  // 2 on 5 pages gives sheetSequence(2, 5, 2).
  if (to != kAll || job.copies > 1 || from > 1) {
    const int last = to == kAll ? pageCount(doc) : to;
    if (from > last) return noPages(job);
    sheets = sheetSequence(from, last, std::max(1, job.copies));
  }
  if (!job.outputFile.empty())
    return writePdf(doc, job.outputFile, PdfSheets{sheets, job.landscape, job.documentName}, leftOut);
  const PageSetup page = usablePage(doc.page);
  return printOnPrinter(QSizeF(page.width, page.height), job, [&](QPagedPaintDevice& device, QPainter& painter) {
    const SheetsPainted painted = paintSheets(doc, device, painter, sheets);
    if (leftOut) *leftOut = painted.leftOut;
    // An incomplete layout is reported before an empty sheet count, so it takes precedence.
    if (!painted.complete) return Status::error(kIncompleteLayout);
    if (painted.sheets == 0) return Status::error(kNoSheets);
    return Status::ok();
  });
}

Status print(const DocumentLayout& layout, const PrintJob& job, LeftOut* leftOut) {
  if (!layout.complete()) return Status::error(kIncompleteLayout);
  int from = std::max(1, job.fromPage);
  // A toPage of 0 or less means the last page, and a larger one is clamped: toPage 9 on 5 pages
  // gives 5.
  int to = job.toPage <= 0 ? layout.pageCount() : std::min(job.toPage, layout.pageCount());
  if (from > to) return noPages(job);
  std::vector<int> sheets = sheetSequence(from, to, std::max(1, job.copies));
  if (!job.outputFile.empty())
    return writePdf(layout, job.outputFile, PdfSheets{sheets, job.landscape, job.documentName}, leftOut);
  // Starts from what the layout itself left out; only its pictures are replaced by what painting
  // the sheets reports.
  LeftOut missing = layout.leftOut();
  Status printed = printOnPrinter(layout.pageSize(), job, [&](QPagedPaintDevice& device, QPainter& painter) {
    missing.pictures = paintSheets(layout, device, painter, sheets);
    return Status::ok();
  });
  // leftOut is written even when printing failed.
  if (leftOut) *leftOut = missing;
  return printed;
}

Status printWithDialog(const DocumentLayout& layout, const std::string& documentName, const std::string& owner,
                       bool* landscape) {
  ui::PrinterRequest request;
  request.copies = 1;
  request.fromPage = 1;
  request.toPage = layout.pageCount();
  request.minPage = 1;
  // At least 1, so a layout with no pages still gives the dialog a valid range.
  request.maxPage = std::max(1, layout.pageCount());
  request.allowPageRange = true;
  request.flags = 0x100004;  // no selection choice, no print-to-file box
  // When no orientation is given, pages wider than they are tall are offered as landscape.
  request.landscape = landscape ? *landscape : layout.pageSize().width() > layout.pageSize().height();
  request.owner = owner;
  std::optional<ui::PrinterChoice> choice = ui::hostUi().printerDialog(request);
  // A cancelled dialog leaves landscape unchanged and returns ok.
  if (!choice) return Status::ok();
  if (landscape) *landscape = choice->landscape;

  PrintJob job;
  job.documentName = documentName;
  // Without a chosen range, the job keeps fromPage 1 and toPage 0, which is the whole document.
  if (choice->pageRange) {
    job.fromPage = choice->fromPage;
    job.toPage = choice->toPage;
  }
  job.copies = choice->copies;
  job.landscape = choice->landscape;
  job.printerName = choice->printerName;
  job.outputFile = choice->outputFile;
  return print(layout, job);
}

}  // namespace kav::textdoc
