// The product grid (layout from the definition table, rows from the
// container, its events) and the list files of the file list.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include "platform/controls/flex_grid.h"
#include "platform/controls/tree.h"
#include "platform/forms/control.h"
#include "platform/forms/lists.h"
#include "platform/forms/text_box.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/dialogengine/engine_fixture.h"

namespace kav::program::testing {
namespace {

class GridTest : public EngineTest {
 protected:
  void SetUp() override {
    loadRecordingLibrary();
    sql("CREATE TABLE Grid (ID INTEGER, DialogID INTEGER, Caption VARCHAR(50), Width INTEGER, Height INTEGER);"
        "INSERT INTO Grid VALUES (5, 40, 'Breite', 60, 0), (2, 40, 'Typ', 80, 30), (9, 40, 'Menge', 40, 50);");
    rows("DialogID, ControlType, \"Left\", Top, Width, Height, Action, IsEdit",
         "(40, 'Grid', 0, 0, 300, 200, '', 0), (40, 'List', 0, 210, 100, 50, 'DIASH', 0)");
    // Dialog 41: a text field, the grid, a second text field, in this order.
    rows("DialogID, ControlType, \"Left\", Top, Width, Height, TabIndex",
         "(41, 'Edit', 0, 0, 50, 20, 1), (41, 'Grid', 0, 30, 200, 100, 2), (41, 'Edit', 0, 140, 50, 20, 3)");
    loadEngine();
    app().GridTableName = "Grid";
    build(40);
    grid = frame->Grid();
  }
  void entries(const std::vector<std::string>& list) {
    app().CurrentDialogID = 40;
    for (size_t i = 0; i < list.size(); ++i) SetDialogItem(1, "Caption", list[i], i != 0);
  }
  controls::FlexGrid* grid = nullptr;
};

TEST_F(GridTest, ColumnsFromTheDefinitionRowsFromTheEntries) {
  entries({"a;b;c;", "a;b;c;d;", "a;b", "a;;c;"});
  engine().UpdateGrid(0);
  ASSERT_EQ(grid->cols(), 4);
  ASSERT_EQ(grid->rows(), 5);
  std::vector<std::string> header;
  for (int c = 0; c < 4; ++c) header.push_back(grid->textMatrix(0, c));
  EXPECT_EQ(header, (std::vector<std::string>{"Nr.", "Typ", "Breite", "Menge"}));
  EXPECT_EQ(grid->rowHeight(0), 450);  // 30 pixels from the lowest ID
  EXPECT_EQ(grid->colWidth(0), 450);
  auto row = [&](int r) {
    std::string s;
    for (int c = 0; c < 4; ++c) s += grid->textMatrix(r, c) + "|";
    return s;
  };
  EXPECT_EQ(row(1), "1|a|b|c|");
  EXPECT_EQ(row(2), "2|a|b|c|");
  EXPECT_EQ(row(3), "3|a|b||");
  EXPECT_EQ(row(4), "4|a|||");
  EXPECT_TRUE(grid->isVisible() || !grid->isHidden());
}

TEST_F(GridTest, WithoutEntriesOneEmptyRow) {
  for (const char* first : {"", "  x;", " ;", ";"}) {
    entries({first, "z;"});
    engine().UpdateGrid(0);
    EXPECT_EQ(grid->rows(), 2) << first;
    EXPECT_EQ(grid->textMatrix(1, 1), "") << first;
  }
}

TEST_F(GridTest, RestoredSelectionUsesTheActiveRowOnce) {
  entries({"a;", "b;", "c;", "d;"});
  app().CurrentProductIndex = 1;
  engine().Grid_Click();  // the first click only arms the grid
  setValue("GridRowActive", "3");
  engine().UpdateGrid(-1);
  EXPECT_EQ(grid->row(), 3);
  EXPECT_EQ(value("GridRowActive"), "0");
  // Rows that changed: the last one.
  entries({"a;", "b;", "c;", "d;", "e;"});
  engine().UpdateGrid(-1);
  EXPECT_EQ(grid->row(), 5);
}

// A refresh that finds the rows as they were keeps the rows the library
// holds, whatever it would restore, and tells the library nothing; the row
// remembered has served it.
TEST_F(GridTest, ARefreshOfTheSameRowsKeepsTheRowsHeldAndTellsNothing) {
  entries({"a;", "b;", "c;", "d;"});
  app().CurrentProductIndex = 1;
  engine().Grid_Click();  // the first click only arms the grid
  engine().UpdateGrid(0);
  grid->setRow(2);
  grid->setRowSel(3);
  engine().Grid_SelChange();
  ASSERT_EQ(itemCount(40, 1, "Value"), 2);
  for (const int16_t restore : {int16_t{0}, int16_t{-1}}) {
    SCOPED_TRACE(restore);
    setValue("GridRowActive", "1");
    libraryCalls();
    engine().UpdateGrid(restore);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->rowSel(), 3);
    EXPECT_TRUE(grid->showsHighlighted(2) && grid->showsHighlighted(3) && !grid->showsHighlighted(1));
    EXPECT_EQ(itemCount(40, 1, "Value"), 2);
    EXPECT_EQ(libraryCalls(), std::vector<std::string>{});
    EXPECT_EQ(value("GridRowActive"), restore ? "0" : "1");
  }
  // A row that changed: the fill chooses anew and tells it, also after the
  // rows chosen before.
  entries({"a;", "b;", "c;", "x;"});
  engine().UpdateGrid(0);
  EXPECT_EQ(grid->row(), 1);
  EXPECT_EQ(itemCount(40, 1, "Value"), 1);
  EXPECT_EQ(item(40, 1, "Value"), "1");
}

// The rows a fill shows chosen are the library's. A fill of rows that
// changed whose click tells the library of the row it chooses (a product
// current, the clicks armed) chooses the first row, or the one remembered,
// across all columns; one whose click does not (the first after the start,
// which only arms the clicks; no product current, when it clicks none), and
// a fill of the same rows, shows chosen the rows that the grid element's
// "Value" names: none when it names none.
TEST_F(GridTest, AFillShowsChosenTheRowsTheLibraryHolds) {
  entries({"a;", "b;", "c;", "d;"});
  // In this order: the first case's fill makes the first click.
  struct Case {
    const char* name;
    int32_t product;
    std::vector<std::string> held;  // the "Value" list before the fill
    int16_t restore;
    const char* remembered;  // "GridRowActive"
    bool rowsChanged;
    int row, rowSel;
    std::vector<std::string> heldAfter;
  } const cases[] = {
      {"the first click only arms", 1, {"3"}, -1, "0", true, 3, 3, {"3"}},
      {"no product, no row held", 0, {"0"}, 0, "0", false, 0, 0, {"0"}},
      {"no product, rows 2 to 3 held", 0, {"2", "3"}, -1, "0", false, 2, 3, {"2", "3"}},
      {"no product, a row that is gone held", 0, {"7"}, -1, "0", false, 0, 0, {"7"}},
      {"clicked, the first row", 1, {"3"}, 0, "0", true, 1, 1, {"1"}},
      {"clicked, the row remembered", 1, {"3"}, -1, "2", true, 2, 2, {"2"}},
      {"the same rows, a row held", 1, {"3"}, 0, "0", false, 3, 3, {"3"}},
      {"the same rows, rows 2 to 4 held", 1, {"2", "3", "4"}, -1, "1", false, 2, 4, {"2", "3", "4"}},
  };
  bool fourth = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rowsChanged) entries({"a;", "b;", "c;", (fourth = !fourth) ? "e;" : "d;"});
    app().CurrentProductIndex = c.product;
    app().CurrentDialogID = 40;
    for (size_t i = 0; i < c.held.size(); ++i) SetDialogItem(1, "Value", c.held[i], i != 0);
    setValue("GridRowActive", c.remembered);
    engine().UpdateGrid(c.restore);
    EXPECT_EQ(grid->row(), c.row);
    EXPECT_EQ(grid->rowSel(), c.rowSel);
    std::vector<int> highlighted;
    for (int r = 1; r < grid->rows(); ++r)
      if (grid->showsHighlighted(r)) highlighted.push_back(r);
    std::vector<int> expected;
    for (int r = c.row; r >= 1 && r <= c.rowSel; ++r) expected.push_back(r);
    EXPECT_EQ(highlighted, expected);
    std::vector<std::string> held;
    for (int i = 0; i < itemCount(40, 1, "Value"); ++i) held.push_back(item(40, 1, "Value", i));
    EXPECT_EQ(held, c.heldAfter);
  }
}

