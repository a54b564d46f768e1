#include "platform/controls/flex_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/control.h"
#include "platform/forms/units.h"

namespace kav::controls {
namespace {

// A product grid laid out and filled the way the windows do it: a caption
// row, a number column and one data row per entry.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::setTwipsPerPixelForTesting(15);
    grid.setCols(4);
    grid.setRows(2);
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setRow(0);
    grid.setRowHeight(0, 460);
    grid.setCol(0);
    grid.setText("Nr.");
    grid.setColWidth(0, 450);
    grid.setSelectionMode(GridSelectionMode::RowRange);
    grid.setFocusRect(0);
    grid.setExtendLastCol(true);
    const char* captions[] = {"Artikel", "Menge", "Preis"};
    for (int c = 1; c <= 3; ++c) {
      grid.setCol(c);
      grid.setColWidth(c, 1500);
      grid.setText(captions[c - 1]);
    }
    grid.setRows(9);
    for (int r = 1; r <= 8; ++r) {
      grid.setCol(0);
      grid.setRow(r);
      grid.setText(std::to_string(r));
      grid.setCol(1);
      grid.setText("Artikel " + std::to_string(r));
    }
    grid.setOnSelChange([this] { events.push_back("sel " + rows()); });
    grid.setOnClick([this] { events.push_back("click " + rows()); });
    grid.setOnRowActivate([this] { events.push_back("activate " + rows()); });
    grid.setOnKeyDown([this](int key, int) { events.push_back("key" + std::to_string(key) + " " + rows()); });
    grid.setOnMouseDown([this](int button, int, int, int) { events.push_back("down" + std::to_string(button)); });
  }
  void TearDown() override { forms::setTwipsPerPixelForTesting(0); }

  std::string rows() const { return std::to_string(grid.row()) + "-" + std::to_string(grid.rowSel()); }
  QPoint cellCenter(int row, int col) const {
    return grid.view()->visualRect(grid.view()->model()->index(row - 1, col)).center();
  }
  void showGrid() {
    grid.resize(400, 300);
    grid.show();
  }

  FlexGrid grid;
  std::vector<std::string> events;
};

TEST_F(GridTest, LayoutAndTextsAsFilled) {
  EXPECT_EQ(grid.rows(), 9);
  EXPECT_EQ(grid.cols(), 4);
  EXPECT_EQ(grid.textMatrix(0, 0), "Nr.");
  EXPECT_EQ(grid.textMatrix(0, 2), "Menge");
  EXPECT_EQ(grid.textMatrix(8, 1), "Artikel 8");
  EXPECT_EQ(grid.textMatrix(8, 2), "");
  EXPECT_EQ(grid.view()->model()->headerData(2, Qt::Horizontal).toString(), "Menge");
  EXPECT_EQ(grid.view()->columnWidth(1), 100);
  EXPECT_EQ(grid.colWidth(1), 1500);
  EXPECT_EQ(grid.rowHeight(0), 465);  // 460 twips is 30.7 pixels: 31 pixels
  // A row's number cell chooses its row in a grid that chooses whole rows
  // (it never shows chosen); elsewhere the fixed cells take no press.
  EXPECT_TRUE(grid.view()->model()->flags(grid.view()->model()->index(0, 0)) & Qt::ItemIsSelectable);
  grid.setSelectionMode(GridSelectionMode::Free);
  EXPECT_EQ(grid.view()->model()->flags(grid.view()->model()->index(0, 0)), Qt::NoItemFlags);
  grid.setSelectionMode(GridSelectionMode::RowRange);
  // Refusals change nothing.
  EXPECT_FALSE(grid.setRow(9));
  EXPECT_FALSE(grid.setTextMatrix(1, 4, "x"));
  EXPECT_EQ(grid.textMatrix(-1, 0), "");
  EXPECT_EQ(grid.row(), 8);

  grid.clear();
  EXPECT_EQ(grid.textMatrix(0, 0), "");
  EXPECT_EQ(grid.rows(), 9);
  EXPECT_EQ(grid.colWidth(1), 1500);
}

