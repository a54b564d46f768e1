// The action bar, the tree with its Info panel and the grid of the modal
// windows, on a small catalogue dialog (14) with a tree table, a grid and
// the verbs that nest, and the row-edit dialog 60. Driven by mouse clicks.
#include <functional>

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/panel.h"
#include "platform/controls/tree.h"
#include "platform/forms/buttons.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/modaldialogs/modal_fixture.h"

namespace kav::program::testing {
namespace {

const char* kCatalogue = R"SQL(
CREATE TABLE Grid (ID INTEGER, DialogID INTEGER, Caption VARCHAR(50) COLLATE NOCASE, Width INTEGER, Height INTEGER,
  RefCol VARCHAR(50) COLLATE NOCASE, GridFixedCols INTEGER);
INSERT INTO Grid VALUES (1, 14, 'Nr', 40, 24, '', 0), (2, 14, 'Artikel', 90, 0, '', 0), (3, 14, 'Menge', 60, 0, '', 0),
  (4, 60, 'Pos', 40, 0, '', 0), (5, 60, 'Text', 90, 0, '', 0);
CREATE TABLE Katalog (ID INTEGER, Parent INTEGER, Caption VARCHAR(100) COLLATE NOCASE, ImageID INTEGER,
  ImageIDex INTEGER, Fett INTEGER, DialogID INTEGER, BMPFilename VARCHAR(50) COLLATE NOCASE,
  BMPFilenameEx VARCHAR(50) COLLATE NOCASE, Info VARCHAR(255) COLLATE NOCASE, Einbaugruppe VARCHAR(50) COLLATE NOCASE,
  BMPHoehe VARCHAR(5), BMPBreite VARCHAR(5), Maxlines VARCHAR(5), TreeStyle VARCHAR(5), TreeLineStyle VARCHAR(5),
  TreeLineType VARCHAR(5), TreeIdentation VARCHAR(5));
INSERT INTO Katalog VALUES
  (1, 0, 'Gruppen', 1, 2, 0, 0, 'ordner', 'ordner_auf', 'Alle Gruppen', 'G', '16', '16', '1', '7', '1', '1', '19'),
  (2, 1, 'Platten', 0, 0, -1, 12, '', '', 'Platten für WC', 'P', '', '', '', '', '', '', ''),
  (3, 1, 'Boegen', 0, 0, 0, 0, '', '', 'Bögen', 'B', '', '', '', '', '', '', ''),
  (4, 1000, 'Versteckt', 0, 0, 0, 0, '', '', '', '', '', '', '', '', '', '', '');
INSERT INTO ModalFramework VALUES (3, 14, 0, -1, 0, 0, 420, 520, 0, 0, 0, 4, 30, 340, 500),
  (4, 60, 0, -1, 0, 0, 300, 400, 0, 0, 0, 4, 30, 200, 380);
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, SubBand2, SubBand3, ControlType, Visible, Enabled,
  Checked, Action, DialogID, TreeNode, ShortCut, Befehls_Zusatz, BMPFilename, ErrorMsg, StatusbarText) VALUES
  (20, 0, 1, 'Aktionen', 'mdAktionen', '', '', '', -1, -1, 0, '', 0, 0, '', '', '', '', ''),
  (21, 20, 1, 'Hallo', 'mdHallo', '', '', '', -1, -1, 0, 'Hallo', 0, 0, '', '', '', '', ''),
  (22, 20, 1, 'Abbrechen', 'mdAbbrechen', '', '', '', -1, -1, 0, 'Abbr', 0, 0, '', 'RETCA', '', '', ''),
  (30, 0, 1, 'Kontext', 'ctxKatalog', '', '', '', -1, -1, 0, 'KontextMenu', 14, 0, '', '', '', '', ''),
  (31, 30, 1, 'Zeile', 'ctxZeile', '', '', '', -1, -1, 0, 'Zeile', 0, 0, '', 'RETIN', '', '', ''),
  (40, 0, 2, 'Zweite', 'm2Zweite', '', '', '', -1, -1, 0, '', 0, 0, '', '', '', '', ''),
  (41, 40, 2, 'Weiter', 'm2Weiter', '', '', '', -1, -1, 0, 'Weiter', 0, 0, '', '', '', '', '');
)SQL";

class PanelsTest : public ModalTest {
 protected:
  void TearDown() override { libraryLoadAnswers(true); }

