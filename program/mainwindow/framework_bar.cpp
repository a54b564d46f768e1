// The menu and tool bar from table MenuBar (the rows of the main window,
// Zuordnung 0), and the command state the action library decides: tools,
// bar buttons, frame buttons and check buttons enabled or checked from the
// container.

#include "platform/base/numbers.h"
#include "platform/controls/bar.h"
#include "platform/forms/buttons.h"
#include "program/mainwindow/frame_values.h"
#include "program/mainwindow/framework.h"
#include "program/mainwindow/menu_bar.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/table_handle.h"

namespace kav::program {

namespace {

// An enabled state from the container: empty leaves it, else Val <> 0.
void applyEnabled(QWidget* e, const std::string& value) {
  if (e && !value.empty()) e->setEnabled(Val(value) != 0);
}

}  // namespace

void Framework::SetMenuBar() {
  MenuBarRows rows;
  rows.zuordnung = 0;
  rows.entry = [](TableHandle& h, controls::BarTool& tool) {
    const int32_t id = tool.id();
    setMainValue("ErrorMsgMenubar", h.text("ErrorMsg"), id);
    setMainValue("trvNodeID", numberText(h.integer("TreeNode")), id);
    if (std::string s = h.text("StatusbarText"); !s.empty()) setMainValue("ButtonToolBarStatusbarText", s, id);
  };
  app().MenuToolCount = static_cast<int16_t>(BuildMenuBar(*bar_, rows));
}

void Framework::UpdateMenuBar() {
  const AppState& a = app();
  for (int i = 0; i < a.MenuToolCount; ++i) {
    std::string value = mainValue("MenubarToolEnabled", i);
    if (value.empty()) continue;
    if (controls::BarTool* tool = bar_->toolAt(i)) tool->setEnabled(Val(value) != 0);
  }
}

void Framework::UpdateButtonBar() {
  AppState& a = app();
  const ControlCounts& c = a.counts;
  for (int i = 0; i <= c.ButtonBarCount; ++i) {
    auto* e = cmdButtonBar_[i];
    if (e && e->visible()) applyEnabled(e, mainValue("cmdButtonBarButtonEnabled", i));
  }
  a.bButtonCheckBusy = -1;
  for (int i = 0; i <= c.ButtonCheckCount; ++i) {
    auto* e = cmdButtonCheck_[i];
    if (!e || !e->visible()) continue;
    std::string value = mainValue("cmdButtonCheckButtonValue", i);
    if (!value.empty()) e->setValue(value == "0" ? 0 : 1);
    applyEnabled(e, mainValue("cmdButtonCheckButtonEnabled", i));
  }
  for (int i = 0; i <= c.ButtonCount; ++i) {
    auto* e = cmdButton_[i];
    if (e && e->visible()) applyEnabled(e, mainValue("cmdButton_ButtonEnabled", i));
  }
  a.bButtonCheckBusy = 0;
}

}  // namespace kav::program
