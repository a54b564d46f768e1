#pragma once
// A small dialog database for the main window (tables Framework,
// FrameworkButton, Version, Tree, MenuBar, ModalFramework), the servers
// created by ProgID, the recording test action library, a recording UI and
// stand-ins for the neighbouring windows that log what the frame asks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"

namespace kav::program::testing {

using Log = std::vector<std::string>;

class FrameTest : public ::testing::Test {
 protected:
  FrameTest();
  ~FrameTest() override;

  // Runs SQL on the dialog database (before load()).
  void sql(const std::string& text);
  // Loads the action library that records its calls.
  void loadRecordingLibrary();
  std::vector<std::string> libraryCalls();  // and forgets them
  // Whether that library answers load captions and values (it does by default).
  void libraryLoadAnswers(bool on);
  // Counts the frame elements and loads the window.
  Framework& load();

  std::string value(const std::string& name, int32_t element = 0, int32_t dialog = -2);
  void setValue(const std::string& name, const std::string& v, int32_t element = 0, int32_t dialog = -2);
  std::vector<std::string> messages() const { return ui.messageTexts(); }

  std::string folder;  // the manufacturer folder (ends in "/")
  ui::RecordingUi ui;
  std::unique_ptr<ui::ScopedHostUi> uiScope;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  // What the user does in a modal window while it is shown (nothing when empty).
  std::shared_ptr<std::function<void()>> inModal = std::make_shared<std::function<void()>>();
  std::unique_ptr<Framework> frame;
};

}  // namespace kav::program::testing
