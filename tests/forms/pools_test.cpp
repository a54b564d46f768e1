#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/forms/buttons.h"
#include "platform/forms/colors.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/handles.h"
#include "platform/forms/label.h"
#include "platform/forms/pool.h"
#include "platform/forms/text_box.h"
#include "platform/forms/units.h"
#include "tests/forms/test_app.h"

namespace kav::forms {
namespace {

// A window with a panel-like area on it and pools of edits, labels and frames.
class PoolForm : public Form {
 public:
  PoolForm() : Form("PoolForm") {}
  Pool<TextBox> Edit{this, "Edit"};
  Pool<Label> Lbl{this, "Label"};
  Pool<Frame> Frm{this, "Frame"};
  int count = 4;

 protected:
  void onLoad() override {
    window()->resize(600, 400);
    auto* edit = new TextBox(window());
    edit->setTextValue("Edit");
    edit->setGeometry(10, 20, 100, 22);
    edit->setMaxLength(8);
    edit->setBold(true);
    edit->setToolTipText("design tip");
    edit->setBackColor(rgbLong(255, 255, 0));
    edit->setVisible(false);
    Edit.setDesign(edit);
    auto* label = new Label(window());
    label->setCaption("Label");
    label->setVisible(false);
    Lbl.setDesign(label);
    auto* frame = new Frame(window());
    frame->setCaption("aFrame");
    frame->setGeometry(200, 50, 300, 200);
    frame->setVisible(false);
    Frm.setDesign(frame);
    Edit.loadUpTo(count - 1);
    Lbl.loadUpTo(count - 1);
    Frm.loadUpTo(1);
  }
};

struct PoolsTest : ::testing::Test {
  void SetUp() override { setTwipsPerPixelForTesting(15); }
  void TearDown() override {
    form.unload();
    testing::settle();
    setTwipsPerPixelForTesting(0);
  }
  PoolForm form;
};

TEST_F(PoolsTest, MembersLoadedAtLoadInheritMemberZerosDesign) {
  ASSERT_NE(form.Edit[0], nullptr);  // touching the pool loads the window
  EXPECT_TRUE(form.isLoaded());
  EXPECT_EQ(form.Edit.count(), 4);
  EXPECT_EQ(form.Edit.ubound(), 3);
  TextBox* design = form.Edit[0];
  for (int i = 1; i < 4; ++i) {
    TextBox* member = form.Edit[i];
    ASSERT_NE(member, nullptr) << i;
    EXPECT_EQ(member->index(), i);
    EXPECT_EQ(member->textValue(), "Edit");
    EXPECT_EQ(member->maxLength(), 8);
    EXPECT_TRUE(member->bold());
    EXPECT_EQ(member->toolTipText(), "design tip");
    EXPECT_EQ(member->backColor(), rgbLong(255, 255, 0));
    EXPECT_EQ(member->geometry(), design->geometry());
    EXPECT_EQ(member->container(), design->container());
    EXPECT_FALSE(member->visible());
    EXPECT_NE(member->handle(), design->handle());
  }
  EXPECT_TRUE(form.Edit[3]->hasFrame());
  EXPECT_EQ(form.Lbl[3]->caption(), "Label");
  EXPECT_EQ(form.Frm[1]->caption(), "aFrame");
  EXPECT_EQ(form.Edit[4], nullptr);
  EXPECT_FALSE(form.Edit.load(2));  // already loaded
}

TEST_F(PoolsTest, TagsAndEventsCarryThePoolIndex) {
  std::vector<int> changed;
  form.Edit.onChange = [&](int index) { changed.push_back(index); };
  form.Edit[2]->setTag("17");
  form.Edit[2]->setTextValue("x");
  form.Edit[0]->setTextValue("y");
  EXPECT_EQ(changed, (std::vector<int>{2, 0}));
  EXPECT_EQ(form.Edit[2]->tag(), "17");
}

TEST_F(PoolsTest, UnloadingTheWindowEmptiesThePoolsAndTheNextLoadRebuildsThem) {
  form.count = 2;
  form.load();
  ASSERT_EQ(form.Edit.count(), 2);
  form.unload();
  EXPECT_EQ(form.Edit.count(), 0);
  form.count = 3;
  EXPECT_EQ(form.Edit.count(), 0);
  EXPECT_NE(form.Edit[2], nullptr);  // touching it loads the window again
  EXPECT_EQ(form.Edit.count(), 3);
}

TEST_F(PoolsTest, GeometryIsInPixelsOnTheWindowAndInTwipsInsideAFrame) {
  TextBox* edit = form.Edit[1];
  Frame* frame = form.Frm[0];
  edit->moveTo(10, 20, 100, 22);  // pixels on the window
  EXPECT_EQ(edit->geometry(), QRect(10, 20, 100, 22));
  EXPECT_EQ(edit->left(), 10);
  frame->moveTo(200, 50, 300, 200);

  // Re-parented through the handles: the position values stay, now twips of the frame.
  ASSERT_TRUE(setParentByHandle(edit->hWnd(), frame->hWnd()));
  EXPECT_EQ(edit->container(), frame);
  EXPECT_EQ(edit->left(), 150);
  EXPECT_EQ(edit->top(), 300);
  edit->moveTo(300, 450, 1500, 330);
  EXPECT_EQ(edit->geometry(), QRect(20, 30, 100, 22));
  EXPECT_EQ(edit->left(), 300);
  EXPECT_EQ(edit->top(), 450);
  EXPECT_EQ(edit->widthInUnits(), 1500);
  EXPECT_EQ(edit->heightInUnits(), 330);
  EXPECT_EQ(edit->mapTo(form.window(), QPoint(0, 0)), QPoint(220, 80));

  // And back to the window: pixels again.
  ASSERT_TRUE(setParentByHandle(edit->hWnd(), form.hWnd()));
  EXPECT_EQ(edit->container(), form.window());
  EXPECT_EQ(edit->left(), 20);

  // A label has no window of its own: its container is set instead. A bold
  // frame caption does not make it bold.
  Label* label = form.Lbl[0];
  label->setVisible(true);
  frame->setBold(true);
  label->setContainer(frame);
  EXPECT_EQ(label->container(), frame);
  EXPECT_TRUE(label->visible());
  EXPECT_FALSE(label->font().bold());
  EXPECT_FALSE(setParentByHandle(frame->hWnd(), frame->hWnd()));
  EXPECT_FALSE(setParentByHandle(0, frame->hWnd()));
}

TEST_F(PoolsTest, ZOrderPutsAControlInFrontOrBehind) {
  QWidget* w = form.window();
  Label* a = form.Lbl[0];
  Label* b = form.Lbl[1];
  a->zOrder(0);
  auto order = [&] { return w->children().indexOf(a) < w->children().indexOf(b); };
  EXPECT_FALSE(order());  // a is last, in front
  a->zOrder(1);
  EXPECT_TRUE(order());
}

TEST_F(PoolsTest, TabIndexMovesAControlAndShiftsTheOthers) {
  std::vector<Control*> edits;
  for (int i = 0; i < 4; ++i) edits.push_back(form.Edit[i]);
  // Giving positions in increasing order puts those controls first, in that order.
  edits[3]->setTabIndex(0);
  edits[1]->setTabIndex(1);
  edits[2]->setTabIndex(2);
  EXPECT_EQ(edits[3]->tabIndex(), 0);
  EXPECT_EQ(edits[1]->tabIndex(), 1);
  EXPECT_EQ(edits[2]->tabIndex(), 2);
  EXPECT_EQ(edits[0]->tabIndex(), 3);
  // Moving one to the front shifts the ones before its old place back.
  edits[2]->setTabIndex(0);
  EXPECT_EQ(edits[2]->tabIndex(), 0);
  EXPECT_EQ(edits[3]->tabIndex(), 1);
  EXPECT_EQ(edits[1]->tabIndex(), 2);
  EXPECT_EQ(edits[0]->tabIndex(), 3);

  // The Tab key follows it, whatever container the controls are in.
  for (Control* c : edits) c->widget()->setVisible(true);
  ASSERT_TRUE(setParentByHandle(edits[3]->hWnd(), form.Frm[0]->hWnd()));
  form.Frm[0]->setVisible(true);
  ASSERT_TRUE(testing::showAndActivate(form));
  edits[2]->widget()->setFocus();
  std::vector<Control*> visited;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(Control::of(QApplication::focusWidget()));
  }
  EXPECT_EQ(visited, (std::vector<Control*>{edits[3], edits[1], edits[0], edits[2]}));
  // A hidden or disabled control is passed over.
  edits[1]->widget()->setEnabled(false);
  edits[2]->widget()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(Control::of(QApplication::focusWidget()), edits[0]);
}

}  // namespace
}  // namespace kav::forms
