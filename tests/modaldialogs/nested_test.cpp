// The second-level window: opened over the first by a nesting verb, built
// from its dialog, and its verbs, whose closing ones make the first level's
// dialog current again.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <ostream>
#include <tuple>

#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/panel.h"
#include "platform/controls/tree.h"
#include "platform/forms/buttons.h"
#include "platform/forms/label.h"
#include "platform/forms/lists.h"
#include "platform/forms/text_box.h"

#include "program/mainwindow/frame_values.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/modaldialogs/modal_fixture.h"

namespace kav::program::testing {
namespace {

// A verb case: the button's action text, whether the window closes, and the
// calls that reach the action library.
struct VerbCase {
  const char* verb;
  bool closes;
  std::vector<std::string> calls;
};

// What a click on a button carrying `verb` did in `window`, whose return
// dialog the caller set apart from the current one (12).
struct VerbOutcome {
  bool closed = false;
  std::vector<std::string> calls;
  int32_t afterwards = 0;
};

class NestedTest : public ModalTest {
 protected:
  VerbOutcome clickVerb(ModalDialog& window, const char* verb, int32_t* returnDialog, int32_t returnValue) {
    SetContainerValue(0, 12, 3, "Action", verb, false);
    app().CurrentDialogID = 12;
    *returnDialog = returnValue;
    libraryCalls();
    window.Button_Click(0);
    VerbOutcome out;
    out.calls = libraryCalls();
    out.closed = !window.isLoaded();
    out.afterwards = app().CurrentDialogID;
    app().CurrentDialogID = 12;
    return out;
  }

  void SetUp() override {
    loadRecordingLibrary();
    openableDialogs(moreRows);
    app().MainDialogID = 1;
    app().bWndChildVisible = -1;
  }

  // Shows a window of `depth` modally over `over` and runs `act` once it
  // is up in its loop.
  void showOver(ModalDialog& over, int depth, const std::function<void(ModalDialog&)>& act) {
    ModalDialog next(depth);
    openOver(next, over, [&] {
      ran_ = true;
      act(next);
      if (next.isLoaded()) next.unload();
    });
  }

  // Opens dialog 12 at the first level, nests dialog 12 over it with
  // "GOSUB 12" and runs `act` once the second level is up in its loop.
  void whileNested(const std::function<void(ModalDialog&)>& act) {
    ran_ = false;
    whileOpen([&](ModalDialog& first) {
      first.showNextLevel = [&](ModalDialog& over) { showOver(over, 2, act); };
      SetContainerValue(0, 12, 3, "Action", "GOSUB 12", false);
      first.Button_Click(0);
      firstStillOpen_ = first.isLoaded();
    });
    EXPECT_TRUE(ran_) << "the second level was not shown";
  }

  // The same with dialog 12 nested once more over the second level.
  void whileThird(const std::function<void(ModalDialog&)>& act) {
    whileNested([&](ModalDialog& second) {
      ran_ = false;
      second.showNextLevel = [&](ModalDialog& over) { showOver(over, 3, act); };
      SetContainerValue(0, 12, 3, "Action", "GOSUB 12", false);
      second.Button_Click(0);
      secondStillOpen_ = second.isLoaded();
      thirdReturn_ = app().ReturnDialogID3;
    });
  }

