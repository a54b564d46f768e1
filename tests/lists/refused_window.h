#pragma once
// What a window whose list was refused offers: nothing. Every tool that runs
// a command is disabled and a click on its button does nothing, and neither
// does the command by any other way (a menu, a key, after Ctrl+A in the
// document): no file or printer dialog is asked for, nothing reaches the
// clipboard and no file is written, although each would be answered.

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include <filesystem>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/textdoc/document_view.h"
#include "platform/ui/recording_ui.h"
#include "program/lists/frame/print_window.h"
#include "tests/walllists/tool_click.h"

namespace kav::listtest {

// The commands of the editions' list windows.
inline constexpr const char* kListCommands[] = {"Drucken", "Export", "Kopieren", "GAEB90", "UGL", "PDF"};

// Runs every command of the refused list's window, writing into `folder`.
inline void expectNothingWritten(walllists::PrintWindow& window, ui::RecordingUi& ui,
                                 const std::filesystem::path& folder) {
  const std::filesystem::path out = folder / "ausgabe";
  for (int i = 0; i < 8; ++i) ui.queueFile(out.string());
  for (int i = 0; i < 8; ++i) ui.queuePdfPrinter(out.string());
  ui.clear();

  controls::Bar& bar = *window.ActiveBar21();
  int commands = 0;
  for (int i = 0; i < bar.toolCount(); ++i) {
    controls::BarTool* tool = bar.toolAt(i);
    if (tool->tag().empty()) continue;
    SCOPED_TRACE(tool->name());
    ++commands;
    EXPECT_FALSE(tool->enabled());
    if (QToolButton* button = walllists::testing::toolButton(bar, tool->name()))
      QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_GE(commands, 3);
  if (window.view()) QTest::keyClick(window.view(), Qt::Key_A, Qt::ControlModifier);
  for (const char* command : kListCommands) window.runCommand(command);
  EXPECT_TRUE(ui.events().empty()) << ui.events()[0].text;
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace kav::listtest
