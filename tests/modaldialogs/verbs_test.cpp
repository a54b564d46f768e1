// The verbs of the first-level window's buttons: closing back to the main
// window (accept, cancel, write back), the product roll-back on cancel,
// and the reading of verb texts.
#include <QTest>
#include <sqlite3.h>

#include "platform/forms/buttons.h"
#include "program/modaldialogs/verb_text.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/modaldialogs/modal_fixture.h"

namespace kav::program::testing {
namespace {

TEST(VerbText, FirstFiveCharactersNameTheVerbExactly) {
  struct Case {
    const char* text;
    bool fromButton;
    Verb verb;
  } cases[] = {
      {"RETOK", true, Verb::ReturnOk},         {"RETCA_x", true, Verb::ReturnCancel},
      {"retok", true, Verb::None},             {"TREE", true, Verb::None},
      {"TREE 5", true, Verb::Tree},            {"TREE 5", false, Verb::None},
      {"DBEDI", true, Verb::PriceEditor},      {"DBEDI", false, Verb::None},
      {"gosub 12", true, Verb::None},          {"GOSUB 12", false, Verb::SubDialog},
      {"", true, Verb::None},                  {"Internet", true, Verb::Internet},
  };
  // The first five characters are compared case-sensitively: "retok" is none. Text after them does
  // not matter, as "RETCA_x" and "Internet" show, while "TREE" has only four characters and names
  // no verb. TREE and DBEDI count only when they come from a button.
  for (const Case& c : cases) EXPECT_EQ(verbOf(c.text, c.fromButton), c.verb) << c.text;
}

TEST(VerbText, EachLevelKnowsItsOwnVerbs) {
  struct Case {
    const char* text;
    bool fromButton;
    int depth;
    Verb verb;
  } cases[] = {
      {"DBRETURN", true, 2, Verb::WriteBackPrices}, {"DBRETURN", false, 2, Verb::None},
      {"DBRETURN", true, 1, Verb::None},            {"DBRETURN", true, 3, Verb::None},
      {"TREE 5", false, 2, Verb::Tree},             {"UPDAT", true, 2, Verb::None},
      {"VORSC", true, 2, Verb::None},               {"DBEDI", true, 2, Verb::None},
      {"RETIN", false, 3, Verb::RefreshGrid},       {"GOSUB 5", true, 3, Verb::SubDialog},
  };
  // With a depth, DBRETURN counts only at depth 2 and only from a button. At depth 2, UPDAT, VORSC
  // and DBEDI name no verb, and TREE counts even when not from a button. At depth 3, RETIN counts
  // when not from a button, and GOSUB still counts.
  for (const Case& c : cases) EXPECT_EQ(verbOf(c.text, c.fromButton, c.depth), c.verb) << c.text << c.depth;
}

// The sixth character separates the verb from its number whatever it is,
// a digit included: "GOSUB12" names dialog 2 and "RETDB93" dialog 3, as
// the main panel reads them.
TEST(VerbText, TheArgumentFollowsOneSeparatorCharacter) {
  struct Case {
    const char* text;
    int32_t n;
  } cases[] = {{"GOSUB 12", 12}, {"GOSUB_12", 12}, {"GOSUB12", 2}, {"RETDB93", 3}, {"RETDB", 0},  {"RETDB   7 ", 7},
               {"GOSUB112", 12}, {"RETDB 93", 93}, {"GOSUB1", 0},
               {"GOSUB abc", 0}, {"GOSUB 2.5", 2},  {"GOSUB 3.5", 4}, {"GOSUB -4", -4}, {"GOSUB 1e99", 0},
               {"GOSUB 1 2", 12}};
  // The number is read from the seventh character on, with spaces skipped ("RETDB   7 " gives 7,
  // "GOSUB 1 2" gives 12). Halves round to even (2.5 gives 2, 3.5 gives 4). No digits, letters, or
  // a value out of range ("1e99") give 0.
  for (const Case& c : cases) EXPECT_EQ(verbArgument(c.text), c.n) << c.text;
}

class VerbTest : public ModalTest {
 protected:
  void SetUp() override {
    loadRecordingLibrary();
    // Dialogs 3 and 7 to nest to.
    openableDialogs([this] { rows("DialogID, ControlType, Caption", "(3, 'Label', 'Drei'), (7, 'Label', 'Sieben')"); });
    AppState& a = app();
    a.MainDialogID = 1;
    a.bWndChildVisible = -1;
  }

