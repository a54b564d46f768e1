#pragma once
// A private copy of the demo program folder's data for tests that change it.

#include <filesystem>
#include <string>

#include "tests/program/edition_folder.h"

namespace kav::program::testing {

// Copies the demo data of the program folder `program` into `folder`, which
// must exist.
inline std::filesystem::path copyDemoData(const std::filesystem::path& program, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::copy_file(program / "Hersteller.mdb", folder / "Hersteller.mdb");
  fs::copy_file(program / "Bearbeiter.mdb", folder / "Bearbeiter.mdb");
  fs::copy(program / "OL", folder / "OL", fs::copy_options::recursive);
  return folder;
}

// The demo data of the built program folder in "<name>-<process id>" below
// the test build folder.
inline std::filesystem::path copyDemoData(const std::string& name) {
  return copyDemoData(std::getenv("KAV_PROGRAM_DIR"), emptyFolder(name));
}

// Points the program's shared state at the demo edition of such a copy:
// edition OL, its folders, dialog database and demo price database.
inline void pointAtDemoEdition(const std::filesystem::path& root) { pointAtEdition(root, "OL", "Preisliste2026"); }

}  // namespace kav::program::testing
