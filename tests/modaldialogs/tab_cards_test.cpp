// The tab strip of the modal window: made from a dialog's "aCard" element,
// left alone by later builds from the container once its cards are in use,
// and its cards choosing the dialogs counted from the one that made it.
#include <functional>

#include "platform/controls/tab_strip.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/tab_strip_entries.h"
#include "tests/modaldialogs/modal_fixture.h"

namespace kav::program::testing {
namespace {

class TabCardTest : public ModalTest {
 protected:
  void SetUp() override {
    // Dialog 14: ID 1, a strip of three cards 300 pixels wide; dialog 15:
    // ID 2, a strip that gives no number of cards.
    rows("DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabCardAnzahl",
         "(14, 'aCard', 0, 0, 300, 25, 'Eins|Zwei||Drei|', 3),"
         "(15, 'aCard', 0, 0, 240, 25, 'A|B', 0)");
    openableDialogs();
  }
  std::string main(const char* name) { return GetContainerValue(0, kMainWindowDialog, 0, name, 0); }
};

TEST_F(TabCardTest, TheBuildFromTheTableMakesTheStrip) {
  std::vector<std::string> captions;
  int tabWidth = 0;
  QRect geometry;
  whileOpen([&](ModalDialog& w) {
    app().CurrentDialogID = 14;
    w.SetDialogFromDatabase();
    controls::TabStrip* s = w.aCard();
    for (int i = 1; i <= s->tabCount(); ++i) captions.push_back(s->caption(i));
    tabWidth = s->tabWidth();
    geometry = s->geometry();
  });
  EXPECT_EQ(captions, (std::vector<std::string>{"Eins", "Zwei", "Drei"}));
  EXPECT_EQ(tabWidth, 90);
  EXPECT_EQ(geometry, QRect(2, 2, 300, 25));
  EXPECT_EQ(main("TabCardDialogID"), "14");
  EXPECT_EQ(main("bTabActive"), "0");
  EXPECT_EQ(item(14, 1, "Width"), "300");  // pixels, not twips
}

// The cards count from the dialog that "TabCardDialogID" names when the
// action library set it; one that the program wrote for another window's
// strip (a window over this one, or start-up) leaves the window with its
// own strip's dialog.
TEST_F(TabCardTest, CardsChooseTheDialogsCountedFromTheStripsDialog) {
  struct Case {
    const char* name;
    std::function<void()> leave;  // what the entry is left with
    std::vector<int32_t> dialogs;  // of the cards 1, 2 and 3
  } const cases[] = {
      {"the window's own", [] {}, {14, 16, 17}},
      {"another window's", [] { writeTabStripEntry("TabCardDialogID", "50"); }, {14, 16, 17}},
      {"the action library's", [] { SetContainerValue(0, kMainWindowDialog, 0, "TabCardDialogID", "50", false); },
       {50, 52, 53}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> chosen;
    int32_t whileLoading = 0;
    app().CurrentDialogID = 12;
    whileOpen([&](ModalDialog& w) {
      app().CurrentDialogID = 14;
      w.SetDialogFromDatabase();
      c.leave();
      for (int card : {1, 2, 3}) {
        w.aCard()->setSelectedIndex(card);
        w.aCard_Click();
        chosen.push_back(app().CurrentDialogID);
      }
      app().bDialogLoading = -1;
      w.aCard()->setSelectedIndex(1);
      w.aCard_Click();
      whileLoading = app().CurrentDialogID;
      app().bDialogLoading = 0;
    });
    EXPECT_EQ(chosen, c.dialogs);
    EXPECT_EQ(whileLoading, c.dialogs.back());
    EXPECT_EQ(main("bTabActive"), "-1");
  }
}

TEST_F(TabCardTest, ABuildFromTheContainerLeavesAnActiveStripAlone) {
  std::vector<int> counts;
  whileOpen([&](ModalDialog& w) {
    app().CurrentDialogID = 14;
    w.SetDialogFromDatabase();
    SetContainerValue(0, 14, 1, "Caption", "Neu", false);
    // A card chosen, then the first again: its dialog is built from the
    // container with the strip in use.
    w.aCard()->setSelectedIndex(2);
    w.aCard_Click();
    w.aCard()->setSelectedIndex(1);
    w.aCard_Click();
    w.aCard()->setSelectedIndex(2);
    w.SetDialogFromMemory();
    counts.push_back(w.aCard()->tabCount());
    counts.push_back(w.aCard()->selectedIndex());
    counts.push_back(w.aCard()->caption(1) == "Eins");
  });
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
}

// A window's first build from the container makes its strip, unless the
// action library set "bTabActive" to "-1" (the strip is built and must be
// left alone); a "-1" that another window's cards left behind does not keep
// a new window without its strip.
TEST_F(TabCardTest, ANewWindowsBuildFromTheContainerMakesItsStripUnlessTheLibrarySaysItIsBuilt) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    int tabs;
  } const cases[] = {
      {"another window's cards in use", [] { writeTabStripEntry("bTabActive", "-1"); }, 3},
      {"the action library's", [] { SetContainerValue(0, kMainWindowDialog, 0, "bTabActive", "-1", false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app().CurrentDialogID = 12;
    whileOpen([&](ModalDialog& w) {
      app().CurrentDialogID = 14;
      w.SetDialogFromDatabase();
    });
    int tabs = -1;
    bool visible = false;
    app().CurrentDialogID = 12;
    whileOpen([&](ModalDialog& w) {
      app().CurrentDialogID = 14;
      c.leave();
      w.SetDialogFromMemory();
      tabs = w.aCard()->tabCount();
      visible = w.aCard()->isVisible();
    });
    EXPECT_EQ(visible, c.tabs > 0);
    if (c.tabs > 0) {
      EXPECT_EQ(tabs, c.tabs);
    }
  }
}

TEST_F(TabCardTest, AStripWithoutANumberOfCardsIsPlacedAndKeepsItsTabWidth) {
  struct Shown {
    bool visible;
    int tabWidth;
    std::vector<std::string> captions;
    bool operator==(const Shown&) const = default;
  };
  auto shown = [](ModalDialog& w) {
    controls::TabStrip* s = w.aCard();
    Shown out{s->isVisible(), s->tabWidth(), {}};
    for (int i = 1; i <= s->tabCount(); ++i) out.captions.push_back(s->caption(i));
    return out;
  };
  int startWidth = 0;
  Shown fromTable, fromContainer;
  whileOpen([&](ModalDialog& w) {
    startWidth = w.aCard()->tabWidth();
    app().CurrentDialogID = 15;
    w.SetDialogFromDatabase();
    fromTable = shown(w);
    // After the strip of three cards, dialog 15 from the container.
    app().CurrentDialogID = 14;
    w.SetDialogFromDatabase();
    SetContainerValue(0, kMainWindowDialog, 0, "bTabActive", "0", false);
    app().CurrentDialogID = 15;
    w.SetDialogFromMemory();
    fromContainer = shown(w);
  });
  EXPECT_EQ(fromTable, (Shown{true, startWidth, {"A", "B"}}));
  EXPECT_EQ(fromContainer, (Shown{true, 90, {"A", "B", "Drei"}}));
  EXPECT_EQ(main("bTabActive"), "-1");
}

}  // namespace
}  // namespace kav::program::testing
