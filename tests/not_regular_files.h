#pragma once
// What a test puts under a name in place of a regular file: a pipe that no
// program writes to (its open for reading or writing waits for one), a
// link to such a pipe, a folder.
//
//   for (const NotRegularFile& thing : kNotRegularFiles) thing.make(name);

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kav::testing {

struct NotRegularFile {
  const char* what;
  // Makes the thing under `name` (a link's pipe beside it, `name`-pipe);
  // false when that fails.
  bool (*make)(const std::filesystem::path& name);
};

inline const NotRegularFile kNotRegularFiles[] = {
    {"a pipe", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
    {"a link to a pipe",
     [](const std::filesystem::path& p) {
       return ::mkfifo((p.string() + "-pipe").c_str(), 0600) == 0 &&
              ::symlink((p.filename().string() + "-pipe").c_str(), p.c_str()) == 0;
     }},
    {"a folder", [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }},
};

// Removes what `make` put under `name`.
inline void removeNotRegularFile(const std::filesystem::path& name) {
  std::error_code ec;
  std::filesystem::remove(name, ec);
  std::filesystem::remove(name.string() + "-pipe", ec);
}

}  // namespace kav::testing
