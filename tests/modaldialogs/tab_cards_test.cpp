// The tab strip of the modal window: made from a dialog's "aCard" element,
// left alone by later builds from the container once its cards are in use,
// and its cards choosing the dialogs counted from the one that made it.
#include "platform/controls/tab_strip.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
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

// The window's own strip counts, not what the container last noted for
// another window's.
TEST_F(TabCardTest, CardsChooseTheDialogsCountedFromTheStripsDialog) {
  struct Case {
    int card;
    int32_t dialog;
  } cases[] = {{1, 14}, {2, 16}, {3, 17}};
  std::vector<int32_t> chosen;
  int32_t whileLoading = 0;
  whileOpen([&](ModalDialog& w) {
    app().CurrentDialogID = 14;
    w.SetDialogFromDatabase();
    SetContainerValue(0, kMainWindowDialog, 0, "TabCardDialogID", "50", false);
    for (const Case& c : cases) {
      w.aCard()->setSelectedIndex(c.card);
      w.aCard_Click();
      chosen.push_back(app().CurrentDialogID);
    }
    app().bDialogLoading = -1;
    w.aCard()->setSelectedIndex(1);
    w.aCard_Click();
    whileLoading = app().CurrentDialogID;
    app().bDialogLoading = 0;
  });
  EXPECT_EQ(chosen, (std::vector<int32_t>{14, 16, 17}));
  EXPECT_EQ(whileLoading, 17);
  EXPECT_EQ(main("bTabActive"), "-1");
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