  std::function<void()> moreRows;
  bool ran_ = false;
  bool firstStillOpen_ = false;
  bool secondStillOpen_ = false;
  int32_t thirdReturn_ = 0;
};

TEST_F(NestedTest, GosubOpensTheSecondLevelBuiltFromItsDialog) {
  int depth = 0;
  int32_t current = 0, returnTo = 0;
  bool panelShown = false, buttonShown = false, picturesRefreshed = true;
  whileNested([&](ModalDialog& second) {
    picturesRefreshed = second.dialogPanel()->refreshPolicy.pictureVisibility;
    depth = second.depth();
    current = app().CurrentDialogID;
    returnTo = app().ReturnDialogID2;
    panelShown = second.wndModalChild()->isVisible();
    buttonShown = second.dialogPanel()->pools.Button[0] && second.dialogPanel()->pools.Button[0]->isVisible();
  });
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(current, 12);
  EXPECT_EQ(returnTo, 12);
  EXPECT_TRUE(panelShown);
  EXPECT_TRUE(buttonShown);
  EXPECT_FALSE(picturesRefreshed);
  EXPECT_TRUE(firstStillOpen_);
}

TEST_F(NestedTest, TheSecondLevelIsLaidOutFromItsDialogsRowAsTheFirst) {
  int firstW = 0, firstH = 0, secondW = 0, secondH = 0;
  whileOpen([&](ModalDialog& first) {
    firstW = first.width();
    // Only the first level has rows for an action bar; it grows by the bar.
    firstH = first.height() - first.ActiveBar21()->height() * static_cast<int>(app().TwipsPerPixelY);
    first.showNextLevel = [&](ModalDialog& over) {
      showOver(over, 2, [&](ModalDialog& second) {
        secondW = second.width();
        secondH = second.height();
      });
    };
    SetContainerValue(0, 12, 3, "Action", "GOSUB 12", false);
    first.Button_Click(0);
  });
  EXPECT_GT(firstW, 0);
  EXPECT_EQ(secondW, firstW);
  EXPECT_EQ(secondH, firstH);
}

TEST_F(NestedTest, TheRefreshShowsTheContainersNewValues) {
  std::string before, after;
  whileNested([&](ModalDialog& second) {
    SetContainerValue(0, 12, 1, "Caption", "Neu", false);
    second.UpdateModalDialog();
    after = second.dialogPanel()->pools.Label[0] ? second.dialogPanel()->pools.Label[0]->text().toStdString() : "";
  });
  EXPECT_EQ(after, "Neu");
}

TEST_F(NestedTest, VerbsOfTheSecondLevel) {
  // The closing verbs act for the first level's dialog, which they return to.
  const VerbCase cases[] = {
      {"RETOK", true, {"Action(0, 77, Action3)"}},
      {"RETCA_x", true, {"Action(0, 77, Action3)"}},
      {"RETDB", true, {}},
      {"RETIN", false, {"Action(0, 12, Action3)"}},
      {"UPDAT", false, {"Action(0, 12, Action3)"}},
      {"Rechne", false, {"Action(0, 12, Action3)"}},
      {"retok", false, {"Action(0, 12, Action3)"}},
  };
  for (const VerbCase& c : cases) {
    VerbOutcome out;
    // The first level's dialog (77) is told apart from the current one.
    whileNested([&](ModalDialog& second) { out = clickVerb(second, c.verb, &app().ReturnDialogID2, 77); });
    EXPECT_EQ(out.closed, c.closes) << c.verb;
    EXPECT_EQ(out.calls, c.calls) << c.verb;
    EXPECT_EQ(out.afterwards, c.closes ? 77 : 12) << c.verb;
    EXPECT_EQ(app().bInSubDialog, -1) << c.verb;
  }
}

TEST_F(NestedTest, ClosingTheSecondLevelRestoresTheFirstLevelsDialog) {
  whileNested([&](ModalDialog& second) {
    SetContainerValue(0, 12, 3, "Action", "RETCA", false);
    second.Button_Click(0);
  });
  EXPECT_EQ(app().CurrentDialogID, 12);
  EXPECT_TRUE(firstStillOpen_);
}

TEST_F(NestedTest, OnlyTheLevelsAboveTheDeepestNestFurther) {
  ModalDialog2 third;
  EXPECT_EQ(third.depth(), 3);
  EXPECT_FALSE(third.showNextLevel);
  ModalDialog1 second;
  EXPECT_TRUE(second.showNextLevel);
}

TEST_F(NestedTest, VerbsOfTheThirdLevel) {
  const VerbCase cases[] = {
      {"RETOK", true, {"Action(0, 12, Action3)"}},
      {"RETCA", true, {"Action(0, 12, Action3)"}},
      {"RETDB", true, {}},
      {"RETIN", false, {"Action(0, 12, Action3)"}},
      {"GOSUB 5", false, {}},
      {"Rechne", false, {}},
  };
  for (const VerbCase& c : cases) {
    VerbOutcome out;
    int depth = 0;
    // The second level's dialog (88) is told apart from the current one.
    whileThird([&](ModalDialog& third) {
      depth = third.depth();
      out = clickVerb(third, c.verb, &app().ReturnDialogID3, 88);
    });
    EXPECT_EQ(depth, 3) << c.verb;
    EXPECT_EQ(out.closed, c.closes) << c.verb;
    EXPECT_EQ(out.calls, c.calls) << c.verb;
    EXPECT_EQ(out.afterwards, c.closes ? 88 : 12) << c.verb;
    EXPECT_TRUE(secondStillOpen_) << c.verb;
  }
}

// "TREE " whose action and tree name no other dialog opens the second
// level's own dialog in the third.
TEST_F(NestedTest, TreeWithoutAnotherDialogOpensTheSecondLevelsOwnInTheThird) {
  int depth = 0;
  int32_t shown = 0, returnTo = 0;
  whileNested([&](ModalDialog& second) {
    second.showNextLevel = [&](ModalDialog& over) {
      showOver(over, 3, [&](ModalDialog& third) {
        depth = third.depth();
        shown = app().CurrentDialogID;
        returnTo = app().ReturnDialogID3;
        app().CurrentDialogID = returnTo;  // as its closing verb
      });
    };
    app().TreeNodeKey.clear();
    SetContainerValue(0, 12, 3, "Action", "TREE Suche", false);
    QTest::mouseClick(second.dialogPanel()->pools.Button[0], Qt::LeftButton);
  });
  EXPECT_EQ(depth, 3);
  EXPECT_EQ(shown, 12);
  EXPECT_EQ(returnTo, 12);
  EXPECT_EQ(app().CurrentDialogID, 12);
}

TEST_F(NestedTest, TheSecondLevelKeepsItsDialogWhileTheThirdIsOpen) {
  whileThird([&](ModalDialog& third) {
    SetContainerValue(0, 12, 3, "Action", "RETCA", false);
    third.Button_Click(0);
  });
  EXPECT_EQ(thirdReturn_, 12);
  EXPECT_EQ(app().CurrentDialogID, 12);
  EXPECT_EQ(app().ReturnDialogID2, 12);
}

// The refresh rows of the choice controls at each modal level: what the
// action library stores is what the drop-down list, option button, check
// box and combo box show.
class ChoiceRefreshTest : public NestedTest {
 protected:
  ChoiceRefreshTest() {
    moreRows = [this] {
      rows("DialogID, ControlType, \"Left\", Top, Width, Height, Caption, Value",
           "(12, 'ComboList', 10, 120, 100, 20, 'rot|grün|blau', 1),"
           "(12, 'Option', 10, 150, 100, 20, 'Links', 0),"
           "(12, 'CheckBox', 10, 180, 100, 20, 'Sichtbar', 0),"
           "(12, 'Combo', 10, 210, 100, 20, 'a|b', 0)");
    };
  }