TEST_F(GridTest, ClicksSelectionsAndRowEdits) {
  entries({"a;", "b;", "c;", "d;", "e;"});
  engine().UpdateGrid(0);
  libraryCalls();
  grid->setRow(3);
  engine().Grid_Click();  // the first click only arms the grid
  EXPECT_TRUE(libraryCalls().empty());
  engine().Grid_Click();
  EXPECT_EQ(item(40, 1, "Value"), "3");
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(1, 40, Action1)"}));

  grid->setRow(5);
  grid->setRowSel(2);
  engine().Grid_SelChange();
  EXPECT_EQ(itemCount(40, 1, "Value"), 4);
  EXPECT_EQ(item(40, 1, "Value", 0), "2");
  EXPECT_EQ(item(40, 1, "Value", 3), "5");
  EXPECT_EQ(libraryCalls().size(), 1u);
  engine().Grid_Click();  // ignored after a selection of several rows
  EXPECT_EQ(itemCount(40, 1, "Value"), 4);

  grid->setRow(2);
  app().CurrentDialogID = 40;
  SetDialogItem(1, "IsEdit", "0", false);
  engine().Grid_EditRow();
  EXPECT_EQ(item(40, 1, "Value"), "2");
  EXPECT_EQ(value("GridRowActive"), "2");
  EXPECT_TRUE(libraryCalls().empty());
}

