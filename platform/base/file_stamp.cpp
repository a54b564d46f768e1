/*
 * Reads a path's stat record, following links, and packs device, inode, size and modification time
 * into a FileStamp; anything but an existing regular file gives nullopt.
 */
#include "platform/base/file_stamp.h"

#include <sys/stat.h>

namespace kav {

std::optional<FileStamp> fileStampOf(const std::string& path) {
  struct stat s {};
  if (path.empty() || ::stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return std::nullopt;
  return FileStamp{static_cast<uint64_t>(s.st_dev), static_cast<uint64_t>(s.st_ino), static_cast<int64_t>(s.st_size),
                   static_cast<int64_t>(s.st_mtim.tv_sec), static_cast<int64_t>(s.st_mtim.tv_nsec)};
}

}  // namespace kav
