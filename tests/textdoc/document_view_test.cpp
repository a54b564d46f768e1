// The viewer: what it shows (offscreen screenshot), selecting with the mouse
// and the keyboard, copying as text and RTF, the mouse-down report, loading.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <string>

#include "platform/textdoc/document_view.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_counter.h"
#include "tests/textdoc/a4_document.h"
#include "tests/textdoc/sample_documents.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc {
namespace {

// Loads the tender sample with the given number of table rows. The default of 60 makes the
// document taller than the view; 5 rows are enough for the mouse tests.
Document tender(int rows = 60) {
  Editor editor;
  EXPECT_TRUE(editor.loadRtfText(test::tenderRtf({.rows = rows})).isOk());
  return editor.document();
}

// Counts pixels darker than gray 110 inside the area. The area is first clipped to the image, so
// pixel() is never asked for a point outside it, and an area wholly outside gives 0.
int darkPixels(const QImage& image, QRect area) {
  int n = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 110) ++n;
  return n;
}

// Maps the widget point to a global position and sends the event synchronously. This lets a press,
// a move with the button held and a release be driven step by step.
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

TEST(DocumentViewTest, ScreenshotShowsTheFirstPageWithItsHeader) {
  DocumentView view;
  view.resize(900, 700);
  view.setDocument(tender());
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QImage shot = view.viewport()->grab().toImage();
  shot.save(QString::fromStdString(test::tempPath("document_view.png")));

  // Twips become pixels through pixelsPerTwip. The A4 page is 11906 twips wide with 1417-twip side
  // margins, so text spans 11906 − 2·1417 = 9072 twips. The header starts 709 twips down and the
  // body at the top margin of 1417.
  double s = view.pixelsPerTwip();
  QPoint page = view.pageOrigin(1);
  auto px = [&](double twips) { return static_cast<int>(twips * s); };
  EXPECT_EQ(qGray(shot.pixel(2, 2)), 128);                                  // the ground
  EXPECT_EQ(shot.pixel(page + QPoint(4, 4)), qRgb(255, 255, 255));          // the page
  // The strip above the header is inset 2 pixels at top and bottom, so the page edge and the
  // header's first pixel row do not count as dark.
  QRect aboveHeader(page.x() + px(1417), page.y() + 2, px(9072), px(709) - 4);
  QRect header(page.x() + px(1417), page.y() + px(709), px(9072), px(1417 - 709));
  QRect body(page.x() + px(1417), page.y() + px(1417), px(9072), 300);
  EXPECT_EQ(darkPixels(shot, aboveHeader), 0);
  EXPECT_GT(darkPixels(shot, header), 200) << "the first page's header";
  EXPECT_GT(darkPixels(shot, body), 1000) << "the title and the table";
  // The 60-row document is taller than the 700-pixel view, so the view scrolls.
  EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
}

TEST(DocumentViewTest, MouseSelectsAndCopiesTextAndRtf) {
  DocumentView view;
  view.resize(900, 700);
  view.setDocument(tender(5));
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QWidget* port = view.viewport();
  double s = view.pixelsPerTwip();
  QPoint page = view.pageOrigin(1);
  // Across the title line, from before its first letter to the right margin.
  QPoint from = page + QPoint(static_cast<int>(1417 * s) - 2, static_cast<int>(1417 * s) + 8);
  QPoint to = page + QPoint(static_cast<int>((11906 - 1417) * s), from.y() - page.y());
  sendMouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  sendMouse(port, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  sendMouse(port, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(view.selectionStart(), 0);
  EXPECT_EQ(view.selectedText(), "Leistungsverzeichnis");

  // Ctrl+C puts both plain text and an RTF group beginning with "{\rtf" on the clipboard.
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->text().toStdString(), "Leistungsverzeichnis");
  std::string rtf = data->data("text/rtf").toStdString();
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  EXPECT_NE(rtf.find("Leistungsverzeichnis"), std::string::npos);

  // Ctrl+A selects the main text's full length. Copying an empty selection afterwards leaves empty
  // text on the clipboard.
  QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.selectionLength(), view.document().parts.at(kMainText).length());
  view.setSelection(3, 0);
  view.copy();
  EXPECT_EQ(QApplication::clipboard()->mimeData()->text(), QString());
}