// A row edit whose action names no edit dialog ("SaveDialogID" left empty)
// builds dialog 0: the grid's dialog is gone from the panel rather than
// shown with no dialog behind it.
TEST_F(GridTest, ARowEditWhoseActionNamesNoDialogLeavesNoDeadGrid) {
  frame->show(false);
  build(40);
  entries({"a;", "b;"});
  SetDialogItem(1, "IsEdit", "-1", false);
  engine().UpdateGrid(0);
  ASSERT_TRUE(grid->isVisible());
  libraryCalls();
  QTableView* view = grid->view();
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 1)).center());
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(1, 40, ActionEdit1)"}));
  EXPECT_EQ(value("GridRowActive"), "2");
  EXPECT_EQ(app().CurrentDialogID, 0);
  EXPECT_FALSE(grid->isVisible());
}

// The project fill gives a filled grid the input focus, whichever row it
// chooses; an empty grid leaves the focus where it is.
TEST_F(GridTest, TheProjectFillGivesAFilledGridTheFocus) {
  frame->show(false);
  frame->window()->activateWindow();
  auto grid_has_focus = [&] {
    QWidget* f = QApplication::focusWidget();
    return f && (f == grid->view() || grid->view()->isAncestorOf(f));
  };
  std::vector<bool> focused;
  for (int16_t restore : {int16_t(0), int16_t(-1)}) {
    frame->trvDialogSS()->setFocus();
    QApplication::processEvents();
    entries({"a;", "b;"});
    engine().UpdateGridProjekt(restore);
    QApplication::processEvents();
    focused.push_back(grid_has_focus());
  }
  frame->trvDialogSS()->setFocus();
  entries({""});
  engine().UpdateGridProjekt(-1);
  QApplication::processEvents();
  focused.push_back(grid_has_focus());
  EXPECT_EQ(focused, (std::vector<bool>{true, true, false}));
}

TEST_F(GridTest, TheProjectFillRunsNoClickAndSelectsTheElementsRow) {
  entries({"a;b;c;", "d;e;f;", "g;h;i;"});
  SetDialogItem(1, "Value", "2", false);
  app().MainDialogID = 10;
  app().CurrentDialogID = 40;
  app().CurrentProductIndex = 1;
  libraryCalls();
  engine().UpdateGridProjekt(-1);
  EXPECT_EQ(app().CurrentDialogID, 40);  // the main dialog is not made current
  EXPECT_EQ(grid->rows(), 4);
  EXPECT_EQ(grid->textMatrix(2, 1), "d");
  EXPECT_NEAR(grid->rowHeight(0), 460, 15);  // whole pixels
  EXPECT_EQ(grid->row(), 2);
  EXPECT_TRUE(libraryCalls().empty());
  engine().UpdateGridProjekt(0);
  EXPECT_EQ(grid->row(), 1);
}

TEST_F(GridTest, TheGridTakesItsTabPosition) {
  build(41);
  auto* first = engine().panel()->pools.Edit[0];
  auto* second = engine().panel()->pools.Edit[1];
  auto rank = [](QWidget* w) { return forms::Control::of(w)->tabIndex(); };
  EXPECT_LT(rank(first), rank(grid));
  EXPECT_LT(rank(grid), rank(second));
}

TEST_F(GridTest, AGridTableNameThatIsNoPlainNameIsNotQueried) {
  app().GridTableName = "Grid; DROP TABLE Dialog";
  ui.clear();
  engine().UpdateGrid(0);
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_TRUE(grid->isHidden());
}

TEST_F(GridTest, ListFilesAreWrittenFromTheListEntries) {
  namespace fs = std::filesystem;
  std::ofstream(folder + "alt.PDT") << "weg";
  app().CurrentDialogID = 40;
  SetDialogItem(2, "Caption", "Wand1.pdt;Zeile 1;;Zeile 2;", false);
  SetDialogItem(2, "Caption", "../boese.pdt;x", true);
  SetDialogItem(2, "Caption", "Wand2.pdt;eins", true);
  engine().updateList();
  EXPECT_FALSE(fs::exists(folder + "alt.PDT"));
  EXPECT_FALSE(fs::exists(fs::path(folder).parent_path().parent_path() / "boese.pdt"));
  std::ifstream in(folder + "Wand1.pdt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Zeile 1\r\nZeile 2\r\n");
  forms::FileListBox* list = pools().List;
  ASSERT_EQ(list->listCount(), 2);
  EXPECT_EQ(list->list(1), "Wand2.pdt");

  // Only the defaults pass stores a file list's action.
  libraryCalls();
  list->setListIndex(1);
  engine().List_Click();
  EXPECT_TRUE(libraryCalls().empty());
  SetDialogItem(2, "Action", "DIASH", false);
  engine().List_Click();
  EXPECT_EQ(item(40, 2, "Value"), "1");
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 40, Action2)"}));
}

}  // namespace
}  // namespace kav::program::testing
