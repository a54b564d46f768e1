#pragma once
// What tells one version of a file from another: a file written anew (the
// writers write beside it and rename, so it is a new file) or changed in
// place has another stamp than the one read before.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t changedSeconds = 0, changedNanoseconds = 0;  // the time of its last change
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file `path` (through symbolic links); nullopt
// when there is none.
std::optional<FileStamp> fileStampOf(const std::string& path);

}  // namespace kav
KAV_EXPORTS_END