  struct Shown {
    std::vector<int> listIndexes;
    bool optionSelected = false;
    int checkState = 0;
    bool checkEnabled = false;
    std::string comboText;
    bool operator==(const Shown&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
      out << "list";
      for (int i : s.listIndexes) out << " " << i;
      return out << ", option " << s.optionSelected << ", check " << s.checkState << (s.checkEnabled ? " on" : " off")
                 << ", combo \"" << s.comboText << "\"";
    }
  };

  // Elements 6 to 9 as the library changes them, one refresh after each.
  static Shown storeAndRefresh(ModalDialog& w) {
    PanelPools& p = w.dialogPanel()->pools;
    Shown shown;
    auto store = [&](int32_t element, const char* name, const char* value) {
      SetContainerValue(0, 12, element, name, value, false);
      w.UpdateModalDialog();
    };
    // An index past the items keeps the selection; -1 clears it; a list
    // without a selection keeps having none.
    for (const char* value : {"1", "3", "-1", "2"}) {
      store(6, "Value", value);
      shown.listIndexes.push_back(p.ComboList[0]->listIndex());
    }
    store(7, "Value", "-1");
    store(8, "Value", "2");
    store(8, "Active", "0");
    store(9, "Caption", "Neu");
    shown.optionSelected = p.Options[0]->value();
    shown.checkState = p.Check[0]->value();
    shown.checkEnabled = p.Check[0]->isEnabled();
    shown.comboText = p.Combo[0]->textValue();
    // The next level is built from the values the table gave.
    for (auto [element, name, value] : {std::tuple{6, "Value", "1"}, {7, "Value", "0"}, {8, "Value", "0"},
                                        {8, "Active", "-1"}, {9, "Caption", "a"}}) {
      SetContainerValue(0, 12, element, name, value, false);
    }
    return shown;
  }
};

TEST_F(ChoiceRefreshTest, TheChoiceControlsShowWhatTheLibraryStoredAtEachLevel) {
  Shown first, second, third;
  whileOpen([&](ModalDialog& w) { first = storeAndRefresh(w); });
  whileNested([&](ModalDialog& w) { second = storeAndRefresh(w); });
  whileThird([&](ModalDialog& w) { third = storeAndRefresh(w); });
  // Only the third level takes a check box's enabled state from the library.
  const Shown kept{{1, 1, -1, -1}, true, 2, true, "Neu"};
  Shown disabled = kept;
  disabled.checkEnabled = false;
  EXPECT_EQ(first, kept);
  EXPECT_EQ(second, kept);
  EXPECT_EQ(third, disabled);
}

// A dialog nested by "GOSUB" over the second level leaves that level's grid
// as the user left it: the chosen row stays and its action does not run
// again. (The first level shows what the nested dialog added.)
class GridAfterNestingTest : public NestedTest {
 protected:
  GridAfterNestingTest() {
    moreRows = [this] {
      sql("CREATE TABLE Grid (ID INTEGER, DialogID INTEGER, Caption VARCHAR(50), Width INTEGER, Height INTEGER,"
          "  RefCol VARCHAR(50), GridFixedCols INTEGER);"
          "INSERT INTO Grid VALUES (1, 12, 'A', 60, 0, '', 0), (2, 12, 'B', 60, 0, '', 0);");
      rows("DialogID, ControlType, \"Left\", Top, Width, Height", "(12, 'Grid', 200, 10, 200, 100)");
    };
  }

