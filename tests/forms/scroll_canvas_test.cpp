// A window whose controls lie on a scroll canvas, on a screen too small for
// them, resizable or of fixed size: it opens inside the screen's available
// area, its canvas keeps the controls' smallest size and scrolls, the
// control that takes the focus comes into view, and the keys go on to the
// window as without the canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/scroll_canvas.h"
#include "tests/forms/test_app.h"

namespace kav::forms {
namespace {

class CanvasForm : public Form {
 public:
  CanvasForm(QSize smallest, bool fixed) : Form("Canvas"), smallest_(smallest), fixed_(fixed) {}
  ScrollCanvas* view = nullptr;
  CommandButton* first = nullptr;  // top left
  CommandButton* last = nullptr;   // bottom right
  int arrowKeys = 0;

 protected:
  void onLoad() override {
    WindowStyle style;
    style.resizable = !fixed_;
    setStyle(style);
    QWidget* w = window();
    w->resize(smallest_);
    if (fixed_) w->setFixedSize(smallest_);
    view = new ScrollCanvas(w);
    view->setSmallestSize(smallest_);
    first = new CommandButton(view->canvas());
    first->setGeometry(8, 8, 90, 24);
    last = new CommandButton(view->canvas());
    last->setGeometry(smallest_.width() - 98, smallest_.height() - 32, 90, 24);
    view->place(w->rect());
    setEscapeCloses(true);
    w->installEventFilter(new ArrowCounter(w, arrowKeys));
  }
  void onResize() override {
    if (view) view->place(window()->rect());
  }

 private:
  class ArrowCounter : public QObject {
   public:
    ArrowCounter(QObject* parent, int& count) : QObject(parent), count_(count) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Right) ++count_;
      return false;
    }
    int& count_;
  };
  QSize smallest_;
  bool fixed_;
};

// The part of `w` the window's area shows.
bool shownWhole(QWidget* w, ScrollCanvas* view) {
  const QRect inView(w->mapTo(view->viewport(), QPoint(0, 0)), w->size());
  return view->viewport()->rect().contains(inView);
}

TEST(ScrollCanvas, AWindowLargerThanTheScreenFitsScrollsAndShowsTheFocus) {
  testing::ensureApp();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed size" : "resizable");
    CanvasForm form(area.size() + QSize(300, 200), fixed);
    form.show();
    QWidget* w = form.window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(area.contains(w->frameGeometry()));
    EXPECT_EQ(form.view->canvas()->size(), area.size() + QSize(300, 200)) << "the controls were squeezed";
    form.last->setFocus();
    EXPECT_TRUE(shownWhole(form.last, form.view)) << "the focused control is out of view";
    form.first->setFocus();
    EXPECT_TRUE(shownWhole(form.first, form.view));
    QTest::keyClick(form.view->canvas(), Qt::Key_Right);
    EXPECT_EQ(form.arrowKeys, 1) << "the area kept the key from the window";
    EXPECT_TRUE(shownWhole(form.first, form.view));
    QTest::keyClick(form.first, Qt::Key_Escape);
    EXPECT_FALSE(form.isLoaded()) << "Escape did not reach the window";
    testing::settle();
  }
}

// The window's buttons kept in sight: on a screen too small for the window
// they lie whole in a row at the area's foot, while the canvas scrolls; in
// a window large enough they are back in their places.
TEST(ScrollCanvas, KeptButtonsStayInSightWhileTheCanvasScrolls) {
  testing::ensureApp();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  CanvasForm form(area.size() + QSize(300, 200), true);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
  ASSERT_TRUE(form.view->scrolls());
  const QRect designed = form.last->geometry();
  form.view->keepInSight({form.first, form.last});
  form.view->place(form.window()->rect());
  for (CommandButton* b : {form.first, form.last}) {
    EXPECT_FALSE(form.view->canvas()->isAncestorOf(b));
    const QRect inArea(b->mapTo(form.view, QPoint(0, 0)), b->size());
    EXPECT_TRUE(form.view->rect().contains(inArea)) << "a kept button is out of sight";
    EXPECT_FALSE(QRect(form.view->viewport()->mapTo(form.view, QPoint(0, 0)), form.view->viewport()->size())
                     .intersects(inArea))
        << "a kept button lies over the scrolled controls";
  }
  form.view->place(QRect(QPoint(0, 0), area.size() + QSize(300, 200)));
  EXPECT_TRUE(form.view->canvas()->isAncestorOf(form.last));
  EXPECT_EQ(form.last->geometry(), designed);
  form.unload();
  testing::settle();
}

// A window that takes its canvas down while a control on it has the focus
// (as a window does that is unloaded): the focus leaves the control while
// the canvas is being destroyed, and the canvas no longer follows it then.
TEST(ScrollCanvas, ACanvasGoesWhileOneOfItsControlsHasTheFocus) {
  testing::ensureApp();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  CanvasForm form(area.size() + QSize(300, 200), true);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
  form.last->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form.last);
  delete form.view;
  form.view = nullptr;
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
  form.unload();
  testing::settle();
}

}  // namespace
}  // namespace kav::forms
