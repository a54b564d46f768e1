/*
 * Exercises the tree control and its image list. A fixture builds six nodes keyed "N" plus an id,
 * and the tests read nodes by key and position, place new ones by relation, reject bad keys, move
 * the selection from code and by keys, raise mouse, double-click and focus handlers, and scroll a
 * wide node into view. Further tests check that deleting a focused tree calls no handler, that
 * style numbers switch root decoration, and that nodes show pictures from an image list only when
 * given an image number.
 */
#include "platform/controls/tree.h"

#include <QFocusEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/controls/image_list.h"
#include "tests/controls/test_bitmaps.h"

namespace kav::controls {
namespace {

// A tree built from key rows as the windows build it from their tree table:
// roots in ID order, then children under "N" + Parent.
class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct Row {
      int id, parent;
      const char* caption;
      int dialog;
      bool bold;
    } rows[] = {
        {1, 0, "Projekt", 0, true}, {2, 0, "Wände", 12, false}, {3, 1, "Kunde", 5, false},
        {4, 1, "Bauvorhaben", 6, false}, {5, 2, "Vorwand", 20, false}, {6, 1, "Sachbearbeiter", 7, false},
    };
    // Rows come in id order, so each parent is added before its children; a parent of 0 gives an
    // empty relative key, which makes the node a root.
    for (const Row& r : rows) {
      std::string key = "N" + std::to_string(r.id);
      std::string parent = r.parent ? "N" + std::to_string(r.parent) : "";
      TreeNode* n = tree.addNode(parent, NodeRelation::Child, key, r.caption);
      ASSERT_NE(n, nullptr) << key;
      // The tag keeps the row's dialog number as text, so N4 reads "6".
      n->setTag(std::to_string(r.dialog));
      n->setBold(r.bold);
    }
    tree.setOnNodeSelect([this](TreeNode& n) { selected.push_back(n.key()); });
  }

  Tree tree;
  std::vector<std::string> selected;
};

TEST_F(TreeTest, NodesByKeyWithTagBoldAndRelations) {
  EXPECT_EQ(tree.nodeCount(), 6);
  TreeNode* projekt = tree.node("N1");
  ASSERT_NE(projekt, nullptr);
  EXPECT_TRUE(projekt->bold());
  EXPECT_EQ(projekt->childCount(), 3);
  EXPECT_EQ(projekt->parent(), nullptr);
  TreeNode* bau = tree.node("N4");
  EXPECT_EQ(bau->parent(), projekt);
  EXPECT_EQ(bau->firstSibling()->key(), "N3");
  EXPECT_EQ(bau->lastSibling()->key(), "N6");
  EXPECT_EQ(bau->tag(), "6");
  EXPECT_FALSE(bau->bold());
  TreeNode* only = tree.node("N5");  // an only child is its own first and last sibling
  EXPECT_EQ(only->firstSibling(), only);
  EXPECT_EQ(only->lastSibling(), only);
  // nodeAt counts from 1 in the order the nodes were added, so 5 is N5, while 0 and 7 fall outside
  // the six nodes.
  EXPECT_EQ(tree.nodeAt(5), only);
  EXPECT_EQ(tree.nodeAt(0), nullptr);
  EXPECT_EQ(tree.nodeAt(7), nullptr);
}

TEST_F(TreeTest, RelationsPlaceSiblings) {
  // Previous and Next place the new node beside N4 under N4's parent, First puts it before all of
  // N1's children, and an empty relative with Last adds a root. N1's children N3, N4, N6 thus
  // become F, N3, P, N4, X, N6.
  ASSERT_NE(tree.addNode("N4", NodeRelation::Previous, "P", "p"), nullptr);
  ASSERT_NE(tree.addNode("N4", NodeRelation::Next, "X", "x"), nullptr);
  ASSERT_NE(tree.addNode("N4", NodeRelation::First, "F", "f"), nullptr);
  ASSERT_NE(tree.addNode("", NodeRelation::Last, "R", "r"), nullptr);
  std::vector<std::string> children;
  for (int i = 0; i < tree.node("N1")->childCount(); ++i) children.push_back(tree.node("N1")->child(i)->key());
  EXPECT_EQ(children, (std::vector<std::string>{"F", "N3", "P", "N4", "X", "N6"}));
  EXPECT_EQ(tree.node("R")->parent(), nullptr);
  EXPECT_EQ(tree.view()->topLevelItemCount(), 3);
}

