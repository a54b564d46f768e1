#pragma once
// Clicks a tool of a window's bar the way the user does: on its button.

#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <string>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"

namespace kav::walllists::testing {

inline void clickTool(controls::Bar& bar, const std::string& name) {
  controls::BarTool* tool = bar.tool(name);
  ASSERT_NE(tool, nullptr) << name;
  for (QToolBar* toolBar : bar.toolBars()) {
    if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(tool->action()))) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  FAIL() << name << " has no button";
}

}  // namespace kav::walllists::testing
