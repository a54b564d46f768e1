#pragma once
// A SQLite data source for the tests, "kavtest", in a temporary folder
// (tests/odbc_sources.h); set up before the first ODBC call of the process.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/odbc_sources.h"

namespace kav::odbc::testing {

inline constexpr const char* kDriver = kav::testing::kSqliteOdbcDriver;
inline constexpr const char* kDsn = "kavtest";

class DataSource {
 public:
  static const DataSource& instance() {
    static DataSource source;
    return source;
  }
  const std::string& database() const { return database_; }
  const std::string& folder() const { return folder_; }

 private:
  DataSource() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavodbcXXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    database_ = folder_ + "/test.db";
    kav::testing::useOdbcSources(folder_, {{kDsn, database_}});
  }
  ~DataSource() { std::filesystem::remove_all(folder_); }

  std::string folder_;
  std::string database_;
};

}  // namespace kav::odbc::testing