TEST_F(GridTest, SettingRowOrColCollapsesTheSelection) {
  grid.setRow(1);
  grid.setCol(1);
  grid.setRowSel(4);
  grid.setColSel(3);
  EXPECT_EQ(rows(), "1-4");
  EXPECT_EQ(grid.view()->selectionModel()->selectedRows().size(), 4);
  grid.setRow(grid.rowSel());  // the row edit reads the other bound afterwards
  EXPECT_EQ(rows(), "4-4");
  EXPECT_EQ(grid.colSel(), 1);
  grid.setRowSel(2);
  grid.setCol(2);
  EXPECT_EQ(rows(), "4-4");
  EXPECT_EQ(grid.view()->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(events.empty());  // changes by code raise no event
}

TEST_F(GridTest, UserRangeSelectionKeepsStartAsRowAndEndAsRowSel) {
  showGrid();
  QWidget* viewport = grid.view()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCenter(5, 1));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, cellCenter(2, 2));
  EXPECT_EQ(grid.row(), 5);
  EXPECT_EQ(grid.rowSel(), 2);
  EXPECT_EQ(grid.view()->selectionModel()->selectedRows().size(), 4);
  EXPECT_EQ(events, (std::vector<std::string>{"down1", "sel 5-5", "click 5-5", "down1", "sel 5-2", "click 5-2"}));

  // Delete with several rows: the handler sees the range before anything moves.
  events.clear();
  QTest::keyClick(grid.view(), Qt::Key_Delete);
  EXPECT_EQ(events, std::vector<std::string>{"key46 5-2"});
  EXPECT_EQ(rows(), "5-2");

  // Keys move the current row and collapse the range; the key handler then
  // reads the row the key moved to.
  events.clear();
  QTest::keyClick(grid.view(), Qt::Key_Down);
  EXPECT_EQ(events, (std::vector<std::string>{"sel 3-3", "key40 3-3"}));
}

