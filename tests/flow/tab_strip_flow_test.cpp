// Tab strips with two tabbed dialogs in a manufacturer's data: each window's
// strip belongs to its own dialog, at every level. Its cards open that
// dialog's cards, whatever dialog the start or another window made a strip
// for; a tabbed dialog shows its strip when it is opened again after
// "Übernehmen" or over a window whose cards are in use.
//
// The fixture beside the demo's "Ausstattung der Wand" (dialog 50: cards
// "Betätigung", "Anschluss" 52, "Zubehör" 53): dialog 96 "Zubehörpaket" with
// the cards "Paket" and "Extras" (dialog 98), a tree node of its own and a
// window row that the start reads after dialog 50's; "Ausstattung..." in
// dialog 96 opens dialog 50 one level deeper, and "Paket..." in dialog 50
// opens dialog 96 one level deeper again.
#include <gtest/gtest.h>

#include <QImage>
#include <QTabBar>

#include <functional>
#include <string>
#include <utility>

#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

void addSecondTabbedDialog(const ProgramFolder& folder) {
  execute(folder / kDialogDb,
          "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, WindowCaption,"
          " Action, TabIndex, TabCardAnzahl) VALUES"
          " (9601, 96, 'aCard', 2, 2, 400, 24, 'Paket|Extras', 'Zubehörpaket', '', 0, 2),"
          " (9602, 96, 'Label', 16, 44, 200, 20, 'Paketkarte', '', '', 0, 0),"
          " (9603, 96, 'Button', 16, 200, 140, 28, 'Ausstattung...', '', 'GOSUB 50', 1, 0),"
          " (9604, 96, 'Button', 164, 200, 112, 28, 'Übernehmen', '', 'RETDB', 2, 0),"
          " (9605, 96, 'Button', 284, 200, 100, 28, 'Abbrechen', '', 'RETCA', 3, 0),"
          " (9801, 98, 'Label', 16, 44, 200, 20, 'Extrakarte', '', '', 0, 0),"
          " (9802, 98, 'Button', 164, 200, 112, 28, 'Übernehmen', '', 'RETDB', 1, 0),"
          " (9803, 98, 'Button', 284, 200, 100, 28, 'Abbrechen', '', 'RETCA', 2, 0),"
          " (9506, 50, 'Button', 16, 360, 140, 28, 'Paket...', '', 'GOSUB 96', 6, 0);"
          "INSERT INTO ModalFramework (ID, DialogID, ResizeDialog, Systemfarben, WindowBackColor, DialogBackColor,"
          " WindowHeight, WindowWidth, WindowLeft, WindowTop, CenterWindow, DialogLeft, DialogTop, DialogHeight,"
          " DialogWidth) VALUES (15, 96, 0, 0, 16052460, 16448250, 280, 420, 0, 0, -1, 4, 30, 240, 404);"
          "INSERT INTO Tree (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID, BMPFilename, BMPFilenameEx,"
          " Info, Dateiname, RTF, PDF, DoLoad) VALUES (19, 4, 'Zubehörpaket', 0, 0, 0, 96, '', '', '', '', 0, 0,"
          " -1);");
}

// The captions of the window's tab strip; none when it shows no strip.
std::vector<std::string> cards(Window& w) {
  std::vector<std::string> captions;
  for (QTabBar* tabs : w.widget()->findChildren<QTabBar*>()) {
    for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) captions.push_back(tabs->tabText(i).toStdString());
  }
  return captions;
}

// A click on the tab card `name`.
void clickCard(Window& w, const std::string& name) {
  for (QTabBar* tabs : w.widget()->findChildren<QTabBar*>()) {
    for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) {
      if (tabs->tabText(i).toStdString() == name) return w.click(tabs, tabs->tabRect(i).center());
    }
  }
  ADD_FAILURE() << "no tab card \"" << name << "\" in \"" << w.caption() << "\"";
}

using Captions = std::vector<std::string>;
const Captions kEquipmentCards{"Betätigung", "Anschluss", "Zubehör"};
const Captions kPackageCards{"Paket", "Extras"};

class TabStripFlow : public StartedProgramTest {
 protected:
  void SetUp() override {
    addSecondTabbedDialog(folder);
    StartedProgramTest::SetUp();
    // The equipment belongs to a wall.
    inModal([&] { main->click("Neue Wand"); }, [&](Window& w) { w.click("Übernehmen"); });
  }
};

