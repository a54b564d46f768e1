#pragma once
// A program folder for a test: a folder of the test's own below the test
// build folder, the program's shared state pointed at an edition in it and
// both servers created by ProgID, as start-up leaves them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "automation/client.h"
#include "program/startup/app_state.h"

namespace kav::program::testing {

// "<name>-<process id>" below the test build folder, empty.
inline std::filesystem::path emptyFolder(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(std::getenv("KAV_TEST_BIN_DIR")) / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// An empty folder of the running test's own: "<prefix>-<test name>-<process id>".
inline std::filesystem::path testFolder(const std::string& prefix) {
  return emptyFolder(prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Points the shared state at edition `code` of the program folder `root`: its
// folder, its dialog database "<code>.mdb" and the price database
// `priceDatabase` of its "Preise" folder.
inline void pointAtEdition(const std::filesystem::path& root, const std::string& code,
                           const std::string& priceDatabase) {
  AppState& a = app();
  a.ManufacturerID = a.ManufacturerCode = code;
  a.AppPath = root.string();
  a.ManufacturerFolder = a.AppPath + "\\" + code + "\\";
  a.DialogDatabasePath = a.ManufacturerFolder + code + ".mdb";
  a.PriceDatabaseFolder = a.ManufacturerFolder + "Preise\\";
  a.PriceDatabaseName = priceDatabase;
}

// The table server and the dialog container, created by ProgID into the
// shared state.
inline void createServers() {
  AppState& a = app();
  a.DBServer = automation::CreateObject("KavNXDBSERVER");
  a.DialogContainer = automation::CreateObject("kavOrloServer2.kavDialogContainer2");
}

}  // namespace kav::program::testing
