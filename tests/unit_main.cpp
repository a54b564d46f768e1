// Test main of the non-GUI tests: the C library's locale as the program has it.
#include <gtest/gtest.h>

#include "tests/locale_check.h"

int main(int argc, char** argv) {
  kav::test::requireEnvironmentLocale();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
