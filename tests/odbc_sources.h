#pragma once
// ODBC data sources on SQLite databases for the tests: an odbc.ini in a
// folder of the test's own that names the SQLite driver by its library
// path, so that nothing depends on the machine's own ODBC configuration.
// Set up before the first ODBC call of the process.

#include <stdlib.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kav::testing {

inline constexpr const char* kSqliteOdbcDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// Writes `folder`/odbc.ini with a data source of each name on its database
// and an empty odbcinst.ini beside it, and makes them the process's ODBC
// configuration (ODBCINI, ODBCSYSINI).
inline void useOdbcSources(const std::string& folder,
                           const std::vector<std::pair<std::string, std::string>>& sources) {
  {
    std::ofstream ini(folder + "/odbc.ini");
    for (const auto& [name, database] : sources)
      ini << "[" << name << "]\nDriver=" << kSqliteOdbcDriver << "\nDatabase=" << database << "\n";
  }
  std::ofstream(folder + "/odbcinst.ini") << "";
  setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
  setenv("ODBCSYSINI", folder.c_str(), 1);
}

}  // namespace kav::testing
