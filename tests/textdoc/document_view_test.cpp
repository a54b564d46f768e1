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

#include "platform/textdoc/document_view.h"
#include "platform/textdoc/editor.h"
#include "tests/textdoc/sample_documents.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc {
namespace {

Document tender(int rows = 60) {
  Editor editor;
  EXPECT_TRUE(editor.loadRtfText(test::tenderRtf({.rows = rows})).isOk());
  return editor.document();
}

int darkPixels(const QImage& image, QRect area) {
  int n = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 110) ++n;
  return n;
}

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

  double s = view.pixelsPerTwip();
  QPoint page = view.pageOrigin(1);
  auto px = [&](double twips) { return static_cast<int>(twips * s); };
  EXPECT_EQ(qGray(shot.pixel(2, 2)), 128);                                  // the ground
  EXPECT_EQ(shot.pixel(page + QPoint(4, 4)), qRgb(255, 255, 255));          // the page
  QRect aboveHeader(page.x() + px(1417), page.y() + 2, px(9072), px(709) - 4);
  QRect header(page.x() + px(1417), page.y() + px(709), px(9072), px(1417 - 709));
  QRect body(page.x() + px(1417), page.y() + px(1417), px(9072), 300);
  EXPECT_EQ(darkPixels(shot, aboveHeader), 0);
  EXPECT_GT(darkPixels(shot, header), 200) << "the first page's header";
  EXPECT_GT(darkPixels(shot, body), 1000) << "the title and the table";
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

  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->text().toStdString(), "Leistungsverzeichnis");
  std::string rtf = data->data("text/rtf").toStdString();
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  EXPECT_NE(rtf.find("Leistungsverzeichnis"), std::string::npos);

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
  view.onMouseDown([&](int button, int, int) { buttons.push_back(button); });
  QPoint at = view.pageOrigin(1) + QPoint(200, 150);
  for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton})
    QTest::mouseClick(view.viewport(), b, Qt::NoModifier, at);
  EXPECT_EQ(view.selectionLength(), 5) << "a right click keeps the selection for the menu";
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(buttons, (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(view.selectionLength(), 0);
}

TEST(DocumentViewTest, LoadsRtfFilesAndKeepsItsDocumentOnErrors) {
  DocumentView view;
  ASSERT_TRUE(view.loadRtfFile(test::dataPath("template.rtf")).isOk());
  int pages = view.pageCount();
  EXPECT_GE(pages, 1);
  EXPECT_FALSE(view.loadRtfFile(test::dataPath("missing.rtf")).isOk());
  EXPECT_EQ(view.pageCount(), pages);
  EXPECT_FALSE(view.document().parts.at(kMainText).blocks.empty());
}

}  // namespace
}  // namespace kav::textdoc