TEST_F(GridTest, ActivationByDoubleClickOrEnterAndRightButton) {
  showGrid();
  QWidget* viewport = grid.view()->viewport();
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCenter(3, 1));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "activate 3-3");
  events.clear();
  QTest::keyClick(grid.view(), Qt::Key_Return);
  EXPECT_EQ(events, (std::vector<std::string>{"key13 3-3", "activate 3-3"}));
  // A right click on a row outside the chosen ones chooses it as a left
  // click does, then comes the right button's event; on a chosen row only
  // that event comes.
  events.clear();
  QTest::mouseClick(viewport, Qt::RightButton, {}, cellCenter(6, 1));
  EXPECT_EQ(events, (std::vector<std::string>{"down1", "sel 6-6", "click 6-6", "down2"}));
  EXPECT_EQ(rows(), "6-6");
  events.clear();
  QTest::mouseClick(viewport, Qt::RightButton, {}, cellCenter(6, 1));
  EXPECT_EQ(events, std::vector<std::string>{"down2"});
  EXPECT_EQ(rows(), "6-6");

  // Several rows chosen: a right click on one of them keeps them all and
  // makes it the current row (the selection end row is the range's end
  // farther from it); a key that moves nothing keeps them so.
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, cellCenter(4, 1));
  events.clear();
  QTest::mouseClick(viewport, Qt::RightButton, {}, cellCenter(5, 1));
  EXPECT_EQ(events, std::vector<std::string>{"down2"});
  EXPECT_EQ(rows(), "5-6");
  const auto chosen = [&] {
    std::vector<int> shown;
    for (int r = 1; r < grid.rows(); ++r)
      if (grid.showsHighlighted(r) && grid.rowChosen(r)) shown.push_back(r);
    return shown;
  };
  EXPECT_EQ(chosen(), (std::vector<int>{4, 5, 6}));
  events.clear();
  QTest::keyClick(grid.view(), Qt::Key_Delete);
  EXPECT_EQ(events, std::vector<std::string>{"key46 5-6"});
  EXPECT_EQ(chosen(), (std::vector<int>{4, 5, 6}));
  // On the range's other end: that end is the current row.
  QTest::mouseClick(viewport, Qt::RightButton, {}, cellCenter(4, 1));
  EXPECT_EQ(rows(), "4-6");
  EXPECT_EQ(chosen(), (std::vector<int>{4, 5, 6}));

  // Without a row-activation handler Enter goes on to the grid's window.
  grid.setOnRowActivate(nullptr);
  events.clear();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(grid.view(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  EXPECT_TRUE(events.empty());

  int lost = 0;
  grid.setOnLostFocus([&] { ++lost; });
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(grid.view(), &out);
  EXPECT_EQ(lost, 1);
}

// A press on a row's number chooses the row as a press on its other cells
// does (a double click activates it); a press beside the rows or on the
// caption row chooses none and keeps the rows chosen (only the mouse event
// of the press comes).
TEST_F(GridTest, APressOnARowsNumberChoosesItAPressBesideTheRowsNone) {
  showGrid();
  QWidget* viewport = grid.view()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCenter(2, 1));
  events.clear();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCenter(5, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"down1", "sel 5-5", "click 5-5"}));
  EXPECT_TRUE(grid.showsHighlighted(5));
  events.clear();
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCenter(7, 0));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "activate 7-7");
  events.clear();
  QTest::mouseClick(viewport, Qt::RightButton, {}, cellCenter(3, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"down1", "sel 3-3", "click 3-3", "down2"}));

  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, cellCenter(4, 1));
  ASSERT_EQ(rows(), "3-4");
  const QPoint below(40, cellCenter(8, 1).y() + 60);
  ASSERT_FALSE(grid.view()->indexAt(below).isValid());
  QWidget* caption = grid.view()->horizontalHeader()->viewport();
  const QPoint onCaption = caption->rect().center();
  struct Press {
    const char* name;
    std::function<void()> press;
    std::vector<std::string> events;
  } const presses[] = {
      {"a click below the rows", [&] { QTest::mouseClick(viewport, Qt::LeftButton, {}, below); }, {"down1"}},
      {"a double click below the rows",
       [&] {
         QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
         QTest::mouseDClick(viewport, Qt::LeftButton, {}, below);
         QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
       },
       {"down1", "down1"}},
      {"a right click below the rows", [&] { QTest::mouseClick(viewport, Qt::RightButton, {}, below); }, {"down2"}},
      {"a right click on the caption row", [&] { QTest::mouseClick(caption, Qt::RightButton, {}, onCaption); },
       {"down2"}},
      {"a click on the caption row", [&] { QTest::mouseClick(caption, Qt::LeftButton, {}, onCaption); }, {"down1"}},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    events.clear();
    p.press();
    EXPECT_EQ(events, p.events);
    EXPECT_EQ(rows(), "3-4");
    EXPECT_TRUE(grid.showsHighlighted(3) && grid.showsHighlighted(4));
  }
  // The next click on a row is a click.
  events.clear();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCenter(6, 1));
  EXPECT_EQ(events, (std::vector<std::string>{"down1", "sel 6-6", "click 6-6"}));
}

