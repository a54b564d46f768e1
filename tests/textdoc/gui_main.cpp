// Test main for the layout, printing and viewer tests: fonts and widgets need
// an application object.
#include <QApplication>

#include <gtest/gtest.h>

#include "tests/locale_check.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);  // sets the C library's locale from the environment
  kav::test::requireEnvironmentLocale();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
