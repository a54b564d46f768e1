#pragma once
// The button of a tool on a window's bar, and a click on it the way the user
// clicks it.

#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <string>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"

namespace kav::walllists::testing {

// The button that shows the tool `name` on one of the bar's tool bars;
// nullptr when the bar has no such tool or no button shows it.
inline QToolButton* toolButton(controls::Bar& bar, const std::string& name) {
  controls::BarTool* tool = bar.tool(name);
  if (!tool) return nullptr;
  for (QToolBar* toolBar : bar.toolBars()) {
    if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(tool->action()))) return button;
  }
  return nullptr;
}

inline void clickTool(controls::Bar& bar, const std::string& name) {
  ASSERT_NE(bar.tool(name), nullptr) << name;
  QToolButton* button = toolButton(bar, name);
  ASSERT_NE(button, nullptr) << name << " has no button";
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace kav::walllists::testing
