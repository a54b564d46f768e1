#pragma once
// The demo main window on a copy of the demo program folder, its servers
// started as start-up starts them, loaded and shown with the list windows
// a test gives it; for tests of the windows its buttons open.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/lists/frame/list_state.h"
#include "tests/program/demo_servers.h"

namespace kav::program::testing {

class DemoMainWindowTest : public ::testing::Test {
 protected:
  // Copies the demo folder as `copy`, starts its servers and shows the main
  // window with `lists`.
  void startMainWindow(const std::string& copy, std::shared_ptr<ListWindows> lists) {
    root = copyDemoData(copy);
    resetApp();
    walllists::resetListState();
    ASSERT_TRUE(startDemoServers(root));
    CountFrameworkButtons();
    frame = std::make_unique<Framework>(Neighbours{.lists = std::move(lists)});
    frame->setReleaseServersOnTerminate(false);
    frame->load();
    frame->forms::Form::show();
  }
  void TearDown() override {
    if (frame) frame->unload();
    frame.reset();
    resetApp();
    walllists::resetListState();
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  ui::RecordingUi ui;
  ui::ScopedHostUi scope{ui};
  std::unique_ptr<Framework> frame;
};

}  // namespace kav::program::testing
