// The second-level window: opened over the first by a nesting verb, built
// from its dialog, and its verbs, whose closing ones make the first level's
// dialog current again.
#include <QTimer>

#include "platform/controls/bar.h"
#include "platform/controls/panel.h"
#include "platform/forms/buttons.h"
#include "platform/forms/label.h"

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
    openableDialogs();
    app().MainDialogID = 1;
    app().bWndChildVisible = -1;
  }

  // Shows a window of `depth` modally over `over` and runs `act` once it
  // is up in its loop.
  void showOver(ModalDialog& over, int depth, const std::function<void(ModalDialog&)>& act) {
    ModalDialog next(depth);
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (!next.isShownModally() || !next.window()->isVisible()) return;
      timer.stop();
      ran_ = true;
      act(next);
      if (next.isLoaded()) next.unload();
    });
    timer.start();
    next.open(over);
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

TEST_F(NestedTest, TheSecondLevelKeepsItsDialogWhileTheThirdIsOpen) {
  whileThird([&](ModalDialog& third) {
    SetContainerValue(0, 12, 3, "Action", "RETCA", false);
    third.Button_Click(0);
  });
  EXPECT_EQ(thirdReturn_, 12);
  EXPECT_EQ(app().CurrentDialogID, 12);
  EXPECT_EQ(app().ReturnDialogID2, 12);
}

}  // namespace
}  // namespace kav::program::testing