TEST_F(TreeTest, DuplicateKeyAndMissingParentAreDetected) {
  struct Case {
    const char* relative;
    const char* key;
    AddNodeError expected;
  } cases[] = {
      {"", "N2", AddNodeError::DuplicateKey},
      {"N99", "N7", AddNodeError::MissingRelative},
      {"N1", "", AddNodeError::EmptyKey},
  };
  // Each rejected add returns null and reports its reason through the last argument; the count
  // stays 6 and N2 keeps its caption, so the duplicate changed nothing.
  for (const Case& c : cases) {
    AddNodeError error = AddNodeError::None;
    EXPECT_EQ(tree.addNode(c.relative, NodeRelation::Child, c.key, "x", 0, 0, &error), nullptr) << c.key;
    EXPECT_EQ(error, c.expected) << c.key;
  }
  EXPECT_EQ(tree.nodeCount(), 6);
  EXPECT_EQ(tree.node("N2")->text(), "Wände");
}

TEST_F(TreeTest, SelectionFromCodeIsSilentArrowKeysRaiseNodeSelect) {
  ASSERT_TRUE(tree.selectNodeAt(1));
  EXPECT_EQ(tree.selectedNode()->key(), "N1");
  EXPECT_TRUE(selected.empty());

  // Jump to a node: Right expands it, Down moves to its first child.
  tree.sendKey(Qt::Key_Right);
  EXPECT_TRUE(tree.node("N1")->expanded());
  tree.sendKey(Qt::Key_Down);
  EXPECT_EQ(selected, std::vector<std::string>{"N3"});

  // selectNext and selectPrevious raise the handler as keys do: from N3 they go to N4, then N6,
  // then back to N4.
  tree.selectNext();
  tree.selectNext();
  tree.selectPrevious();
  EXPECT_EQ(selected, (std::vector<std::string>{"N3", "N4", "N6", "N4"}));
  EXPECT_EQ(tree.selectedNode()->key(), "N4");

  // A disabled node is passed over.
  tree.node("N6")->setEnabled(false);
  // From N4 the next shown node is the disabled N6, so the selection goes on to the root N2.
  tree.selectNext();
  EXPECT_EQ(tree.selectedNode()->key(), "N2");
  EXPECT_FALSE(tree.node("N6")->enabled());
  EXPECT_FALSE(tree.selectNode(nullptr));
}

TEST_F(TreeTest, MouseDoubleClickAndFocusEvents) {
  std::vector<std::string> events;
  tree.setOnDblClick([&] { events.push_back("dbl"); });
  tree.setOnMouseDown([&](int button, int shift, int, int) {
    events.push_back("down" + std::to_string(button) + "/" + std::to_string(shift));
  });
  tree.setOnLostFocus([&] { events.push_back("lost"); });
  tree.setOnGotFocus([&] { events.push_back("got"); });
  tree.resize(200, 200);
  tree.show();
  QRect rect = tree.view()->visualItemRect(tree.node("N2")->item());
  // A right click with Shift reports button 2 and shift 1 first; the double click that follows
  // adds "dbl" among its events.
  QTest::mouseClick(tree.view()->viewport(), Qt::RightButton, Qt::ShiftModifier, rect.center());
  QTest::mouseDClick(tree.view()->viewport(), Qt::LeftButton, {}, rect.center());
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  QApplication::sendEvent(tree.view(), &in);
  QApplication::sendEvent(tree.view(), &out);
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events.front(), "down2/1");
  EXPECT_NE(std::find(events.begin(), events.end(), "dbl"), events.end());
  // The focus events are sent straight to the view after the clicks, so got and lost are the last
  // two events whatever the clicks raised.
  EXPECT_EQ(events[events.size() - 2], "got");
  EXPECT_EQ(events.back(), "lost");
  EXPECT_EQ(selected.front(), "N2");  // the click selected the node before the double click
}

TEST_F(TreeTest, EveryLeftClickOnANodeSelectsItAlsoWhenItIsSelectedAlready) {
  tree.resize(200, 200);
  tree.show();
  QRect second = tree.view()->visualItemRect(tree.node("N2")->item());
  QRect first = tree.view()->visualItemRect(tree.node("N1")->item());
  // Two left clicks on the same node report it twice, while the right click reports nothing.
  QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseClick(tree.view()->viewport(), Qt::RightButton, {}, second.center());
  QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(selected, (std::vector<std::string>{"N2", "N2", "N1"}));
}

// The view goes after the tree and loses the focus then: no handler of the
// tree may run any more.
// A node wider than the tree is shown whole; the tree scrolls sideways.
TEST_F(TreeTest, ANodeWiderThanTheTreeIsShownWholeAndScrolls) {
  TreeNode* wide = tree.addNode("N5", NodeRelation::Child, "N7", "OL-400.110 Betätigungsplatte Duo, chrom glänzend");
  ASSERT_NE(wide, nullptr);
  tree.resize(120, 200);
  tree.show();
  // N7 sits under N5; processing events after selecting it lets the view lay out the row before
  // its width is measured.
  tree.selectNode(wide);
  QCoreApplication::processEvents();
  QTreeWidget* view = tree.view();
  QTreeWidgetItem* item = view->currentItem();
  ASSERT_NE(item, nullptr);
  const int needed = view->fontMetrics().horizontalAdvance(item->text(0));
  // The row is at least as wide as its text, which in a 120-pixel tree needs the horizontal scroll
  // bar.
  EXPECT_GE(view->visualItemRect(item).width(), needed);
  EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
}

