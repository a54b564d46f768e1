// What the modal windows' builds and closings do beside their big pieces:
// the tab order through the grid and the tree, the lists of price databases
// and lookup tables, colours and bold captions from the container, tab
// strips without a number of cards, the third level's check boxes and caption, the
// focus, a build without a database handle, each window's own layout, and
// a closing button that a refused entry keeps from closing.
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "platform/controls/flex_grid.h"
#include "platform/controls/panel.h"
#include "platform/controls/tab_strip.h"
#include "platform/controls/tree.h"
#include "platform/forms/buttons.h"
#include "platform/forms/frame.h"
#include "platform/forms/lists.h"
#include "platform/forms/text_box.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/modaldialogs/modal_fixture.h"

namespace kav::program::testing {
namespace {

// Tables the two dialogs read: a two-column grid table for dialog 16; the lookup table DLLTAB7,
// whose rows are out of ID order and whose ID 3 has an empty Farbe that the list test expects to
// be left out; a one-node Baum tree; and layout rows for dialogs 16 and 17 in table
// ModalFramework.
const char* kTables = R"SQL(
CREATE TABLE Grid (ID INTEGER, DialogID INTEGER, Caption VARCHAR(50) COLLATE NOCASE, Width INTEGER, Height INTEGER,
  RefCol VARCHAR(50) COLLATE NOCASE, GridFixedCols INTEGER);
INSERT INTO Grid VALUES (1, 16, 'A', 60, 0, '', 0), (2, 16, 'B', 60, 0, '', 0);
CREATE TABLE DLLTAB7 (ID INTEGER, Farbe VARCHAR(50) COLLATE NOCASE);
INSERT INTO DLLTAB7 VALUES (2, 'grün'), (1, 'rot'), (3, '');
CREATE TABLE Baum (ID INTEGER, Parent INTEGER, Caption VARCHAR(100) COLLATE NOCASE, ImageID INTEGER,
  ImageIDex INTEGER, Fett INTEGER, DialogID INTEGER, BMPFilename VARCHAR(50) COLLATE NOCASE,
  BMPFilenameEx VARCHAR(50) COLLATE NOCASE, Info VARCHAR(255) COLLATE NOCASE, Einbaugruppe VARCHAR(50) COLLATE NOCASE,
  BMPHoehe VARCHAR(5), BMPBreite VARCHAR(5), Maxlines VARCHAR(5), TreeStyle VARCHAR(5), TreeLineStyle VARCHAR(5),
  TreeLineType VARCHAR(5), TreeIdentation VARCHAR(5));
INSERT INTO Baum VALUES (1, 0, 'Wurzel', 0, 0, 0, 0, '', '', '', '', '16', '16', '1', '7', '1', '1', '19');
INSERT INTO ModalFramework VALUES (3, 16, 0, -1, 0, 0, 400, 500, 0, 0, 0, 3, 5, 300, 480),
  (4, 17, 0, -1, 0, 0, 400, 500, 0, 0, 0, 3, 5, 300, 480);
)SQL";

// Dialog 16 holds an edit, a tree, a grid, an OK button and a combo box in TabIndex order 1 to 5.
// Dialog 17 holds two drop-down lists, a coloured frame, a check box, a tab strip and a closing
// button.
class DetailsTest : public ModalTest {
 protected:
  // The tables and dialog rows go in before openableDialogs, because it loads the main window over
  // them. The app() settings come after it, so the values the load sets do not overwrite them.
  void SetUp() override {
    sql(kTables);
    // In dialog 17, row 170's Action 'Preise' asks for the list of price databases. Row 171 names
    // the lookup table DLLTAB7 and its column Farbe. Row 175 starts with FontBold 0 so that only
    // the container's "True" can make it bold.
    rows("ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, WindowCaption, Action, SpaltenName, "
         "TabIndex, BackColor, FontBold, IsEdit, Value",
         "(160, 16, 'Edit', 10, 10, 80, 20, 'x', 'Reihenfolge', '', '', 1, 0, 0, -1, 0),"
         "(161, 16, 'Tree', 10, 40, 100, 80, '', '', '', 'Baum', 2, 0, 0, 0, 0),"
         "(162, 16, 'Grid', 120, 40, 200, 80, '', '', '', '', 3, 0, 0, 0, 0),"
         "(163, 16, 'Button', 10, 130, 80, 25, 'OK', '', 'RETOK', '', 4, 0, 0, 0, 0),"
         "(164, 16, 'Combo', 100, 10, 80, 20, 'a|b', '', '', '', 5, 0, 0, 0, 0),"
         "(170, 17, 'ComboList', 10, 10, 150, 20, '', 'Listen', 'Preise', '', 1, 0, 0, 0, 0),"
         "(171, 17, 'ComboList', 10, 40, 150, 20, '', '', 'DLLTAB7', 'Farbe', 2, 0, 0, 0, 0),"
         "(172, 17, 'aFrame', 10, 70, 200, 80, 'Rahmen', '', '', '', 0, 255, -1, 0, 0),"
         "(173, 17, 'CheckBox', 220, 70, 100, 20, 'Prüfen', '', '', '', 3, 65280, 0, 0, 1),"
         "(174, 17, 'aCard', 2, 2, 300, 24, 'Eins|Zwei', '', '', '', 0, 0, 0, 0, 0),"
         "(175, 17, 'Button', 220, 100, 100, 25, 'Fett', '', 'RETCA', '', 4, 0, 0, 0, 0)");
    // The folder holds three .mdb files in three spellings of the extension and one .txt file. The
    // expected list (Z2026, A2025, B2024) drops the text file and ignores the case of the
    // extension.
    std::filesystem::create_directories(folder + "Preise");
    for (const char* name : {"Z2026.mdb", "A2025.MDB", "Notiz.txt", "B2024.Mdb"}) std::ofstream(folder + "Preise/" + name);
    openableDialogs();
    app().GridTableName = "Grid";
    app().PriceDatabaseFolder = folder + "Preise\\";
    // The current price database, which the list is expected to show first and only once.
    app().PriceDatabaseName = "Z2026";
  }

