// Printing through the printer dialog of the host UI service to a PDF
// printer, the whole-range print, and the windows' own page loop.

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <string_view>

#include "platform/base/numbers.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_painter.h"
#include "platform/textdoc/printing.h"
#include "platform/ui/recording_ui.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc {
namespace {

// Four pages, each saying which it is in its footer.
Document fourPageDocument() {
  Editor editor;
  // EXPECT_TRUE rather than ASSERT_TRUE lets the function still return a document. Each footer's
  // PAGE field then prints "Seite: n" on its page.
  EXPECT_TRUE(editor.loadRtfText("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}"
                                 "{\\footer\\pard Seite: {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"
                                 "eins\\page zwei\\page drei\\page vier\\par}").isOk());
  return editor.document();
}

DocumentLayout fourPages() {
  DocumentLayout layout(fourPageDocument());
  EXPECT_EQ(layout.pageCount(), 4);
  return layout;
}

// The page numbers printed on the sheets of a PDF, in sheet order.
std::vector<int> sheetsOf(const std::string& pdf) {
  std::vector<int> out;
  int n = test::pdfPageCount(pdf);
  for (int s = 1; s <= n; ++s) {
    std::string text = test::pdfPageText(pdf, s);
    size_t at = text.find("Seite: ");
    // The offset 7 is the length of "Seite: ", and atoi stops at the first non-digit. A sheet
    // without the text counts as 0.
    out.push_back(at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 7));
  }
  return out;
}

// Tests that read sheet texts skip when either program is missing.
bool havePoppler() { return !test::findProgram("pdftotext").empty() && !test::findProgram("pdfinfo").empty(); }

TEST(PrintingTest, PrinterDialogChoicesGiveTheirSheets) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  DocumentLayout layout = fourPages();
  struct Case {
    const char* name;
    bool range;
    int from, to, copies;
    std::vector<int> sheets;
  } cases[] = {
      {"pages 2-3 twice", true, 2, 3, 2, {2, 3, 2, 3}},
      {"all pages", false, 0, 0, 1, {1, 2, 3, 4}},
      {"range beyond the end", true, 3, 9, 1, {3, 4}},
  };
  for (const Case& c : cases) {
    ui::RecordingUi recording;
    ui::ScopedHostUi scoped(recording);
    std::string path = test::tempPath(std::string("print-") + std::to_string(c.from) + std::to_string(c.copies) + ".pdf");
    ui::PrinterChoice choice;
    choice.pageRange = c.range;
    choice.fromPage = c.from;
    choice.toPage = c.to;
    choice.copies = c.copies;
    choice.outputFile = path;
    // The queued choice is what the recording UI answers when the dialog is opened.
    recording.queuePrinter(choice);
    ASSERT_TRUE(printWithDialog(layout, "Liste").isOk()) << c.name;
    EXPECT_EQ(sheetsOf(path), c.sheets) << c.name;

    // The same job of the document, laid out page by page.
    PrintJob job;
    if (c.range) {
      job.fromPage = c.from;
      job.toPage = c.to;
    }
    job.copies = c.copies;
    job.outputFile = test::tempPath("paged.pdf");
    ASSERT_TRUE(print(fourPageDocument(), job).isOk()) << c.name;
    EXPECT_EQ(sheetsOf(job.outputFile), c.sheets) << c.name << " page by page";
  }
}

TEST(PrintingTest, DialogOffersThePagesAndCancelPrintsNothing) {
  DocumentLayout layout = fourPages();
  ui::RecordingUi recording;
  ui::ScopedHostUi scoped(recording);
  // Queuing no choice makes the dialog answer "cancel", which printWithDialog still reports as
  // success.
  recording.queuePrinter(std::nullopt);
  EXPECT_TRUE(printWithDialog(layout, "Liste", "owner-7").isOk());
  // The single recorded event is the dialog request: one copy, pages 1 to 4 offered, and the owner
  // passed through.
  ASSERT_EQ(recording.events().size(), 1u);
  const ui::PrinterRequest& r = recording.events()[0].printer;
  EXPECT_EQ(r.copies, 1);
  EXPECT_EQ(r.fromPage, 1);
  EXPECT_EQ(r.toPage, 4);
  EXPECT_EQ(r.minPage, 1);
  EXPECT_EQ(r.maxPage, 4);
  EXPECT_EQ(r.owner, "owner-7");
  // Nothing was written anywhere: a cancelled dialog names no file, and the
  // headless service answers "cancel" as well.
  ui::setHostUi(nullptr);
  EXPECT_TRUE(printWithDialog(layout, "Liste").isOk());
}

TEST(PrintingTest, LandscapeChoiceTurnsTheSheets) {
  DocumentLayout layout = fourPages();
  for (bool landscape : {false, true}) {
    PrintJob job;
    job.landscape = landscape;
    job.toPage = 1;
    job.outputFile = test::tempPath(landscape ? "landscape.pdf" : "portrait.pdf");
    ASSERT_TRUE(print(layout, job).isOk());
    std::string pdf = test::readFile(job.outputFile);
    size_t box = pdf.find("/MediaBox");
    ASSERT_NE(box, std::string::npos);
    // The width and height follow "[0 0 " in the first MediaBox. The height is read from where the
    // width's characters end.
    const size_t numbers = pdf.find("[0 0 ", box);
    ASSERT_NE(numbers, std::string::npos);
    const LeadingNumber w = leadingNumber(std::string_view(pdf).substr(numbers + 5));
    const double h = leadingNumber(std::string_view(pdf).substr(numbers + 5 + w.length)).value;
    EXPECT_EQ(w.value > h, landscape) << w.value << " x " << h;
  }
}

TEST(PrintingTest, EmptyRangeIsRefusedAndWritesNothing) {
  DocumentLayout layout = fourPages();
  PrintJob job;
  job.fromPage = 5;
  job.outputFile = test::tempPath("empty-range.pdf");
  // A range starting past the fourth page prints nothing and creates no file.
  EXPECT_FALSE(print(layout, job).isOk());
  EXPECT_FALSE(std::filesystem::exists(job.outputFile));
  // With fromPage still 5, a toPage of 0 gives an empty range, and 9 gives a range lying wholly
  // past the end. Printing page by page must refuse both as well.
  for (int to : {0, 9}) {
    job.toPage = to;
    EXPECT_FALSE(print(fourPageDocument(), job).isOk()) << to;
    EXPECT_FALSE(std::filesystem::exists(job.outputFile)) << to;
  }
}

// The windows' loop: for each copy and page, a new sheet before every page
// but the first, then "print page n" on the device.
TEST(PrintingTest, PageByPageLoopOnAnyDevice) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  DocumentLayout layout = fourPages();
  std::string path = test::tempPath("loop.pdf");
  {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    bool first = true;
    for (int copy = 0; copy < 2; ++copy) {
      for (int page = 2; page <= 3; ++page) {
        // A new sheet is started only between pages, so the file does not begin with a blank
        // sheet.
        if (!first) writer.newPage();
        first = false;
        EXPECT_TRUE(paintPageOnSheet(layout, painter, page));
      }
    }
    // Page 5 does not exist, so nothing is painted. The sheets stay 2, 3, 2, 3.
    EXPECT_FALSE(paintPageOnSheet(layout, painter, 5));
  }
  EXPECT_EQ(sheetsOf(path), (std::vector<int>{2, 3, 2, 3}));
}

}  // namespace
}  // namespace kav::textdoc
