// The wall-list window opened by the demo main window's tender button: the
// window lies over the main window's lower part, closes and opens again.

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

#include "platform/forms/application.h"
#include "platform/forms/units.h"
#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "program/lists/ol/frm_listen_ol.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/windows/list_windows.h"
#include "tests/program/demo_main_window.h"

namespace kav::walllists {
namespace {

using program::app;

class FrameTest : public program::testing::DemoMainWindowTest {
 protected:
  void SetUp() override {
    lists = std::make_shared<WallListWindows>();
    startMainWindow("walllists-frame", lists);
  }
  void TearDown() override {
    lists->unloadListenOL();
    DemoMainWindowTest::TearDown();
  }

  std::shared_ptr<WallListWindows> lists;
};

TEST_F(FrameTest, TheTenderButtonOpensTheWindowOverTheMainWindow) {
  // A new wall with the standard values, accepted.
  app().DialogContainer.call("Action", {1, 20, std::string("Action20")});
  app().DialogContainer.call("Action", {1, 20, std::string("Action225")});
  frame->cmdButtonBar_Click(4);
  EXPECT_EQ(program::GetContainerValue(0, -2, 0, "frmListenDatei"), "Ausschreibung");
  forms::Form* window = lists->listenOL();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->caption(), "Ausschreibung");
  EXPECT_EQ(program::GetContainerValue(0, -2, 0, "frmListenOpen"), "-1");
  // Normal main window: as wide as it, ending where the main window's status
  // bar begins (the status bar stays in sight).
  EXPECT_EQ(window->width(), frame->width());
  EXPECT_EQ(window->left(), frame->left());
  EXPECT_EQ(window->top() + window->height(), frame->statusBarTop());
  EXPECT_LE(frame->statusBarTop(), frame->top() + frame->height());
  auto* list = static_cast<frmListenOL*>(window);
  EXPECT_EQ(list->document().cellText(12, 1, 1), "1");

  // A second command replaces the window.
  frame->cmdButtonBar_Click(4);
  ASSERT_NE(lists->listenOL(), nullptr);
  lists->unloadListenOL();
  EXPECT_EQ(lists->listenOL(), nullptr);
}

// "Listen" opens the article list window modally, over the whole main
// window; closing it marks it closed.
TEST_F(FrameTest, TheArticleListWindowCoversTheMainWindow) {
  struct Seen {
    std::string name, caption;
    int left = 0, top = 0, width = 0, height = 0;
  } seen;
  QTimer::singleShot(0, [&] {
    for (forms::Form* f : forms::Form::loadedForms()) {
      if (f->name() != "frmListen") continue;
      EXPECT_TRUE(QTest::qWaitForWindowActive(f->window()));
      seen = {f->name(), f->caption(), f->left(), f->top(), f->width(), f->height()};
      f->window()->close();
    }
  });
  lists->show(program::ListWindow::Listen, *frame, true);
  EXPECT_EQ(seen.name, "frmListen");
  // The modal window's frame settles on activation; its corner may lie one
  // frame border (2 pixels) off.
  EXPECT_NEAR(seen.left, frame->left(), 30);
  EXPECT_NEAR(seen.top, frame->top(), 30);
  // The main window's size, within the screen.
  EXPECT_EQ(seen.width, std::min(frame->width(), forms::screenWidth()));
  EXPECT_EQ(seen.height, std::min(frame->height(), forms::screenHeight()));
  EXPECT_EQ(program::GetContainerValue(0, -2, 0, "frmListenOpen"), "0");
}

// The VELT list window over a maximised main window takes the main window's
// rectangle, as over a normal one (not the panel's, as the article list
// window does).
TEST_F(FrameTest, TheVeltListWindowTakesTheRectangleOfTheMaximisedMainWindow) {
  frame->setWindowState(forms::WindowState::Maximized);
  QApplication::processEvents();
  ASSERT_EQ(frame->windowState(), forms::WindowState::Maximized);
  struct Seen {
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
  } seen;
  QTimer::singleShot(0, [&] {
    for (forms::Form* f : forms::Form::loadedForms()) {
      if (f->name() != "frmListenVELT") continue;
      EXPECT_TRUE(QTest::qWaitForWindowActive(f->window()));
      seen = {f->name(), f->left(), f->top(), f->width(), f->height()};
      f->window()->close();
    }
  });
  lists->show(program::ListWindow::ListenVELT, *frame, true);
  EXPECT_EQ(seen.name, "frmListenVELT");
  EXPECT_NEAR(seen.left, frame->left(), 30);
  EXPECT_NEAR(seen.top, frame->top(), 30);
  // Its frame may add a border (60 twips) to the rectangle it was given.
  EXPECT_NEAR(seen.width, frame->width(), 90);
  EXPECT_NEAR(seen.height, frame->height(), 90);
}

}  // namespace
}  // namespace kav::walllists