  // Makes `dialog` current before SetDialog opens it. The window is activated and events are
  // processed so that focus and key clicks reach it before `act` runs.
  void openDialog(int32_t dialog, const std::function<void(ModalDialog&)>& act) {
    app().CurrentDialogID = dialog;
    whileOpen([&](ModalDialog& w) {
      w.window()->activateWindow();
      QApplication::processEvents();
      act(w);
    });
  }
  // A key for the control that has the focus.
  static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // An ASSERT inside a helper returns only from the helper; the calling test goes on, but it is
    // still marked as failed.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, m);
    QApplication::processEvents();
  }
};

// The walk up the parent chain maps an inner widget that takes the focus, such as a view inside
// the tree or the grid, to the control it belongs to.
TEST_F(DetailsTest, TheTabKeyGoesThroughTheTreeAndTheGridInTheirPlaces) {
  std::vector<QWidget*> stops;
  QWidget *tree = nullptr, *grid = nullptr, *button = nullptr;
  openDialog(16, [&](ModalDialog& w) {
    tree = w.trvModalDialogSS();
    grid = w.Grid();
    button = w.dialogPanel()->pools.Button[0];
    QTest::mouseClick(w.dialogPanel()->pools.Edit[0], Qt::LeftButton);
    for (int i = 0; i < 3; ++i) {
      key(Qt::Key_Tab);
      QWidget* f = QApplication::focusWidget();
      while (f && f != tree && f != grid && f != button) f = f->parentWidget();
      stops.push_back(f);
    }
  });
  // The stops follow TabIndex 2, 3 and 4 after the edit's 1.
  EXPECT_EQ(stops, (std::vector<QWidget*>{tree, grid, button}));
}