  void SetUp() override {
    sql(kCatalogue);
    writeBitmapFile("pic/ordner.bmp");
    rows("ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, WindowCaption, Action, SpaltenName, "
         "IsEdit, FrameVisible",
         "(140, 14, 'Tree', 10, 10, 150, 200, '', 'Katalog', '', 'Katalog', 0, 1),"
         "(141, 14, 'Info', 10, 220, 150, 24, 'Start', '', '', '', 0, 1),"
         "(142, 14, 'Grid', 170, 10, 300, 150, '', '', 'Liste', '', -1, 1),"
         "(143, 14, 'Button', 170, 170, 90, 25, 'Hinzu', '', 'DIALOG', '', 0, 0),"
         "(144, 14, 'Button', 270, 170, 90, 25, 'Suchen', '', 'TREE Suche', '', 0, 0),"
         "(145, 14, 'Button', 370, 170, 90, 25, 'OK', '', 'RETOK', '', 0, 0),"
         "(146, 14, 'Picture', 0, 0, 500, 340, 'ordner', '', 'Backgrd', '', 0, 0),"
         "(147, 14, 'Edit', 270, 200, 90, 22, 'alt', '', '', '', -1, 1),"
         "(600, 60, 'Grid', 10, 10, 300, 100, '', 'Zeile', 'Zeile', '', 0, 0),"
         "(601, 60, 'Button', 10, 120, 80, 25, 'OK', '', 'RETOK', '', 0, 0)");
    loadRecordingLibrary();
    // The lists of the grids are the stored ones.
    libraryLoadAnswers(false);
    openableDialogs();
    app().MainDialogID = 1;
    app().bWndChildVisible = -1;
    app().GridTableName = "Grid";
    SetContainerValue(0, 14, 142, "Caption", "1;OL-1;2;", false);
    SetContainerValue(0, 14, 142, "Caption", "2;OL-2;5;", true);
    SetContainerValue(0, 60, 600, "Caption", "7;Zeile sieben;", false);
    app().CurrentDialogID = 14;
    app().CurrentProductIndex = 1;
  }

};

TEST_F(PanelsTest, EachLevelHasTheBarOfItsOwnRows) {
  std::vector<std::string> first, second;
  std::string entry, nestedEntry;
  bool thirdHasBar = true;
  whileOpenWithNested(
      [&](ModalDialog& w) {
        for (QAction* a : w.ActiveBar21()->menuBar()->actions()) first.push_back(a->text().toStdString());
        entry = w.ActiveBar21()->tool("mdHallo")->caption();
        // The button opens dialog 12 from now on (a "DIALO" button is
        // greyed while the tree has no node chosen: the refresh enables it).
        SetContainerValue(0, 14, 143, "Action", "GOSUB 12", false);
        w.UpdateModalDialog();
        QTest::mouseClick(w.dialogPanel()->pools.Button[0], Qt::LeftButton);
      },
      [&](ModalDialog& w) {
        for (QAction* a : w.ActiveBar21()->menuBar()->actions()) second.push_back(a->text().toStdString());
        nestedEntry = w.ActiveBar21()->tool("m2Weiter")->caption();
        ModalDialog third(3);
        third.load();
        thirdHasBar = !third.ActiveBar21()->isHidden();
        third.unload();
      });
  // The context band stays off the menu bar.
  EXPECT_EQ(first, (std::vector<std::string>{"Modal", "Aktionen"}));
  EXPECT_EQ(entry, " Hallo");
  EXPECT_EQ(second, (std::vector<std::string>{"Zweite"}));
  EXPECT_EQ(nestedEntry, "Weiter ");
  EXPECT_FALSE(thirdHasBar);
  EXPECT_EQ(GetContainerValue(0, -2, 14, "KontextMenu"), "ctxKatalog");
}

