#pragma once
// A private copy of the demo program folder's data for tests that change it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program/startup/app_state.h"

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

// Points the program's shared state at the demo edition of such a copy:
// edition OL, its folders, dialog database and demo price database.
inline void pointAtDemoEdition(const std::filesystem::path& root) {
  AppState& a = app();
  a.ManufacturerID = a.ManufacturerCode = "OL";
  a.AppPath = root.string();
  a.ManufacturerFolder = a.AppPath + "\\OL\\";
  a.DialogDatabasePath = a.ManufacturerFolder + "OL.mdb";
  a.PriceDatabaseFolder = a.ManufacturerFolder + "Preise\\";
  a.PriceDatabaseName = "Preisliste2026";
}

}  // namespace kav::program::testing
