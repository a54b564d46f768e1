// Test main of the GUI tests: widgets need an application object.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/forms/application.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kav::forms::useDialogFont();  // the program's own font, which the layouts follow
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