TEST_F(PanelsTest, ToolsRunTheirVerbsWhenClicked) {
  bool stillOpen = false;
  whileOpenWithNested([&](ModalDialog& w) {
    libraryCalls();
    chooseTool(*w.ActiveBar21(), "mdAktionen", "mdHallo");
    stillOpen = w.isLoaded();
    EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(1, 14, ActionHallo)"}));
    chooseTool(*w.ActiveBar21(), "mdAktionen", "mdAbbrechen");
    EXPECT_FALSE(w.isLoaded());
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(app().CurrentDialogID, 1);  // back at the main dialog
}

// A click on a tree node or a grid row whose press and release come at
// once, and a tool, which takes no focus: the field's entry is stored (its
// action first) before the click's action runs, and the field shows it.
TEST_F(PanelsTest, WhatIsTypedIsStoredBeforeATreeNodeAGridRowOrAToolActs) {
  whileOpenWithNested([&](ModalDialog& w) {
    forms::TextBox* field = w.dialogPanel()->pools.Edit[0];
    ASSERT_TRUE(field && field->tag() == "147");
    w.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    w.trvModalDialogSS()->node("N1")->setExpanded(true);
    struct Act {
      const char* name;
      std::function<void()> click;
      const char* action;
    } acts[] = {
        {"tree node", [&] { clickNode(*w.trvModalDialogSS(), "N2"); }, "Action(1, 14, Action140_Blatt)"},
        {"grid row", [&] { clickCell(*w.Grid(), 2, 1); }, "Action(1, 14, Action142)"},
        {"tool", [&] { chooseTool(*w.ActiveBar21(), "mdAktionen", "mdHallo"); }, "Action(1, 14, ActionHallo)"},
    };
    int n = 0;
    for (const Act& act : acts) {
      SCOPED_TRACE(act.name);
      const std::string typed = "neu" + std::to_string(++n);
      field->setFocus();
      QCoreApplication::processEvents();
      field->selectAll();
      QTest::keyClicks(field, QString::fromStdString(typed));
      libraryCalls();
      act.click();
      const std::vector<std::string> calls = libraryCalls();
      ASSERT_GE(calls.size(), 2u);
      EXPECT_EQ(calls[0], "Action(1, 14, Action147)");
      EXPECT_EQ(calls[1], act.action);
      EXPECT_EQ(item(14, 147, "Caption"), typed);
      EXPECT_EQ(field->textValue(), typed);
    }
  });
}

TEST_F(PanelsTest, ARightClickOnGridOrTreeOpensTheDialogsContextMenu) {
  whileOpenWithNested([&](ModalDialog& w) {
    QMenu* menu = w.ActiveBar21()->menuOf("ctxKatalog");
    ASSERT_NE(menu, nullptr);
    clickCell(*w.Grid(), 1, 1);
    EXPECT_FALSE(menu->isVisible());
    clickCell(*w.Grid(), 1, 1, Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    QTreeWidget* view = w.trvModalDialogSS()->view();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible());
    // Its entries run their verbs like the bar's.
    libraryCalls();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().front()).center());
    EXPECT_EQ(libraryCalls().front(), "Action(1, 14, ActionZeile)");
  });
}

TEST_F(PanelsTest, TheTreeListsItsTableAndTellsTheLibraryTheChosenNode) {
  std::vector<std::string> calls;
  std::string info, caption, chosen, einbaugruppe, chosenKey;
  int nodes = 0, pictures = 0;
  const std::string mainKey = app().TreeNodeKey;
  whileOpenWithNested([&](ModalDialog& w) {
    controls::Tree& tree = *w.trvModalDialogSS();
    nodes = tree.nodeCount();
    pictures = tree.node("N1")->image() + tree.node("N1")->selectedImage();
    // Built from the container, the Info panel keeps what it showed.
    EXPECT_EQ(w.Info()->caption(), "");
    tree.node("N1")->setExpanded(true);
    libraryCalls();
    clickNode(tree, "N2");
    calls = libraryCalls();
    info = w.Info()->caption();
    caption = item(14, 140, "Caption");
    chosen = value("TreeDialogID");
    clickNode(tree, "N1");
    calls.push_back(libraryCalls().front());
    einbaugruppe = GetContainerValue(0, 14, 3, "TreeEinbaugruppe");
    chosenKey = app().TreeNodeKey;
  });
  EXPECT_EQ(nodes, 3);     // the row whose Parent is 1000 is no node
  EXPECT_EQ(pictures, 3);  // pictures 1 and 2 of the two picture passes
  EXPECT_EQ(calls, (std::vector<std::string>{"Action(1, 14, Action140_Blatt)", "Action(1, 14, Action140)"}));
  EXPECT_EQ(info, "Platten für WC");
  EXPECT_EQ(caption, "Platten");
  EXPECT_EQ(chosen, "12");
  EXPECT_EQ(einbaugruppe, "B");
  EXPECT_EQ(chosenKey, "N1");
  // Closed, the window leaves the main window's key as it found it.
  EXPECT_EQ(app().TreeNodeKey, mainKey);
}

TEST_F(PanelsTest, ADoubleClickOpensTheNodesDialogOneLevelDeeperAndComesBack) {
  std::vector<std::string> calls;
  int32_t afterwards = 0;
  whileOpenWithNested(
      [&](ModalDialog& w) {
        w.trvModalDialogSS()->node("N1")->setExpanded(true);
        libraryCalls();
        clickNode(*w.trvModalDialogSS(), "N2", true);
        afterwards = app().CurrentDialogID;
      },
      [&](ModalDialog& second) {
        calls = libraryCalls();
        // The nested dialog's own closing button.
        QTest::mouseClick(second.dialogPanel()->pools.Button[0], Qt::LeftButton);
      });
  EXPECT_EQ(nestedDialog, 12);
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[1], "Action(1, 14, ActionInsertModul)");
  EXPECT_EQ(calls[2], "Action(1, 12, Action12)");
  EXPECT_EQ(afterwards, 14);
  EXPECT_EQ(app().ReturnDialogID2, 14);
}

