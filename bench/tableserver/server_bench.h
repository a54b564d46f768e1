#pragma once
// What the benchmarks of the table-access server share: the servers of this
// build, and a file of the run to work on.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kav::bench {

// The servers this build registered in its program folder
// (KAV_PROGRAM_DIR), unless KAV_REGISTRY names others.
inline void useBuiltServers() { setenv("KAV_REGISTRY", KAV_PROGRAM_DIR "/kav-servers.reg", 0); }

// The run's file in the temporary folder: "kav_bench_<process id>" and
// `extension`.
inline std::string scratchFile(const std::string& extension) {
  return (std::filesystem::temp_directory_path() / ("kav_bench_" + std::to_string(::getpid()) + extension)).string();
}

}  // namespace kav::bench