  // Fills the grid (element 6), chooses row 3 with the mouse and nests
  // dialog 12 one level deeper with the button; the grid's row afterwards
  // and the actions sent while the nested window was open and after.
  std::pair<int, std::vector<std::string>> chooseRowThenNest(ModalDialog& w) {
    app().GridTableName = "Grid";
    const char* entries[] = {"a;b;", "c;d;", "e;f;", "g;h;"};
    for (size_t i = 0; i < 4; ++i) SetContainerValue(0, 12, 6, "Caption", entries[i], i != 0);
    w.updateGrid(true);
    clickCell(*w.Grid(), 3, 1);
    libraryCalls();
    SetContainerValue(0, 12, 3, "Action", "GOSUB 12", false);
    w.showNextLevel = [&](ModalDialog& over) { showOver(over, over.depth() + 1, [](ModalDialog&) {}); };
    QTest::mouseClick(w.dialogPanel()->pools.Button[0], Qt::LeftButton);
    app().CurrentDialogID = 12;
    std::vector<std::string> gridActions;
    for (const std::string& call : libraryCalls())
      if (call.find("Action6") != std::string::npos) gridActions.push_back(call);
    return {w.Grid()->row(), gridActions};
  }
};

TEST_F(GridAfterNestingTest, TheSecondLevelGridKeepsTheChosenRow) {
  std::pair<int, std::vector<std::string>> second;
  whileNested([&](ModalDialog& w) { second = chooseRowThenNest(w); });
  EXPECT_EQ(second, (std::pair<int, std::vector<std::string>>{3, {}}));
}

// The tree of the nested levels: what the action library hears when a
// node is chosen, when the tree takes the focus and when a node is double
// clicked, and which level refreshes its controls afterwards. Dialog 12
// gets a tree (element 6) over table Baum: "Gruppe" (1) with the leaves
// "Blatt A" (2, dialog 13) and the bold "Blatt B" (3), and "Ohne" (4) with
// the leaf "Blatt C" (5).
class NestedTreeTest : public NestedTest {
 protected:
  NestedTreeTest() {
    moreRows = [this] {
      sql("CREATE TABLE Baum (ID INTEGER, Parent INTEGER, Caption VARCHAR(100), ImageID INTEGER, ImageIDex INTEGER,"
          "  Fett INTEGER, DialogID INTEGER, BMPFilename VARCHAR(50), BMPFilenameEx VARCHAR(50), Info VARCHAR(255),"
          "  Einbaugruppe VARCHAR(50), BMPHoehe VARCHAR(5), BMPBreite VARCHAR(5), Maxlines VARCHAR(5),"
          "  TreeStyle VARCHAR(5), TreeLineStyle VARCHAR(5), TreeLineType VARCHAR(5), TreeIdentation VARCHAR(5));"
          "INSERT INTO Baum (ID, Parent, Caption, Fett, DialogID, Einbaugruppe, BMPHoehe, BMPBreite) VALUES"
          "  (1, 0, 'Gruppe', 0, 0, 'G1', '16', '16'), (2, 1, 'Blatt A', 0, 13, 'A1', '', ''),"
          "  (3, 1, 'Blatt B', -1, 0, 'B1', '', ''), (4, 0, 'Ohne', 0, 0, 'O1', '', ''),"
          "  (5, 4, 'Blatt C', 0, 0, 'C1', '', '');");
      rows("DialogID, ControlType, \"Left\", Top, Width, Height, SpaltenName",
           "(12, 'Tree', 3000, 150, 2250, 2400, 'Baum')");
    };
  }