TEST(TreeLifeTest, AFocusedTreeThatGoesCallsNoHandler) {
  QWidget window;
  auto* tree = new Tree(&window);
  int calls = 0;
  tree->setOnLostFocus([&] { ++calls; });
  tree->setOnGotFocus([&] { ++calls; });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  tree->view()->setFocus();
  ASSERT_TRUE(tree->view()->hasFocus());
  // Focusing the view may itself call the got-focus handler, so the count is reset and only calls
  // made while the tree is deleted are counted.
  calls = 0;
  delete tree;
  EXPECT_EQ(calls, 0);
}

TEST(TreeLookTest, StyleValuesMapToTheNearestLook) {
  Tree tree;
  struct Case {
    int style, lineStyle;
    bool rootDecorated;
  } cases[] = {{7, 1, true}, {7, 0, false}, {6, 1, true}, {2, 0, true}, {4, 1, false}, {0, 0, false}};
  // One tree runs through all the pairs, with the line style set before the tree style each time,
  // so each case is checked after a change from the one before.
  for (const Case& c : cases) {
    tree.setLineStyle(c.lineStyle);
    tree.setTreeStyle(c.style);
    EXPECT_EQ(tree.view()->rootIsDecorated(), c.rootDecorated) << c.style << "/" << c.lineStyle;
  }
  tree.setMaxLines(2);
  EXPECT_TRUE(tree.view()->wordWrap());
  tree.setIndentation(24);
  EXPECT_EQ(tree.view()->indentation(), 24);
  tree.setBorderStyle(0);
  EXPECT_EQ(tree.view()->frameShape(), QFrame::NoFrame);
}

TEST(ImageListTest, SizeFirstThenPicturesAtIndex) {
  QTemporaryDir dir;
  QString red = testing::writeBitmap(dir.filePath("red.bmp"), 32, 32, Qt::white, Qt::red);
  QString blue = testing::writeBitmap(dir.filePath("blue.bmp"), 16, 16, Qt::white, Qt::blue);
  ImageList images;
  ASSERT_TRUE(images.setImageSize(16, 16));
  EXPECT_TRUE(images.add(1, red.toStdString()));
  EXPECT_FALSE(images.setImageSize(20, 20));  // too late: pictures exist
  EXPECT_EQ(images.picture(1).size(), QSize(16, 16));
  // Adding at an index that is taken inserts there and moves red to 2. The blue square covers
  // pixels 4 to 11 of the 16, so the centre pixel 8,8 is blue.
  EXPECT_TRUE(images.add(1, blue.toStdString()));  // inserted before red
  EXPECT_EQ(images.picture(1).toImage().pixelColor(8, 8), QColor(Qt::blue));
  // With two pictures, index 4 is refused, as is a file that does not exist; the count stays 2 and
  // index 3 gives a null picture.
  EXPECT_FALSE(images.add(4, blue.toStdString()));
  EXPECT_FALSE(images.add(3, (dir.path() + "/missing.bmp").toStdString()));
  EXPECT_EQ(images.count(), 2);
  EXPECT_TRUE(images.picture(3).isNull());
}

TEST(TreeImagesTest, NodesShowPicturesOnlyWithAnImageNumber) {
  QTemporaryDir dir;
  ImageList images;
  images.setImageSize(16, 16);
  images.add(1, testing::writeBitmap(dir.filePath("a.bmp"), 16, 16, Qt::white, Qt::red).toStdString());
  images.add(2, testing::writeBitmap(dir.filePath("b.bmp"), 16, 16, Qt::white, Qt::green).toStdString());
  Tree tree;
  tree.setImageList(&images);
  // The last two numbers are the image and the selected image. The selected icon shows picture 2's
  // green centre, and N2, with image 0, gets no icon although its selected image is 2.
  TreeNode* with = tree.addNode("", NodeRelation::Last, "N1", "a", 1, 2);
  TreeNode* without = tree.addNode("N1", NodeRelation::Child, "N2", "b", 0, 2);
  EXPECT_FALSE(with->item()->icon(0).isNull());
  EXPECT_EQ(with->item()->icon(0).pixmap(16, 16, QIcon::Selected).toImage().pixelColor(8, 8), QColor(Qt::green));
  EXPECT_TRUE(without->item()->icon(0).isNull());
  tree.setTreeStyle(6);  // no pictures
  EXPECT_TRUE(with->item()->icon(0).isNull());
}

}  // namespace
}  // namespace kav::controls
