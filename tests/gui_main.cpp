// Test main of the GUI tests: widgets need an application object.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "tests/locale_check.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);  // sets the C library's locale from the environment
  kav::test::requireEnvironmentLocale();
  kav::forms::useDialogFont();  // the program's own font, which the layouts follow
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
