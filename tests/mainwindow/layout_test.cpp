// Tree, splitter and panel from DialogArea, the Resize event, and the
// images of the frame.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/controls/panel.h"
#include "platform/controls/tree.h"
#include "platform/forms/scroll_canvas.h"
#include "platform/forms/buttons.h"
#include "platform/forms/picture_box.h"
#include "program/startup/app_state.h"
#include "tests/mainwindow/frame_fixture.h"

namespace kav::program::testing {
namespace {

TEST_F(FrameTest, DialogViewSharesTheAreaBetweenTreeAndPanel) {
  Framework& f = load();  // area 3, 40, 700 x 400 pixels, tree 30 %
  EXPECT_EQ(f.trvDialogSS()->geometry(), QRect(3, 40, 210, 400));
  EXPECT_EQ(f.wndChild()->geometry(), QRect(218, 40, 482, 400));
  EXPECT_EQ(f.imgSeparator()->left(), 213);
  EXPECT_EQ(f.imgSeparator()->widthInUnits(), 5);
}

TEST_F(FrameTest, AWindowOfFixedSizeSnapsBack) {
  Framework& f = load();
  f.show(false);
  f.move(f.left(), f.top(), 15000, 12000);
  EXPECT_EQ(f.width(), 12000);
  EXPECT_EQ(f.height(), 9000);
  EXPECT_EQ(app().DialogArea.Width, 700);
}

TEST_F(FrameTest, AResizableWindowMovesItsFrame) {
  sql("UPDATE Framework SET ResizeComponents = -1");
  Framework& f = load();
  f.show(false);
  const AppState& a = app();
  const auto size = a.WindowSize;
  const auto area = a.DialogArea;
  int buttonLeft = f.cmdButton()[1]->left(), buttonTop = f.cmdButton()[1]->top();
  f.move(f.left(), f.top(), f.width() + 1500, f.height() + 300);  // 100 pixels wider, 20 higher
  int dx = (a.WindowSize.Width - size.Width) / 15, dy = (a.WindowSize.Height - size.Height) / 15;
  EXPECT_NEAR(dx, 100, 8);
  EXPECT_NEAR(dy, 20, 8);
  EXPECT_EQ(a.DialogArea.Width, area.Width + dx);
  EXPECT_EQ(a.DialogArea.Height, area.Height + dy);
  EXPECT_EQ(f.cmdButton()[1]->left(), buttonLeft + dx);
  EXPECT_EQ(f.cmdButton()[1]->top(), buttonTop + dy);
  int tree = static_cast<int>(a.DialogArea.Width * 0.3f + 0.5f);
  EXPECT_NEAR(f.wndChild()->width(), a.DialogArea.Width - tree - 3 - 5, 1);
  EXPECT_EQ(f.wndChild()->height(), a.DialogArea.Height);
}

// A window whose components follow its size has no smallest size of its
// own: the user makes it smaller than configured and it takes that size.
// Its controls follow down to what they need; below that they keep their
// places and the canvas scrolls. Made larger again, they follow.
TEST_F(FrameTest, AResizableWindowHasNoSmallestSizeOfItsOwn) {
  sql("UPDATE Framework SET ResizeComponents = -1");
  Framework& f = load();
  f.show(false);
  QApplication::processEvents();
  QWidget* w = f.window();
  EXPECT_EQ(w->minimumSize(), QSize(0, 0));
  const AppState& a = app();
  const auto area = a.DialogArea;
  const QSize configured = w->size();
  const int buttonLeft = f.cmdButton()[1]->left();

  const QSize smaller = configured - QSize(200, 150);
  w->resize(smaller);
  QApplication::processEvents();
  EXPECT_EQ(w->size(), smaller);
  EXPECT_TRUE(f.canvasView()->scrolls());
  EXPECT_EQ(a.DialogArea.Width, area.Width);
  EXPECT_EQ(a.DialogArea.Height, area.Height);
  EXPECT_EQ(f.cmdButton()[1]->left(), buttonLeft);

  w->resize(configured + QSize(100, 0));
  QApplication::processEvents();
  EXPECT_FALSE(f.canvasView()->scrolls());
  EXPECT_NEAR(a.DialogArea.Width, area.Width + 100, 8);
  EXPECT_NEAR(f.cmdButton()[1]->left(), buttonLeft + 100, 8);
}

// Maximised, the resizable image grows by the window's growth and the
// other image moves with the bottom right corner, hidden, to come back
// after the restore; restored, both are back as they were.
TEST_F(FrameTest, MaximiseAndRestoreMoveTheImagesThereAndBack) {
  // A window smaller than the screen.
  sql("UPDATE Framework SET ResizeComponents = -1, WindowWidth = 600, WindowHeight = 450, DialogWidth = 500,"
      " DialogHeight = 300");
  Framework& f = load();
  f.show(false);
  QApplication::processEvents();
  setValue("frmBitmapVisible", "-1", 2);  // the other image as a node would show it
  const AppState& a = app();
  forms::ImageBox* resizable = f.frmBitmap()[1];
  forms::ImageBox* fixed = f.frmBitmap()[2];
  const QRect resizableBefore(resizable->left(), resizable->top(), resizable->widthInUnits(),
                              resizable->heightInUnits());
  const QPoint fixedBefore(fixed->left(), fixed->top());
  const auto size = a.WindowSize;

  f.window()->showMaximized();
  QTRY_VERIFY(a.WindowSize.Width > size.Width);
  EXPECT_EQ(a.bWasMaximized, -1);
  const int dx = (a.WindowSize.Width - size.Width) / 15, dy = (a.WindowSize.Height - size.Height) / 15;
  ASSERT_GT(dx, 0);
  EXPECT_EQ(resizable->widthInUnits(), resizableBefore.width() + dx);
  EXPECT_EQ(resizable->heightInUnits(), resizableBefore.height() + dy);
  EXPECT_FALSE(resizable->isHidden());
  EXPECT_EQ(QPoint(fixed->left(), fixed->top()), fixedBefore + QPoint(dx, dy));
  EXPECT_TRUE(fixed->isHidden());
  EXPECT_EQ(value("frmBitmapVisible", 2), "-1");

  f.window()->showNormal();
  QTRY_VERIFY(a.WindowSize.Width == size.Width);
  EXPECT_EQ(a.bWasMaximized, 0);
  EXPECT_EQ(QRect(resizable->left(), resizable->top(), resizable->widthInUnits(), resizable->heightInUnits()),
            resizableBefore);
  EXPECT_EQ(QPoint(fixed->left(), fixed->top()), fixedBefore);
}

TEST_F(FrameTest, ImagesOfTheSelectedNode) {
  Framework& f = load();
  app().TreeNodeKey = "N5";
  f.ShowBitmap();
  // Image 2 belongs to N5: shown, its picture is missing, so its entry stays.
  EXPECT_FALSE(f.frmBitmap()[2]->isHidden());
  EXPECT_EQ(value("frmBitmapVisible", 2), "-1");
  EXPECT_TRUE(f.frmBitmap()[1]->isHidden());  // another node's
  EXPECT_EQ(value("frmBitmapVisible", 1), "0");
  EXPECT_TRUE(f.wndChild()->isHidden());

  // The right button shows an RTF document named in lower case only.
  struct Case { const char* action; bool shown; } cases[] = {
      {"info.rtf", true}, {"INFO.RTF", false}, {".rtf", false}, {"", false}};
  for (const auto& c : cases) {
    f.rtfText()->hide();
    setValue("frmBitmapAction", c.action, 2);
    f.image_MouseUp(Framework::ImageArray::Bitmap, 2, 2);
    EXPECT_EQ(!f.rtfText()->isHidden(), c.shown) << c.action;
  }
  // The left button opens the image's link.
  ui.clear();
  f.frmBitmap()[2]->setTag("https://www.example.com");
  f.image_MouseUp(Framework::ImageArray::Bitmap, 2, 1);
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].shell.target, "https://www.example.com");
}

}  // namespace
}  // namespace kav::program::testing