TEST(DocumentViewTest, MouseDownReportsTheButtonNumber) {
  DocumentView view;
  view.resize(600, 400);
  view.setDocument(tender(5));
  view.show();
  view.setSelection(0, 5);
  std::vector<int> buttons;
  // The callback receives button numbers: right 2, middle 4, left 1. Right and middle clicks keep
  // the selection, while the left click collapses it.
  view.onMouseDown([&](int button, int, int) { buttons.push_back(button); });
  QPoint at = view.pageOrigin(1) + QPoint(200, 150);
  for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton})
    QTest::mouseClick(view.viewport(), b, Qt::NoModifier, at);
  EXPECT_EQ(view.selectionLength(), 5) << "a right click keeps the selection for the menu";
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(buttons, (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(view.selectionLength(), 0);
}

// A list's document shown as a list window shows it, on the pages its count
// keeps (which place no lines for empty cells): a click into an empty cell
// puts the caret in that cell.
TEST(DocumentViewTest, AClickIntoAnEmptyCellPutsTheCaretThere) {
  std::string table;
  // Three rows of three cells are built. Row 2 is empty throughout, row 1 column 2 is empty, and
  // row 3 column 3 holds only a font size change. Each row is closed by \row.
  for (const char* cells : {"\\pard\\intbl Pos 1\\cell\\pard\\intbl\\cell\\pard\\intbl Text\\cell",
                            "\\pard\\intbl\\cell\\pard\\intbl\\cell\\pard\\intbl\\cell",
                            "\\pard\\intbl Pos 3\\cell\\pard\\intbl Text\\cell\\pard\\intbl\\fs36\\cell"})
    table += std::string("\\trowd\\trgaph60\\cellx3000\\cellx6000\\cellx9000") + cells + "\\row\n";
  Editor editor;
  ASSERT_TRUE(editor.loadRtfText(test::a4Rtf(table + "\\pard\\par")).isOk());
  // With a single page, every cell lies on page 1 of both layouts.
  ASSERT_EQ(pageCount(editor), 1);
  DocumentView view;
  view.resize(900, 700);
  view.showEditor(editor);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Where each cell's line stands, as a layout of the document places it.
  const DocumentLayout whole(std::as_const(editor).document());
  struct EmptyCell {
    int row, column;
  };
  for (const EmptyCell& c : {EmptyCell{1, 2}, EmptyCell{2, 1}, EmptyCell{2, 2}, EmptyCell{2, 3}, EmptyCell{3, 3}}) {
    const int start = editor.cellStart(11, c.row, c.column);
    SCOPED_TRACE(::testing::Message() << "row " << c.row << ", column " << c.column << " at " << start);
    const auto& lines = whole.page(1).lines;
    auto line = std::find_if(lines.begin(), lines.end(), [&](const PlacedLines& l) { return l.startPos == start; });
    ASSERT_NE(line, lines.end());
    const auto& shown = pageLayout(editor).page(1).lines;
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [&](const PlacedLines& l) { return l.startPos == start; }))
        << "the shown pages place no line for it";
    const QPointF middle(line->origin.x() + line->width / 2, (line->top + line->bottom) / 2);
    const QPoint at = view.pageOrigin(1) + (middle * view.pixelsPerTwip()).toPoint();
    // A three-character selection is set first, so the collapse to the cell's start is seen as a
    // change.
    view.setSelection(0, 3);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(view.selectionStart(), start);
    EXPECT_EQ(view.selectionLength(), 0);
  }
}

TEST(DocumentViewTest, LoadsRtfFilesAndKeepsItsDocumentOnErrors) {
  DocumentView view;
  ASSERT_TRUE(view.loadRtfFile(test::dataPath("template.rtf")).isOk());
  int pages = view.pageCount();
  EXPECT_GE(pages, 1);
  // A failed load keeps the earlier document: the same page count and a non-empty main text.
  EXPECT_FALSE(view.loadRtfFile(test::dataPath("missing.rtf")).isOk());
  EXPECT_EQ(view.pageCount(), pages);
  EXPECT_FALSE(view.document().parts.at(kMainText).blocks.empty());
}

}  // namespace
}  // namespace kav::textdoc