// A press on a row chooses it however it ends: let go below the rows or
// outside the grid, the release tells it as one on the row does; a click,
// command or key while the button is still held tells it first (it then acts
// on the row shown chosen), and the release tells nothing more. A press
// inside the rows chosen chooses none while it is held: a command then
// leaves them chosen.
TEST_F(GridTest, APressOnARowTellsTheRowItChoseHoweverItEnds) {
  showGrid();
  QWidget* viewport = grid.view()->viewport();
  const QPoint below(40, cellCenter(8, 1).y() + 60);
  ASSERT_FALSE(grid.view()->indexAt(below).isValid());
  const QPoint outside(-80, cellCenter(5, 1).y());
  QWidget elsewhere;  // a control whose click is a command
  const std::vector<std::string> chooseRow5 = {"down1", "sel 5-5", "click 5-5"};
  struct Case {
    const char* name;
    bool range;  // rows 3 and 4 chosen before, else row 2
    int pressed;
    std::function<void()> whileHeld;
    QPoint release;
    std::vector<std::string> events;
    std::string chosen;
  } const cases[] = {
      {"let go below the rows", false, 5, [] {}, below, chooseRow5, "5-5"},
      {"let go outside the grid", false, 5, [] {}, outside, chooseRow5, "5-5"},
      {"a command while held", false, 5, [&] { forms::settleInputBeforeClick(&elsewhere); }, cellCenter(7, 1),
       chooseRow5, "5-5"},
      {"a key while held", false, 5, [&] { QTest::keyClick(grid.view(), Qt::Key_Delete); }, cellCenter(7, 1),
       {"down1", "sel 5-5", "click 5-5", "key46 5-5"}, "5-5"},
      {"a right click while held", false, 5, [&] { QTest::mouseClick(viewport, Qt::RightButton, {}, cellCenter(5, 1)); },
       cellCenter(7, 1), {"down1", "sel 5-5", "click 5-5", "down2"}, "5-5"},
      {"inside the rows chosen, let go below", true, 4, [] {}, below, {"down1", "sel 4-4", "click 4-4"}, "4-4"},
      {"inside the rows chosen, a command while held", true, 4,
       [&] { forms::settleInputBeforeClick(&elsewhere); }, below, {"down1"}, "3-4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCenter(c.range ? 3 : 2, 1));
    if (c.range) QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, cellCenter(4, 1));
    events.clear();
    QTest::mousePress(viewport, Qt::LeftButton, {}, cellCenter(c.pressed, 1));
    c.whileHeld();
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, c.release);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(rows(), c.chosen);
    for (int r = 1; r < grid.rows(); ++r) {
      const bool chosen = grid.rowChosen(r);
      EXPECT_EQ(grid.showsHighlighted(r), chosen) << "row " << r;
    }
  }
}

// The grid holds one range of rows: Strg with a click chooses the row
// clicked alone, as a click does, in a grid of ranges and in one of single
// rows (where it leaves the row chosen chosen); Umschalt with Strg widens
// the range as Umschalt does.
TEST_F(GridTest, StrgWithAClickChoosesTheRowClickedAlone) {
  showGrid();
  QWidget* viewport = grid.view()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCenter(2, 1));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, cellCenter(4, 1));
  ASSERT_EQ(rows(), "2-4");
  events.clear();
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, cellCenter(6, 1));
  EXPECT_EQ(events, (std::vector<std::string>{"down1", "sel 6-6", "click 6-6"}));
  EXPECT_EQ(grid.view()->selectionModel()->selectedRows().size(), 1);
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, cellCenter(7, 1));
  EXPECT_EQ(rows(), "6-7");
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, cellCenter(7, 1));
  EXPECT_EQ(rows(), "7-7");
  EXPECT_TRUE(grid.showsHighlighted(7));
  EXPECT_FALSE(grid.showsHighlighted(6));

  grid.setSelectionMode(GridSelectionMode::ByRow);
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, cellCenter(7, 1));
  EXPECT_EQ(rows(), "7-7");
  EXPECT_TRUE(grid.showsHighlighted(7));
  QTest::keyClick(grid.view(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_TRUE(grid.showsHighlighted(7));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, cellCenter(3, 1));
  EXPECT_EQ(rows(), "3-3");
  EXPECT_TRUE(grid.showsHighlighted(3));
}

TEST_F(GridTest, TopRowScrollsRowToTheTop) {
  grid.setRows(60);
  grid.resize(300, 150);
  grid.setTopRow(40);  // set while hidden, as the fill does
  grid.show();
  EXPECT_EQ(grid.topRow(), 40);
  EXPECT_EQ(grid.view()->rowAt(0), 39);
  EXPECT_FALSE(grid.setTopRow(60));
}

TEST(FlexGridTest, WithoutFixedRowsEveryRowIsData) {
  FlexGrid grid;
  grid.setFixedRows(0);
  grid.setFixedCols(0);
  grid.setRows(3);
  grid.setCols(2);
  grid.setTextMatrix(0, 0, "a");
  EXPECT_TRUE(grid.view()->horizontalHeader()->isHidden());
  EXPECT_EQ(grid.view()->model()->rowCount(), 3);
  EXPECT_EQ(grid.view()->model()->data(grid.view()->model()->index(0, 0)).toString(), "a");
  grid.setRow(0);
  grid.setCol(0);
  EXPECT_TRUE(grid.view()->selectionModel()->isSelected(grid.view()->model()->index(0, 0)));
}

}  // namespace
}  // namespace kav::controls
