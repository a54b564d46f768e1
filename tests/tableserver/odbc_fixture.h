#pragma once
// Two ODBC data sources, "kavts1" and "kavts2", on SQLite databases of their
// own (tests/odbc_sources.h), and "kavts3" on one named as an Access
// database (".mdb"); set up before the first ODBC call of the process.

#include <string>

#include "tests/odbc_sources.h"
#include "tests/tableserver/builds.h"

namespace kav::tableserver::testing {

class DataSources {
 public:
  static const DataSources& instance() {
    static DataSources sources;
    return sources;
  }
  std::string database(int n) const {
    return folder_.file("db" + std::to_string(n) + (n == 3 ? ".mdb" : ".sqlite"));
  }

 private:
  DataSources() {
    kav::testing::useOdbcSources(folder_.path(),
                                 {{"kavts1", database(1)}, {"kavts2", database(2)}, {"kavts3", database(3)}});
  }
  TempFolder folder_;
};

}  // namespace kav::tableserver::testing