// A TabIndex of 0 takes the edit out of the tab chain.
TEST_F(DetailsTest, ATextFieldAtTabPositionZeroIsPassedByTheTabKey) {
  SetContainerValue(0, 16, 160, "TabIndex", "0", false);
  bool first = true, stop = true;  // first: the field was never reached
  openDialog(16, [&](ModalDialog& w) {
    auto* field = w.dialogPanel()->pools.Edit[0];
    stop = field->tabStop();
    // The combo box has TabIndex 5, the last. Without the edit the chain has four stops (tree,
    // grid, button, combo), so five Tabs wrap round once and would meet the edit if it were still
    // a stop.
    w.dialogPanel()->pools.Combo[0]->setFocus();
    QApplication::processEvents();
    // From the last stop the Tab key goes round past the field.
    for (int i = 0; i < 5; ++i) {
      key(Qt::Key_Tab);
      if (QApplication::focusWidget() == field) first = false;
    }
  });
  EXPECT_FALSE(stop);
  EXPECT_TRUE(first);
}

TEST_F(DetailsTest, DropDownListsOfTheModalBuildsFromTheContainer) {
  std::vector<std::string> prices, colours;
  openDialog(17, [&](ModalDialog& w) {
    auto* p = w.dialogPanel()->pools.ComboList[0];
    auto* c = w.dialogPanel()->pools.ComboList[1];
    for (int i = 0; i < p->listCount(); ++i) prices.push_back(p->list(i));
    for (int i = 0; i < c->listCount(); ++i) colours.push_back(c->list(i));
  });
  // The current price database first and once; the lookup table in ID order.
  EXPECT_EQ(prices, (std::vector<std::string>{"Z2026", "A2025", "B2024"}));
  // Ordered by ID: 1 rot, then 2 grün; ID 3 is missing because its Farbe is empty.
  EXPECT_EQ(colours, (std::vector<std::string>{"rot", "grün"}));
}

// The frame's and check box's colours (255 and 65280) come from their rows. The button's FontBold
// is written as the text "True", and the button is expected to come out bold.
TEST_F(DetailsTest, ContainerBuildsColourFramesAndCheckBoxesAndMakeTrueBold) {
  SetContainerValue(0, 17, 175, "FontBold", "True", false);
  int32_t frame = 0, check = 0;
  bool bold = false;
  openDialog(17, [&](ModalDialog& w) {
    frame = w.dialogPanel()->pools.Frame[0]->backColor();
    check = w.dialogPanel()->pools.Check[0]->backColor();
    bold = w.dialogPanel()->pools.Button[0]->bold();
  });
  EXPECT_EQ(frame, 255);
  EXPECT_EQ(check, 65280);
  EXPECT_TRUE(bold);
}

