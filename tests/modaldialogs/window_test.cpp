// The first-level modal window: opening from the main window, its layout
// from table ModalFramework, building its dialog from table Dialog and from
// the container, the modal refresh and the window's own events.
#include <QApplication>
#include <QTimer>

#include "platform/controls/bar.h"
#include "platform/controls/panel.h"
#include "platform/forms/buttons.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/modaldialogs/modal_fixture.h"

namespace kav::program::testing {
namespace {

// Tests for the first-level modal window opened for dialog 12, with SetUp preparing the fixture's
// dialogs before each test. Each test writes values into the container with SetContainerValue
// (dialog, element, key, value), then opens the window through whileOpen. It copies what the
// window shows inside the callback, while the window still exists, and asserts on those copies
// afterwards. An optional second callback opens the window another way, here from the main frame's
// tree.
class WindowTest : public ModalTest {
 protected:
  void SetUp() override { openableDialogs(); }
};

TEST_F(WindowTest, SetDialogShowsTheWindowModallyBuiltFromTheContainer) {
  SetContainerValue(0, 12, 2, "Caption", "Schulze", false);
  bool modalShown = false;
  std::string caption, editText;
  whileOpen([&](ModalDialog& w) {
    modalShown = w.isShownModally() && QApplication::activeModalWidget() == w.window();
    caption = w.caption();
    editText = w.dialogPanel()->pools.Edit[0]->textValue();
  });
  EXPECT_TRUE(modalShown);
  EXPECT_EQ(caption, "Kunde");
  EXPECT_EQ(editText, "Schulze");
  EXPECT_EQ(app().bInSubDialog, -1);  // only a closing verb clears it
}

TEST_F(WindowTest, TheMainTreeOpensItForTheFirstProduct) {
  bool shown = false;
  // The second callback opens the window from the main frame's tree instead of the fixture's
  // default path, and the dialog chosen must be 12 with product index 1.
  whileOpen([&](ModalDialog& w) { shown = w.isShownModally() && app().CurrentDialogID == 12; },
            [&] { frame->SetTreeDialog(); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(app().CurrentProductIndex, 1);
}

TEST_F(WindowTest, EveryOpeningLoadsTheWindowAfresh) {
  std::vector<std::string> texts;
  for (const char* name : {"Schmidt", "Weber"}) {
    SetContainerValue(0, 12, 2, "Caption", name, false);
    // Each pass writes a different name before opening, so seeing "Schmidt" then "Weber" shows
    // that the second opening read the container again rather than reusing the first window's
    // contents.
    whileOpen([&](ModalDialog& w) { texts.push_back(w.dialogPanel()->pools.Edit[0]->textValue()); });
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Schmidt", "Weber"}));
}

TEST_F(WindowTest, BuildingFromTheTableWritesTheDefinitionAndTheCaption) {
  std::string caption, editText, stored;
  whileOpen([&](ModalDialog& w) {
    SetContainerValue(0, 12, 2, "Caption", "Schulze", false);
    SetContainerValue(0, 12, 0, "ModalWindowCaption", "alt", false);
    w.setCaption("");
    // The container values written above lose to table Dialog. The edit shows "Meier" rather than
    // "Schulze", and the caption shows "Kunde" rather than "alt". Both container entries are
    // overwritten with the table's values.
    w.SetDialogFromDatabase();
    caption = w.caption();
    editText = w.dialogPanel()->pools.Edit[0]->textValue();
    stored = item(12, 0, "ModalWindowCaption");
  });
  EXPECT_EQ(caption, "Kunde");
  EXPECT_EQ(editText, "Meier");
  EXPECT_EQ(stored, "Kunde");
  EXPECT_EQ(item(12, 2, "Caption"), "Meier");
}

TEST_F(WindowTest, GeometryComesFromTableModalFramework) {
  QRect panel, bar;
  QPoint panelOnWindow;
  QSize inner;
  whileOpen([&](ModalDialog& w) {
    panel = w.wndModalChild()->geometry();
    panelOnWindow = w.wndModalChild()->mapTo(w.window(), QPoint(0, 0));
    bar = w.ActiveBar21()->geometry();
    inner = w.window()->size();
  });
  // Row of dialog 12: 500 x 400 pixels, the panel at (3, 5) 480 x 300; the
  // action bar lies above it and the window grows by its height.
  ASSERT_GT(bar.height(), 0);
  EXPECT_EQ(bar.topLeft(), QPoint(0, 0));
  EXPECT_EQ(inner, QSize(500, 400 + bar.height()));
  EXPECT_EQ(panel, QRect(3, 5, 480, 300));
  // The panel's (3, 5) is measured below the bar, so on the window its y grows by the bar's
  // height; a 30-pixel bar would place it at (3, 35).
  EXPECT_EQ(panelOnWindow, QPoint(3, 5 + bar.height()));
}

TEST_F(WindowTest, ModalRefreshShowsVisibilityAndEditableCaptions) {
  struct Case {
    int32_t element;
    const char* key;
    const char* value;
  };
  std::string labelText, buttonEnabled;
  bool editVisible = true, buttonOn = true;
  whileOpen([&](ModalDialog& w) {
    // Three container writes come before a single refresh. Element 2 is the edit, which gets
    // hidden. Element 1 is the label, which gets a new caption. Element 3 is the button, which
    // gets disabled.
    for (Case c : {Case{2, "IsVisible", "0"}, Case{1, "Caption", "Kundin"}, Case{3, "Active", "0"}}) {
      SetContainerValue(0, 12, c.element, c.key, c.value, false);
    }
    w.UpdateModalDialog();
    DialogPanel& p = *w.dialogPanel();
    editVisible = !p.pools.Edit[0]->isHidden();
    labelText = p.pools.Label[0]->caption();
    buttonOn = p.pools.Button[0]->isEnabled();
  });
  EXPECT_FALSE(editVisible);
  EXPECT_EQ(labelText, "Kundin");  // IsEdit is set on the label
  EXPECT_FALSE(buttonOn);
  // The refresh must leave the loading flag cleared once it returns.
  EXPECT_EQ(app().bDialogLoading, 0);
}

TEST_F(WindowTest, ResizeFollowsOrKeepsTheWindowSize) {
  // A value of 0 lets the area in app() follow the new window size, and -1 keeps it as it was.
  for (int16_t keep : {int16_t(0), int16_t(-1)}) {
    app().bResizeComponents = keep;
    int16_t areaWidth = 0, startWidth = 0;
    int innerWidth = 0;
    whileOpen([&](ModalDialog& w) {
      startWidth = app().ModalDialogArea.Width;
      w.move(w.left(), w.top(), w.width() + 150, w.height());
      // The window system answers the change in its own time.
      for (int i = 0; i < 20 && app().ModalDialogArea.Width == startWidth; ++i) QApplication::processEvents();
      QApplication::processEvents();
      areaWidth = app().ModalDialogArea.Width;
      innerWidth = w.window()->width();
    });
    if (keep) {
      EXPECT_EQ(areaWidth, startWidth);
      // The window's interior stays at the row's 500 pixels.
      EXPECT_EQ(innerWidth, 500);
    } else {
      EXPECT_EQ(areaWidth, startWidth + 10);
    }
  }
}

TEST_F(WindowTest, LayoutFactorsCountAsOneWhileTheRowAsksForItsOwnSize) {
  // Dialog 13's row has ResizeDialog set.
  app().ScaleX = 1.25f;
  app().CurrentDialogID = 13;
  markModal(13, "Skaliert");
  std::string left;
  whileOpen([&](ModalDialog& w) {
    w.SetDialogFromDatabase();
    left = item(13, 5, "Left");
  });
  EXPECT_EQ(left, "1500");  // 100 pixels of 15 twips, unscaled
  // The scale factor set before the build is unchanged afterwards.
  EXPECT_FLOAT_EQ(app().ScaleX, 1.25f);
}

TEST_F(WindowTest, ActivationFocusesTheMarkedTextField) {
  // The value -1 marks element 2, the edit, as the field that takes focus when the window is
  // activated.
  SetContainerValue(0, 12, 2, "bGotFocus", "-1", false);
  bool focused = false;
  whileOpen([&](ModalDialog& w) {
    w.window()->activateWindow();
    QApplication::processEvents();
    focused = w.dialogPanel()->pools.Edit[0]->hasFocus();
  });
  EXPECT_TRUE(focused);
}

TEST_F(WindowTest, AVerbThatClosesTheWindowDuringARefreshEndsItSafely) {
  // The refresh lets pending input run; a queued accept closes the window
  // while the refresh is still on the stack.
  bool closed = false;
  whileOpen([&](ModalDialog& w) {
    // singleShot with 0 queues the click, so it runs only once UpdateModalDialog processes pending
    // events; button 0 is the verb that closes the window.
    QTimer::singleShot(0, [&w] { w.Button_Click(0); });
    w.UpdateModalDialog();
    closed = !w.isLoaded();
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(app().bInSubDialog, 0);
  EXPECT_EQ(app().bDialogLoading, 0);
}

}  // namespace
}  // namespace kav::program::testing
