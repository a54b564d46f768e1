// Checks the files that the script test export_files.kavs wrote through the
// registered writers.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "tests/exportwriter/export_fixture.h"

namespace kav::exportwriter {
namespace {

std::string writtenFile(const char* name) {
  std::string path = std::string(std::getenv("KAV_TEST_BIN_DIR")) + "/" + name;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return readFile(path);
}

TEST(ScriptFilesTest, TheBillIsTheGoldenFile) { expectGolden("export_files.d81", writtenFile("export_files.d81")); }

TEST(ScriptFilesTest, TheOrderIsTheGoldenFileButForTheDateOfTheDay) {
  std::string bytes = writtenFile("export_files.ugl");
  ASSERT_GT(bytes.size(), 169u);
  // Columns 162-169 of the header carry the day the script ran.
  std::string date = bytes.substr(161, 8);
  for (char c : date) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << date;
  bytes.replace(161, 8, "20260305");
  expectGolden("export_files.ugl", bytes);
}

}  // namespace
}  // namespace kav::exportwriter
