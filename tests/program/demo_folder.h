#pragma once
// A private copy of the demo program folder's data for tests that change it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kav::program::testing {

inline std::filesystem::path copyDemoData(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path program = std::getenv("KAV_PROGRAM_DIR");
  fs::path folder = fs::path(std::getenv("KAV_TEST_BIN_DIR")) / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(program / "Hersteller.mdb", folder / "Hersteller.mdb");
  fs::copy_file(program / "Bearbeiter.mdb", folder / "Bearbeiter.mdb");
  fs::copy(program / "OL", folder / "OL", fs::copy_options::recursive);
  return folder;
}

}  // namespace kav::program::testing
