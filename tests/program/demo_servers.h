#pragma once
// The servers of a copy of the demo program folder started as start-up
// starts them, on a screen of 15 twips a pixel.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/forms/units.h"
#include "program/startup/app_state.h"
#include "program/startup/startup.h"
#include "tests/program/demo_folder.h"

namespace kav::program::testing {

// Points the shared state at the demo edition of the copy in `root` and
// starts the table server and the dialog container with the demo action
// library.
inline ::testing::AssertionResult startDemoServers(const std::filesystem::path& root) {
  forms::setTwipsPerPixelForTesting(15);
  AppState& a = app();
  a.TwipsPerPixelX = a.TwipsPerPixelY = 15.0f;
  pointAtDemoEdition(root);
  if (!InitDBServer()) return ::testing::AssertionFailure() << "the table server did not start";
  if (!InitPropertyServer()) return ::testing::AssertionFailure() << "the dialog container did not start";
  return ::testing::AssertionSuccess();
}

}  // namespace kav::program::testing