// "DIALO" opens the dialog of the tree's chosen node; "TREE " the dialog its
// action names, else the chosen row's, else (no row chosen) the window's
// own dialog, one level deeper as any other. A row that names no dialog
// opens nothing: a window without a dialog has no button to leave it by.
TEST_F(PanelsTest, TheNestingVerbsTakeTheTreesDialogOrTheWindowsOwn) {
  std::vector<int32_t> opened;
  int32_t current = 0;
  whileOpenWithNested(
      [&](ModalDialog& w) {
        auto& buttons = w.dialogPanel()->pools.Button;
        auto press = [&](int button) {
          nestedDialog = 0;
          QTest::mouseClick(buttons[button], Qt::LeftButton);
          opened.push_back(nestedDialog);
        };
        app().TreeNodeKey.clear();
        press(0);  // DIALOG without a chosen node
        press(1);  // TREE without a chosen row: the window's own dialog
        w.trvModalDialogSS()->node("N1")->setExpanded(true);
        clickNode(*w.trvModalDialogSS(), "N2");
        press(0);
        // Opening made the opened dialog's key the current one: choose again.
        clickNode(*w.trvModalDialogSS(), "N3");
        clickNode(*w.trvModalDialogSS(), "N2");
        press(1);
        clickNode(*w.trvModalDialogSS(), "N3");  // names no dialog
        press(1);
        current = app().CurrentDialogID;
      },
      [&](ModalDialog&) {});
  EXPECT_EQ(opened, (std::vector<int32_t>{0, 14, 12, 12, 0}));
  EXPECT_EQ(current, 14);
}

TEST_F(PanelsTest, GridsShowTheirRecordsByLevel) {
  std::string first00, first01;
  std::string third00, third01;
  std::string value;
  std::vector<std::string> calls;
  whileOpenWithNested([&](ModalDialog& w) {
    controls::FlexGrid& g = *w.Grid();
    first00 = g.textMatrix(1, 0);
    first01 = g.textMatrix(1, 1);
    libraryCalls();
    clickCell(g, 2, 1);
    calls = libraryCalls();
    value = item(14, 142, "Value");
    // The third level numbers its rows.
    ModalDialog third(3);
    app().CurrentDialogID = 60;
    app().ReturnDialogID3 = 14;
    third.load();
    third00 = third.Grid()->textMatrix(1, 0);
    third01 = third.Grid()->textMatrix(1, 1);
    third.unload();
    app().CurrentDialogID = 14;
  });
  EXPECT_EQ(first00, "1");  // the record's first field
  EXPECT_EQ(first01, "OL-1");
  EXPECT_EQ(calls, (std::vector<std::string>{"Action(1, 14, Action142)"}));
  EXPECT_EQ(value, "2");
  EXPECT_EQ(third00, "1");  // the row number
  EXPECT_EQ(third01, "7");
}

// A double click on a row of the second level's grid opens the row in
// dialog 60 one level deeper (the row in the grid element's "Value"); the
// first level's grid edits no row: a double click there is a click.
TEST_F(PanelsTest, ARowEditOfTheSecondLevelOpensDialog60OneLevelDeeper) {
  std::vector<std::string> firstCalls, calls;
  std::string editedRow;
  int32_t back = 0, nested = 0;
  whileOpen([&](ModalDialog& first) {
    libraryCalls();
    clickCell(*first.Grid(), 2, 1, Qt::LeftButton, true);
    firstCalls = libraryCalls();
    app().ReturnDialogID2 = 14;
    ModalDialog second(2);
    openOver(second, first, [&] {
      second.showNextLevel = [&](ModalDialog& over) {
        nested = app().CurrentDialogID;
        editedRow = item(14, 142, "Value");
        app().CurrentDialogID = over.nextLevelReturnDialogID();
      };
      libraryCalls();
      clickCell(*second.Grid(), 2, 1, Qt::LeftButton, true);
      calls = libraryCalls();
      back = app().CurrentDialogID;
      second.unload();
    });
    app().CurrentDialogID = 14;
  });
  EXPECT_EQ(std::find(firstCalls.begin(), firstCalls.end(), "Action(1, 14, ActionEdit142)"), firstCalls.end());
  EXPECT_EQ(nested, 60);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Action(1, 14, ActionEdit142)"), calls.end());
  EXPECT_EQ(back, 14);
  EXPECT_EQ(editedRow, "2");
}

TEST_F(PanelsTest, ABackgroundPictureFillsThePanelAndTakesNoPoolPicture) {
  bool shown = false, poolPictureUsed = true;
  QSize size;
  whileOpenWithNested([&](ModalDialog& w) {
    shown = !w.ImageBackgrd()->isHidden() && w.ImageBackgrd()->hasPicture();
    size = w.ImageBackgrd()->size();
    poolPictureUsed = !w.dialogPanel()->pools.Pict[0]->isHidden();
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(size, QSize(500, 340));
  EXPECT_FALSE(poolPictureUsed);
}

}  // namespace
}  // namespace kav::program::testing
