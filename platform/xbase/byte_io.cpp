/*
 * Wraps the platform file helpers and POSIX writes for the xbase code. Reading and atomic
 * replacement put a message naming the path before the helper's own message, and writeAt and
 * truncateTo retry calls that were interrupted.
 */
#include "platform/xbase/byte_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/atomic_file.h"
#include "platform/base/file_error.h"
#include "platform/base/read_file.h"

namespace kav::xbase {

Status readWholeFile(const std::string& path, std::string* out) {
  if (Status read = readRegularFile(path, out); !read)
    return Status::error("Die Datei " + path + " konnte nicht geöffnet werden. " + read.message());
  return Status::ok();
}

bool writeAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    // An interrupted pwrite wrote nothing and is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A pwrite of zero bytes would make the loop spin forever; it is reported as a full disk, with
    // errno set so that fileErrorText gives a cause.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    at += n;
  }
  return true;
}

bool truncateTo(int fd, off_t size) {
  int rc;
  // ftruncate is retried when a signal interrupts it; any other failure returns false with errno
  // still set.
  do rc = ::ftruncate(fd, size);
  while (rc != 0 && errno == EINTR);
  return rc == 0;
}

Status replaceFile(const std::string& path, const std::string& bytes) {
  Status written = writeFileAtomically(path, bytes);
  if (!written) return Status::error("Die Datei " + path + " konnte nicht geschrieben werden. " + written.message());
  return Status::ok();
}

}  // namespace kav::xbase
