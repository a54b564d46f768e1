#pragma once
// The main window of the frame tests with the real dialog engine in its
// panel, and a table Dialog to build from.

#include <string>

#include "program/dialogengine/main_panel_engine.h"
#include "tests/mainwindow/frame_fixture.h"

namespace kav::program::testing {

class EngineTest : public FrameTest {
 protected:
  EngineTest();

  // Adds rows to table Dialog: "(DialogID, ControlType, Left, Top, ...)"
  // with the given column list.
  void rows(const std::string& columns, const std::string& values);
  // Counts the pools and loads the window with the engine.
  Framework& loadEngine();
  // Builds `dialog` from table Dialog (from the container with `fromMemory`).
  void build(int32_t dialog, bool fromMemory = false);

  // A small bitmap at `relative` below the manufacturer folder.
  void writeBitmapFile(const std::string& relative);

  MainPanelEngine& engine() { return *engine_; }
  PanelPools& pools() { return engine_->panel()->pools; }
  std::string item(int32_t dialog, int32_t element, const std::string& name, int32_t index = 0);
  int32_t itemCount(int32_t dialog, int32_t element, const std::string& name);

 private:
  MainPanelEngine* engine_ = nullptr;
};

}  // namespace kav::program::testing