// A strip without a number of cards from the container is shown with its
// tabs; only the tab width stays as it was.
TEST_F(DetailsTest, AStripWithoutANumberOfCardsIsShownWithItsTabs) {
  // The strip's caption "Eins|Zwei" is split into one tab per part, and its tabs are counted from
  // 1.
  SetContainerValue(0, 17, 174, "TabCardAnzahl", "0", false);
  bool shown = false;
  std::vector<std::string> captions;
  openDialog(17, [&](ModalDialog& w) {
    shown = !w.aCard()->isHidden();
    for (int i = 1; i <= w.aCard()->tabCount(); ++i) captions.push_back(w.aCard()->caption(i));
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(captions, (std::vector<std::string>{"Eins", "Zwei"}));
}

// A third-level window is built by hand inside dialog 16's window, showing dialog 17 and returning
// to 16. Its caption is read from element 170, whose row carries the WindowCaption "Listen".
// Clearing Active on the check box and calling UpdateModalDialog must disable it.
TEST_F(DetailsTest, TheThirdLevelRefreshesCheckBoxesAndKeepsTheCaptionAtItsElement) {
  bool enabled = true;
  std::string atElement, atZero;
  openDialog(16, [&](ModalDialog&) {
    ModalDialog third(3);
    app().CurrentDialogID = 17;
    app().ReturnDialogID3 = 16;
    third.load();
    third.SetDialogFromDatabase();
    atElement = item(17, 170, "ModalWindowCaption");
    SetContainerValue(0, 17, 173, "Active", "0", false);
    third.UpdateModalDialog();
    enabled = third.dialogPanel()->pools.Check[0]->isEnabled();
    third.unload();
    // The current dialog is set back to the one of the window still open.
    app().CurrentDialogID = 16;
  });
  EXPECT_EQ(atElement, "Listen");
  EXPECT_FALSE(enabled);
}

// The edit asks for the focus (bGotFocus) but is inactive, so it must not get it.
TEST_F(DetailsTest, TheFocusGoesToNoHiddenOrDisabledField) {
  SetContainerValue(0, 16, 160, "bGotFocus", "-1", false);
  SetContainerValue(0, 16, 160, "Active", "0", false);
  bool focused = true;
  openDialog(16, [&](ModalDialog& w) {
    w.window()->activateWindow();
    QApplication::processEvents();
    focused = w.dialogPanel()->pools.Edit[0]->hasFocus();
  });
  EXPECT_FALSE(focused);
}

TEST_F(DetailsTest, ABuildWithoutADatabaseLeavesThePanelUsable) {
  bool shown = false;
  int16_t loading = -1;
  app().ScaleX = 1.25f;
  openDialog(16, [&](ModalDialog& w) {
    // The server handle is emptied only for this one build and then restored. After the build the
    // panel must still be shown, bDialogLoading must be back at 0, and ScaleX must be left at
    // 1.25.
    automation::AutoRef server = app().DBServer;
    app().DBServer = {};
    w.SetDialogFromDatabase();
    app().DBServer = server;
    shown = !w.wndModalChild()->isHidden();
    loading = app().bDialogLoading;
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(loading, 0);
  EXPECT_FLOAT_EQ(app().ScaleX, 1.25f);
}

// Dialog 17 opens at the second level and dialog 12 over it at the third; the third is then
// closed. Widening the second window by 40 * 15 units must widen its child from 480 to 520, which
// is 15 units to a pixel, whatever the third window laid out.
TEST_F(DetailsTest, EachWindowKeepsItsOwnLayout) {
  int before = 0, after = 0;
  openDialog(16, [&](ModalDialog& first) {
    ModalDialog second(2);
    app().CurrentDialogID = 17;
    second.show(&first);
    // A window over it lays itself out for another dialog.
    ModalDialog third(3);
    app().CurrentDialogID = 12;
    third.show(&second);
    QApplication::processEvents();
    third.unload();
    before = second.wndModalChild()->width();
    second.move(second.left(), second.top(), second.width() + 40 * 15, second.height());
    // The resize may arrive a few event passes later; the wait gives up after 20 passes.
    for (int i = 0; i < 20 && second.wndModalChild()->width() == before; ++i) QApplication::processEvents();
    after = second.wndModalChild()->width();
    second.unload();
    app().CurrentDialogID = 16;
  });
  EXPECT_EQ(before, 480);
  EXPECT_EQ(after, 520);
}

TEST_F(DetailsTest, AClosingButtonStaysWhenTheEntryIsRefused) {
  bool open = false;
  std::vector<std::string> told;
  openDialog(16, [&](ModalDialog& w) {
    // From the text field back to the combo box, the last in the tab order.
    QTest::mouseClick(w.dialogPanel()->pools.Edit[0], Qt::LeftButton);
    // Back-tab from the edit wraps round to the combo box. Ctrl+A and Backspace then empty it
    // before the OK button (RETOK) is clicked.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    QApplication::processEvents();
    QTest::mouseClick(w.dialogPanel()->pools.Button[0], Qt::LeftButton);
    open = w.isLoaded();
    told = messages();
  });
  // The window stays loaded and exactly one message is shown.
  EXPECT_TRUE(open);
  EXPECT_EQ(told.size(), 1u);
}

// Without a space only the last digit counts ("RETDB93" gives 3); with a space the whole number is
// read (93).
TEST_F(DetailsTest, RetdbWithTwoDigitsNamesTheDialogOfTheSecond) {
  EXPECT_EQ(verbArgument("RETDB93"), 3);
  EXPECT_EQ(verbArgument("RETDB 93"), 93);
}

}  // namespace
}  // namespace kav::program::testing
