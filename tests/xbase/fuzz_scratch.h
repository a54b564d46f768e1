#pragma once
// The folder of one fuzzer process for the files it writes.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace kav::xbase::testing {

inline const std::string& scratchFolder(const std::string& name) {
  static const std::string path = [&] {
    std::string p = (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(p);
    return p;
  }();
  return path;
}

}  // namespace kav::xbase::testing
