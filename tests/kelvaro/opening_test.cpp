// The KELVARO windows opened over the demo main window, the way its button
// bar opens them: the tender lies over the main window and marks itself open
// while it is; the data sheet has the main window's size, centred on the
// screen, is empty for a dialog without a sheet and leaves "Bereit..." in
// the status bar when it closes.

#include <gtest/gtest.h>

#include <algorithm>

#include <QTest>
#include <QTimer>

#include <filesystem>

#include "platform/controls/status_bar.h"
#include "platform/forms/application.h"
#include "platform/forms/units.h"
#include "platform/ui/recording_ui.h"
#include "program/lists/windows/document_windows.h"
#include "program/lists/kelvaro/frm_datenblatt_kelvaro.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/windows/list_windows.h"
#include "tests/program/demo_main_window.h"

namespace kav::documents::kelvaro {
namespace {

using program::app;

class Opening : public program::testing::DemoMainWindowTest {
 protected:
  void SetUp() override {
    lists = std::make_shared<DocumentWindows>(std::make_shared<walllists::WallListWindows>());
    startMainWindow("kelvaro-opening", lists);
  }

  struct Seen {
    bool shown = false;
    std::string caption, listOpen;
    int left = 0, top = 0, width = 0, height = 0;
    bool empty = false;
  };
  // Opens the window modally and looks at it before closing it.
  Seen openAndClose(program::ListWindow which, const char* name) {
    Seen seen;
    QTimer::singleShot(0, [&] {
      for (forms::Form* f : forms::Form::loadedForms()) {
        if (f->name() != name) continue;
        EXPECT_TRUE(QTest::qWaitForWindowActive(f->window()));
        seen = {true,      f->caption(), program::GetContainerValue(0, -2, 0, "frmListenOpen"),
                f->left(), f->top(),     f->width(), f->height(), false};
        if (auto* sheet = dynamic_cast<frmDatenblatt_KELVARO*>(f)) {
          seen.empty = sheet->document().document().part(textdoc::kMainText).length() <= 1;
        }
        f->window()->close();
      }
    });
    lists->show(which, *frame, true);
    return seen;
  }

  std::shared_ptr<DocumentWindows> lists;
};

TEST_F(Opening, TheDataSheetOfADialogWithoutASheetIsEmpty) {
  app().CurrentDialogID = 7;
  frame->sbStatus()->panel(1)->setText("Bearbeiten");
  const Seen seen = openAndClose(program::ListWindow::DatenblattKELVARO, "frmDatenblatt_KELVARO");
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.caption, "kelvaro - Datenblatt");
  EXPECT_TRUE(seen.empty);
  // The main window's size, within the screen.
  EXPECT_EQ(seen.width, std::min(frame->width(), forms::screenWidth()));
  EXPECT_EQ(seen.height, std::min(frame->height(), forms::screenHeight()));
  // Centred on the screen; a window larger than the screen starts at its edge.
  EXPECT_NEAR(seen.left, std::max(0, (forms::screenWidth() - frame->width()) / 2), 30);
  EXPECT_NEAR(seen.top, std::max(0, (forms::screenHeight() - frame->height()) / 2), 30);
  EXPECT_EQ(frame->sbStatus()->panel(1)->text(), "Bereit...");
  EXPECT_TRUE(ui.events().empty());
}

TEST_F(Opening, TheTenderLiesOverTheMainWindowWhileItIsOpen) {
  // The demo edition is no KELVARO edition: the window opens, builds nothing.
  program::SetContainerValue(0, -2, 0, "frmListenDatei", "Ausschreibung", false);
  const Seen seen = openAndClose(program::ListWindow::AusschreibungKELVARO, "frmAusschreibung_KELVARO");
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.listOpen, "-1");
  EXPECT_NEAR(seen.left, frame->left(), 30);
  EXPECT_NEAR(seen.top, frame->top(), 30);
  // The main window's size, within the screen.
  EXPECT_EQ(seen.width, std::min(frame->width(), forms::screenWidth()));
  EXPECT_EQ(seen.height, std::min(frame->height(), forms::screenHeight()));
  EXPECT_EQ(program::GetContainerValue(0, -2, 0, "frmListenOpen"), "0");
  EXPECT_TRUE(ui.events().empty());
}

}  // namespace
}  // namespace kav::documents::kelvaro
