#pragma once
// A SQLite data source for the tests: an odbc.ini in a temporary folder that
// names the SQLite driver by its library path, so nothing depends on the
// machine's own ODBC configuration. The environment variables are set before
// the first ODBC call of the process.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kav::odbc::testing {

inline constexpr const char* kDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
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
    std::ofstream(folder_ + "/odbc.ini") << "[" << kDsn << "]\nDriver=" << kDriver << "\nDatabase=" << database_
                                         << "\n";
    std::ofstream(folder_ + "/odbcinst.ini") << "";
    setenv("ODBCINI", (folder_ + "/odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", folder_.c_str(), 1);
  }
  ~DataSource() { std::filesystem::remove_all(folder_); }

  std::string folder_;
  std::string database_;
};

}  // namespace kav::odbc::testing