  // The actions sent since the last call, as "dialog name".
  std::vector<std::string> sent() {
    std::vector<std::string> out;
    for (const std::string& call : libraryCalls()) {
      size_t first = call.find(", "), second = call.find(", ", first + 2);
      out.push_back(call.substr(first + 2, second - first - 2) + " " +
                    call.substr(second + 2, call.size() - second - 3));
    }
    return out;
  }
  // A click on node `key`, coming from the text field (the tree takes the
  // focus with the click) or within the tree.
  std::vector<std::string> click(ModalDialog& w, const std::string& key, bool fromTextField) {
    QTreeWidget* view = w.trvModalDialogSS()->view();
    if (fromTextField) {
      QTest::mouseClick(w.dialogPanel()->pools.Edit[0], Qt::LeftButton);
    } else if (!view->hasFocus()) {
      // The focus comes first, with a click below the nodes.
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 5));
    }
    QApplication::processEvents();
    sent();
    clickNode(*w.trvModalDialogSS(), key);
    QApplication::processEvents();
    return sent();
  }
  std::string treeValue(const char* name) { return item(12, 6, name); }
};

using Names = std::vector<std::string>;

TEST_F(NestedTreeTest, TheSecondLevelTreeTellsTheLibraryTheBoldChildAndTheGroup) {
  Names parentWithBold, parentWithout, leaf, focusThenLeaf;
  std::string boldCaption, group, keptCaption, leafDialog, leafCaption;
  whileNested([&](ModalDialog& w) {
    w.window()->activateWindow();
    parentWithBold = click(w, "N1", false);
    boldCaption = treeValue("Caption");
    group = treeValue("TreeEinbaugruppe");
    parentWithout = click(w, "N4", false);
    keptCaption = treeValue("Caption");
    leaf = click(w, "N2", false);
    leafDialog = mainValue("TreeDialogID");
    leafCaption = treeValue("Caption");
    // Each time the tree takes the focus, the first row's two actions run.
    for (const std::string& n : click(w, "N5", true))
      if (n.find("Action6") != std::string::npos) focusThenLeaf.push_back(n);
  });
  EXPECT_EQ(parentWithBold, (Names{"12 Action6_Blatt", "12 Action6_Einbaugruppe"}));
  EXPECT_EQ(boldCaption, "Blatt B");
  EXPECT_EQ(group, "G1");
  EXPECT_EQ(parentWithout, (Names{"12 Action6", "12 Action6_Einbaugruppe"}));
  EXPECT_EQ(keptCaption, "Blatt B");
  EXPECT_EQ(leaf, (Names{"12 Action6_Blatt"}));
  EXPECT_EQ(leafDialog, "13");
  EXPECT_EQ(leafCaption, "Blatt A");
  EXPECT_EQ(focusThenLeaf, (Names{"12 Action6_Blatt", "12 Action6_Einbaugruppe", "12 Action6_Blatt"}));
}