  // Opens dialog 12, gives its first button `verb` and clicks it; true
  // when the click closed the window.
  bool click(const std::string& verb) {
    bool closed = false;
    whileOpen([&](ModalDialog& w) {
      // Item 3 of dialog 12 is the button that Button_Click(0) clicks; its action is written for
      // the current product.
      SetContainerValue(app().CurrentProductIndex, 12, 3, "Action", verb, false);
      // Empties the record of library calls made while the window opened.
      libraryCalls();
      w.Button_Click(0);
      closed = !w.isLoaded();
    });
    return closed;
  }

  std::string tableCaption(int id) {
    sqlite3* db = nullptr;
    std::string text;
    sqlite3_open(app().DialogDatabasePath.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT Caption FROM Dialog WHERE ID = " + std::to_string(id)).c_str(), -1, &st, nullptr);
    // The text stays empty when no Dialog row has that ID.
    if (sqlite3_step(st) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return text;
  }
};

TEST_F(VerbTest, ClosingVerbsReturnToTheMainDialog) {
  struct Case {
    const char* verb;
    int16_t modifiedBefore, modifiedAfter;
  } cases[] = {{"RETOK", 0, -1}, {"RETCA", -1, -1}, {"RETCA", 0, 0}, {"RETDB", 0, -1}};  // a cancel keeps the flag
  for (const Case& c : cases) {
    AppState& a = app();
    // Set again for each case, because the previous close left it at the main dialog, 1.
    a.CurrentDialogID = 12;
    a.bProjectModified = c.modifiedBefore;
    EXPECT_TRUE(click(c.verb)) << c.verb;
    EXPECT_EQ(a.bInSubDialog, 0) << c.verb;
    EXPECT_EQ(a.CurrentDialogID, 1) << c.verb;
    EXPECT_EQ(a.bProjectModified, c.modifiedAfter) << c.verb;
    std::vector<std::string> calls = libraryCalls();
    // Even a closing verb still runs the button's own action, Action3.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Action(0, 12, Action3)"), calls.end()) << c.verb;
  }
}

TEST_F(VerbTest, ClosingVerbsActOnlyWhileTheWindowIsTheSubDialog) {
  for (const char* verb : {"RETOK", "RETCA", "RETDB"}) {
    app().CurrentDialogID = 12;
    bool closed = true;
    whileOpen([&](ModalDialog& w) {
      // Cleared inside the open window, so the window is no longer the sub-dialog when its button
      // is clicked.
      app().bInSubDialog = 0;
      SetContainerValue(0, 12, 3, "Action", verb, false);
      w.Button_Click(0);
      closed = !w.isLoaded();
    });
    EXPECT_FALSE(closed) << verb;
    EXPECT_EQ(app().CurrentDialogID, 12) << verb;
  }
}

TEST_F(VerbTest, WriteBackStoresTheEditedCaptionInTableDialog) {
  whileOpen([&](ModalDialog& w) {
    SetContainerValue(0, 12, 2, "Caption", "Lehmann", false);
    SetContainerValue(0, 12, 3, "Action", "RETDB", false);
    w.Button_Click(0);
  });
  // RETDB writes the container caption of item 2 back into row 2 of table Dialog.
  EXPECT_EQ(tableCaption(2), "Lehmann");
}

TEST_F(VerbTest, CancelDropsAProductThatNeverReachedTheMaterialList) {
  for (int materials : {3, 4}) {
    AppState& a = app();
    // The first write replaces the emptied list and the rest pass true, so the list holds
    // `materials` entries.
    a.DialogContainer.call("DelDialogData", {0, kMainWindowDialog, 0, std::string("Material")});
    for (int i = 0; i < materials; ++i) SetContainerValue(0, kMainWindowDialog, 0, "Material", "m", i != 0);
    SetContainerValue(0, kMainWindowDialog, 0, "AnzahlProdukte", "4", false);
    a.CurrentProductIndex = 4;
    a.CurrentDialogID = 12;
    markModal(12, "Kunde", 4);
    click("RETCA");
    // With 4 products but 3 materials, product 4 never reached the material list, so the cancel
    // drops it: index and count fall to 3. With 4 materials both stay 4.
    EXPECT_EQ(a.CurrentProductIndex, materials == 3 ? 3 : 4);
    EXPECT_EQ(GetContainerValue(0, kMainWindowDialog, 0, "AnzahlProdukte", 0), materials == 3 ? "3" : "4");
  }
}

TEST_F(VerbTest, AnyOtherTextRunsTheButtonsAction) {
  bool open = false;
  std::vector<std::string> calls;
  whileOpen([&](ModalDialog& w) {
    SetContainerValue(0, 12, 3, "Action", "Rechne", false);
    libraryCalls();
    w.Button_Click(0);
    open = w.isLoaded();
    calls = libraryCalls();
  });
  EXPECT_TRUE(open);
  // A text that is no verb leaves the window open and runs the button's action exactly once.
  EXPECT_EQ(calls, (std::vector<std::string>{"Action(0, 12, Action3)"}));
}

TEST_F(VerbTest, NestingSavesTheDialogAndComesBackToIt) {
  int32_t returnTo = 0, shownDialog = 0;
  std::string nodeKey;
  whileOpen([&](ModalDialog& w) {
    w.showNextLevel = [&](ModalDialog&) {
      returnTo = app().ReturnDialogID2;
      shownDialog = app().CurrentDialogID;
      nodeKey = app().TreeNodeKey;
      // Does what the nested window's return would do, so the test can check that dialog 12 is
      // current again.
      app().CurrentDialogID = app().ReturnDialogID2;
    };
    SetContainerValue(0, 12, 3, "Action", "GOSUB_7", false);
    w.Button_Click(0);
    w.showNextLevel = nullptr;
  });
  EXPECT_EQ(returnTo, 12);
  EXPECT_EQ(shownDialog, 7);
  // The nested dialog's tree node key is "N" followed by its number.
  EXPECT_EQ(nodeKey, "N7");
  EXPECT_EQ(app().CurrentDialogID, 12);
}

// The dialog a button's "GOSUB" opens one level deeper: the number from the
// seventh character on.
TEST_F(VerbTest, NestingOpensTheDialogAfterTheSixthCharacter) {
  struct Case {
    const char* text;
    int32_t opened;
  } cases[] = {{"GOSUB 13", 13}, {"GOSUB_13", 13}, {"GOSUB13", 3}, {"GOSUB113", 13}, {"GOSUB1", 0}};
  for (const Case& c : cases) {
    int32_t opened = 0;
    app().CurrentDialogID = 12;
    whileOpen([&](ModalDialog& w) {
      w.showNextLevel = [&](ModalDialog&) {
        opened = app().CurrentDialogID;
        app().CurrentDialogID = app().ReturnDialogID2;
      };
      SetContainerValue(0, 12, 3, "Action", c.text, false);
      QTest::mouseClick(w.dialogPanel()->pools.Button[0], Qt::LeftButton);
      w.showNextLevel = nullptr;
    });
    EXPECT_EQ(opened, c.opened) << c.text;
  }
}

// A dialog without rows would open a window that nothing closes.
TEST_F(VerbTest, NestingToADialogWithoutRowsIsRefused) {
  bool opened = false;
  whileOpen([&](ModalDialog& w) {
    w.showNextLevel = [&](ModalDialog&) { opened = true; };
    SetContainerValue(0, 12, 3, "Action", "GOSUB 9", false);
    w.Button_Click(0);
    w.showNextLevel = nullptr;
  });
  EXPECT_FALSE(opened);
  // The refused nesting leaves dialog 12 current and shows exactly this one message.
  EXPECT_EQ(app().CurrentDialogID, 12);
  EXPECT_EQ(messages(), std::vector<std::string>{"Keine Dialognummer in der Datenbank gefunden!"});
}

TEST_F(VerbTest, WithoutASecondLevelNestingSaysSoAndStays) {
  whileOpen([&](ModalDialog& w) {
    // Without a handler for the second level, the nesting shows a message and dialog 12 stays
    // current.
    w.showNextLevel = nullptr;
    SetContainerValue(0, 12, 3, "Action", "GOSUB 7", false);
    w.Button_Click(0);
  });
  EXPECT_EQ(app().CurrentDialogID, 12);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("nicht verfügbar"), std::string::npos);
}

}  // namespace
}  // namespace kav::program::testing
