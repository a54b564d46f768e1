// Every dialog of the demo edition built in the main panel, from the table
// and again from the container, with the demo action library.
#include <filesystem>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/panel.h"
#include "platform/controls/tree.h"
#include "platform/forms/control.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/units.h"
#include "platform/ui/recording_ui.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "tests/program/demo_servers.h"

namespace kav::program::testing {
namespace {

class DemoPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("KAV_PROGRAM_DIR") ||
        !std::filesystem::exists(std::string(std::getenv("KAV_PROGRAM_DIR")) + "/OL/OL.mdb")) {
      GTEST_SKIP() << "no demo edition";
    }
    root = copyDemoData("dialogengine_demo");
    resetApp();
    ASSERT_TRUE(startDemoServers(root));
    CountDialogControls();
    CountFrameworkButtons();
    auto engine = std::make_shared<MainPanelEngine>();
    panel = engine.get();
    frame = std::make_unique<Framework>(Neighbours{engine, {}, {}, {}});
    frame->setReleaseServersOnTerminate(false);
    frame->load();
  }
  void TearDown() override {
    if (frame) frame->unload();
    frame.reset();
    resetApp();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // The number of visible controls the panel shows.
  int shownControls() {
    int n = 0;
    for (QWidget* w : frame->wndChild()->findChildren<QWidget*>()) {
      bool element = forms::Control::of(w) == dynamic_cast<forms::Control*>(w) && forms::Control::of(w);
      if ((element || w == frame->Grid()) && w->isVisibleTo(frame->wndChild())) ++n;
    }
    return n;
  }

  ui::RecordingUi ui;
  ui::ScopedHostUi scope{ui};
  std::filesystem::path root;
  std::unique_ptr<Framework> frame;
  MainPanelEngine* panel = nullptr;
};

TEST_F(DemoPanelTest, EveryDialogBuildsFromTheTableAndFromTheContainer) {
  AppState& a = app();
  // The demo's dialogs that have rows in table Dialog.
  for (int32_t dialog : {10, 20, 30, 31, 40, 50, 52, 53, 60, 70, 80, 81, 90, 91, 92, 93, 94}) {
    a.MainDialogID = 0;
    a.bDialogIsModal = 0;
    a.CurrentDialogID = dialog;
    panel->SetDialogFromDatabase();
    int fromTable = shownControls();
    EXPECT_GT(fromTable, 0) << dialog;
    EXPECT_EQ(a.bDialogLoading, 0) << dialog;
    a.CurrentDialogID = dialog;
    panel->SetDialogFromMemory();
    EXPECT_EQ(shownControls(), fromTable) << dialog;
  }
  EXPECT_TRUE(ui.messageTexts().empty()) << ui.messageTexts().front();
}

}  // namespace
}  // namespace kav::program::testing

namespace kav::program::testing {
namespace {

TEST_F(DemoPanelTest, SelectingEveryTreeNodeShowsItsDialog) {
  controls::Tree* tree = frame->trvDialogSS();
  ASSERT_TRUE(tree);
  int shown = 0;
  for (int i = 1; controls::TreeNode* node = tree->nodeAt(i); ++i) {
    frame->trvDialogSS_NodeSelect(*node);
    app().bInSubDialog = 0;  // a modal window would end its sub-dialog on closing
    shown += shownControls() > 0 ? 1 : 0;
  }
  // The panel's nodes: the project and the wall planning (the project's
  // grid); the other dialogs open in the modal window.
  EXPECT_GE(shown, 2);
}

}  // namespace
}  // namespace kav::program::testing

namespace kav::program::testing {
namespace {

// The pictures of node "Bilder" lie on the window's free area: what the user
// sees where they stand is the panel again once another node shows it (a
// dialog, an RTF document, a new project).
TEST_F(DemoPanelTest, PicturesOfANodeStayUnderThePanel) {
  QWidget* w = frame->window();
  w->show();
  controls::Tree* tree = frame->trvDialogSS();
  frame->trvDialogSS_NodeSelect(*tree->node("N10"));
  forms::ImageBox* picture = frame->frmBitmap()[1];
  ASSERT_TRUE(picture && picture->isVisible());
  const QPoint middle = picture->geometry().center();
  EXPECT_EQ(w->childAt(middle), picture);

  auto seenThere = [&] {
    QWidget* seen = w->childAt(middle);
    return seen && (seen == frame->wndChild() || frame->wndChild()->isAncestorOf(seen));
  };
  for (const char* key : {"N1", "N10", "N12", "N10"}) {
    frame->trvDialogSS_NodeSelect(*tree->node(key));
    app().bInSubDialog = 0;  // a modal window would end its sub-dialog on closing
    if (std::string(key) != "N10") { EXPECT_TRUE(seenThere()) << key; }
  }
  controls::Bar* bar = frame->ActiveBar21();
  for (int i = 0; i < bar->toolCount(); ++i) {
    if (bar->toolAt(i)->commandKey() == "Neu") frame->ActiveBar21_Command(*bar->toolAt(i));
  }
  EXPECT_TRUE(seenThere()) << "after a new project";
}

}  // namespace
}  // namespace kav::program::testing