// The start reads the second tabbed dialog last; the first one's cards are
// still its own.
TEST_F(TabStripFlow, TheCardsOfAStripOpenTheirOwnDialogs) {
  Captions shown;
  bool connection = false, accessories = false;
  inModal([&] { main->clickTreeNode("Ausstattung"); },
          [&](Window& w) {
            shown = cards(w);
            clickCard(w, "Anschluss");
            connection = w.isOpen() && w.fieldBeside("Anschlussbogen:");
            clickCard(w, "Zubehör");
            accessories = w.isOpen() && w.fieldBeside("Anzahl Ablagen:");
            w.click("Abbrechen");
          });
  EXPECT_EQ(shown, kEquipmentCards);
  EXPECT_TRUE(connection);
  EXPECT_TRUE(accessories);
}

// Accepted on a card and opened again, the dialog shows its strip.
TEST_F(TabStripFlow, ADialogOpenedAgainAfterAcceptingShowsItsStrip) {
  inModal([&] { main->clickTreeNode("Zubehörpaket"); },
          [&](Window& w) {
            clickCard(w, "Extras");
            w.click("Übernehmen");
          });
  Captions shown;
  bool extras = false;
  inModal([&] { main->clickTreeNode("Zubehörpaket"); },
          [&](Window& w) {
            shown = cards(w);
            clickCard(w, "Extras");
            extras = w.isOpen() && w.find("Extrakarte");
            w.click("Abbrechen");
          });
  EXPECT_EQ(shown, kPackageCards);
  EXPECT_TRUE(extras);
}