TEST_F(NestedTreeTest, ADoubleClickOpensTheNodesDialogNestedOrInPlace) {
  // Dialog 13 with a window of its own opens one level deeper.
  markModal(13, "Dreizehn");
  Names nested;
  int32_t shownDeeper = 0, afterwards = 0;
  std::string saved;
  whileNested([&](ModalDialog& w) {
    w.window()->activateWindow();
    click(w, "N2", false);
    w.showNextLevel = [&](ModalDialog& over) {
      showOver(over, 3, [&](ModalDialog&) {
        shownDeeper = app().CurrentDialogID;
        app().CurrentDialogID = app().ReturnDialogID3;  // as its closing verb
      });
    };
    clickNode(*w.trvModalDialogSS(), "N2", true);
    QApplication::processEvents();
    afterwards = app().CurrentDialogID;
    saved = GetContainerValue(1, kMainWindowDialog, 0, "SaveDialogID", 0);
    for (const std::string& n : sent())
      if (n.find("Action6") == std::string::npos) nested.push_back(n);
  });
  EXPECT_EQ(shownDeeper, 13);
  EXPECT_EQ(afterwards, 12);
  EXPECT_EQ(saved, "13");
  EXPECT_EQ(nested, (Names{"12 ActionInsertModul", "13 Action13"}));

  // A node that names no dialog opens nothing and runs no action.
  Names none;
  int32_t stays = 0, returnTo = 0;
  whileNested([&](ModalDialog& w) {
    w.window()->activateWindow();
    click(w, "N3", false);
    app().ReturnDialogID3 = 0;
    clickNode(*w.trvModalDialogSS(), "N3", true);
    QApplication::processEvents();
    stays = app().CurrentDialogID;
    returnTo = app().ReturnDialogID3;
    for (const std::string& n : sent())
      if (n.find("Action6") == std::string::npos) none.push_back(n);
  });
  EXPECT_EQ(stays, 12);
  EXPECT_EQ(returnTo, 12);
  EXPECT_EQ(none, Names{});

  // Without a window of its own it takes this window's place.
  markModal(13, "");
  int32_t inPlace = 0;
  bool sameWindow = false;
  std::string shownElement;
  whileNested([&](ModalDialog& w) {
    w.window()->activateWindow();
    click(w, "N2", false);
    clickNode(*w.trvModalDialogSS(), "N2", true);
    QApplication::processEvents();
    inPlace = app().CurrentDialogID;
    sameWindow = w.isLoaded();
    shownElement = w.dialogPanel()->pools.Edit[0]->tag();
  });
  EXPECT_EQ(inPlace, 13);
  EXPECT_TRUE(sameWindow);
  EXPECT_EQ(shownElement, "5");  // the text field of dialog 13
  EXPECT_EQ(app().bDialogIsModal, 0);
}

// The third level runs a leaf's action without refreshing its controls;
// the second refreshes them.
TEST_F(NestedTreeTest, OnlyTheThirdLevelLeavesItsControlsAfterALeaf) {
  auto labelAfterLeaf = [&](ModalDialog& w) {
    SetContainerValue(0, 12, 1, "Caption", "Neu", false);
    Names calls = click(w, "N5", false);
    std::string label = w.dialogPanel()->pools.Label[0]->text().toStdString();
    SetContainerValue(0, 12, 1, "Caption", "Name", false);
    return std::pair{calls, label};
  };
  std::pair<Names, std::string> second, third;
  whileNested([&](ModalDialog& w) { second = labelAfterLeaf(w); });
  whileThird([&](ModalDialog& w) { third = labelAfterLeaf(w); });
  EXPECT_EQ(second, (std::pair<Names, std::string>{{"12 Action6_Blatt"}, "Neu"}));
  EXPECT_EQ(third, (std::pair<Names, std::string>{{"12 Action6_Blatt"}, "Name"}));
}

}  // namespace
}  // namespace kav::program::testing
