#pragma once
// The two builds of the table-access server, for cases that hold on both,
// and a temporary folder per test.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "automation/client.h"

namespace kav::tableserver::testing {

struct Build {
  const char* progId;
  bool full;
};

inline constexpr Build kReduced{"KavNXDBSERVER", false};
inline constexpr Build kFull{"dalvex", true};

inline std::string buildName(const ::testing::TestParamInfo<Build>& info) {
  return info.param.full ? "dalvex" : "KavNXDBSERVER";
}

// Open with the argument list of the build: the reduced build's Open takes
// the SQL flag as a fifth argument, the full build's never.
inline automation::CallResult openSource(const automation::AutoRef& server, const Build& build, int h,
                                         const std::string& database, const std::string& source,
                                         const std::string& type) {
  if (build.full) return server.tryCall("Open", {h, database, source, type});
  return server.tryCall("Open", {h, database, source, type, int16_t{0}});
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavtsXXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace kav::tableserver::testing