// The levels over each other, each opened while the cards of the window
// below are in use: every window shows its own dialog's strip and its cards
// open that dialog's cards; once the windows over it have closed, the
// cards of a window are still its own.
TEST_F(TabStripFlow, EachLevelShowsItsOwnStripAndItsCardsOpenItsDialogs) {
  struct Level {
    Captions shown;
    bool ownCard = false;
    bool ownCardAfterwards = false;
  } levels[3];
  std::function<void(Window&, int)> atLevel = [&](Window& w, int depth) {
    Level& level = levels[depth - 1];
    level.shown = cards(w);
    const bool package = depth != 2;
    // The second card, then back to the first, which opens the next level.
    clickCard(w, package ? "Extras" : "Anschluss");
    level.ownCard = w.isOpen() && (package ? w.find("Extrakarte") : w.fieldBeside("Anschlussbogen:")) != nullptr;
    clickCard(w, package ? "Paket" : "Betätigung");
    if (depth < 3) {
      inModal([&] { w.click(package ? "Ausstattung..." : "Paket..."); },
              [&](Window& over) { atLevel(over, depth + 1); });
    }
    clickCard(w, package ? "Extras" : "Zubehör");
    level.ownCardAfterwards =
        w.isOpen() && (package ? w.find("Extrakarte") : w.fieldBeside("Anzahl Ablagen:")) != nullptr;
    w.click("Abbrechen");
  };
  inModal([&] { main->clickTreeNode("Zubehörpaket"); }, [&](Window& w) { atLevel(w, 1); });
  for (int depth = 1; depth <= 3; ++depth) {
    SCOPED_TRACE("level " + std::to_string(depth));
    const Level& level = levels[depth - 1];
    EXPECT_EQ(level.shown, depth == 2 ? kEquipmentCards : kPackageCards);
    EXPECT_TRUE(level.ownCard);
    EXPECT_TRUE(level.ownCardAfterwards);
  }
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The cards by the keyboard alone, as a tab widget's: Strg+Bild ab and
// Strg+Tab choose the next card, Strg+Umschalt+Tab and Strg+Bild auf the one
// before, wherever the focus is (a focused drop-down list keeps its entry);
// the Tab key reaches the strip, whose arrow keys then choose the card.
TEST_F(TabStripFlow, TheCardsAreReachedAndChosenByTheKeyboardAlone) {
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* card;
  } const steps[] = {
      {Qt::Key_PageDown, Qt::ControlModifier, "Anschluss"},
      {Qt::Key_Tab, Qt::ControlModifier, "Zubehör"},
      {Qt::Key_Tab, Qt::ControlModifier, "Betätigung"},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Zubehör"},
      {Qt::Key_PageUp, Qt::ControlModifier, "Anschluss"},
      {Qt::Key_PageUp, Qt::ControlModifier, "Betätigung"},
  };
  // The caption of the card shown.
  auto shownCard = [](Window& w) -> std::string {
    for (QTabBar* tabs : w.widget()->findChildren<QTabBar*>())
      if (tabs->isVisible()) return tabs->tabText(tabs->currentIndex()).toStdString();
    return {};
  };
  std::string plate;
  inModal([&] { main->clickTreeNode("Ausstattung"); }, [&](Window& w) {
    QWidget* list = w.fieldBeside("Betätigungsplatte:");
    for (int i = 0; i < 20 && w.focusedControl() != list; ++i) w.press(Qt::Key_Tab);
    ASSERT_EQ(w.focusedControl(), list) << "Tab never reaches the first field";
    plate = Window::text(list);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.card);
      w.press(step.key, step.modifiers);
      EXPECT_EQ(shownCard(w), step.card);
    }
    EXPECT_EQ(Window::text(w.fieldBeside("Betätigungsplatte:")), plate);

    // The Tab key comes round to the strip.
    for (int i = 0; i < 20 && !qobject_cast<QTabBar*>(w.focused()); ++i) w.press(Qt::Key_Tab);
    ASSERT_NE(qobject_cast<QTabBar*>(w.focused()), nullptr) << "Tab never reaches the strip";
    w.press(Qt::Key_Right);
    EXPECT_EQ(shownCard(w), "Anschluss");
    EXPECT_NE(w.fieldBeside("Anschlussbogen:"), nullptr);
    // Back to the first card's field, which holds its entry: Umschalt+Tab
    // from the first field reaches the strip.
    w.press(Qt::Key_Left);
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.focusedControl(), w.fieldBeside("Betätigungsplatte:"));
    w.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(qobject_cast<QTabBar*>(w.focused()), nullptr);
    w.press(Qt::Key_Return, Qt::ControlModifier);
  });
  inModal([&] { main->clickTreeNode("Ausstattung"); }, [&](Window& w) {
    EXPECT_EQ(Window::text(w.fieldBeside("Betätigungsplatte:")), plate);
    w.press(Qt::Key_Escape);
  });
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// The strip that has the focus shows it: reached with the Tab key (and
// after a card is chosen with the arrow keys), its chosen card is framed in
// the colour the focused controls are framed in, which the strip without
// the focus does not show.
TEST_F(TabStripFlow, TheFocusedStripShowsAFocusFrame) {
  inModal([&] { main->clickTreeNode("Ausstattung"); }, [&](Window& w) {
    for (int i = 0; i < 20 && !qobject_cast<QTabBar*>(w.focused()); ++i) w.press(Qt::Key_Tab);
    auto* strip = qobject_cast<QTabBar*>(w.focused());
    ASSERT_NE(strip, nullptr) << "Tab never reaches the strip";
    // The pixels of the chosen card in the focus colour, with the focus and
    // without it.
    const auto framed = [&] {
      const QImage withFocus = strip->grab(strip->tabRect(strip->currentIndex())).toImage();
      w.press(Qt::Key_Tab);
      EXPECT_NE(w.focused(), strip);
      const QImage without = strip->grab(strip->tabRect(strip->currentIndex())).toImage();
      w.press(Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(w.focused(), strip);
      const QColor highlight = strip->palette().color(QPalette::Highlight);
      int pixels = 0;
      for (int y = 0; y < withFocus.height(); ++y)
        for (int x = 0; x < withFocus.width(); ++x)
          if (withFocus.pixelColor(x, y) == highlight && without.pixelColor(x, y) != highlight) ++pixels;
      return std::pair{pixels, withFocus.width() + withFocus.height()};
    };
    for (const char* step : {"Tab", "Right"}) {
      SCOPED_TRACE(step);
      if (std::string(step) == "Right") w.press(Qt::Key_Right);
      const auto [pixels, edge] = framed();
      // At least half round the card's edge.
      EXPECT_GE(pixels, edge) << "the focus shows in " << pixels << " pixels";
    }
    w.press(Qt::Key_Escape);
  });
}

}  // namespace
}  // namespace kav::flow
