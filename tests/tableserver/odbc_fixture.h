#pragma once
// Two ODBC data sources, "kavts1" and "kavts2", on SQLite databases of their
// own, named in an odbc.ini that the test writes itself; set up before the
// first ODBC call of the process.

#include <stdlib.h>

#include <fstream>
#include <string>

#include "tests/tableserver/builds.h"

namespace kav::tableserver::testing {

inline constexpr const char* kSqliteOdbcDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

class DataSources {
 public:
  static const DataSources& instance() {
    static DataSources sources;
    return sources;
  }
  std::string database(int n) const { return folder_.file("db" + std::to_string(n) + ".sqlite"); }

 private:
  DataSources() {
    std::ofstream ini(folder_.file("odbc.ini"));
    for (int n : {1, 2})
      ini << "[kavts" << n << "]\nDriver=" << kSqliteOdbcDriver << "\nDatabase=" << database(n) << "\n";
    std::ofstream(folder_.file("odbcinst.ini")) << "";
    setenv("ODBCINI", folder_.file("odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", folder_.path().c_str(), 1);
  }
  TempFolder folder_;
};

}  // namespace kav::tableserver::testing
