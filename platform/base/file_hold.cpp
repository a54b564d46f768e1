#include "platform/base/file_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/read_file.h"

namespace kav {

FileHold& FileHold::operator=(FileHold&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileHold::Result FileHold::take(const std::string& path, Kind kind) {
  release();
  const int fd = openRegularFile(path, O_RDONLY);
  if (fd < 0) return Result::Unopened;
  int rc;
  do rc = ::flock(fd, (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return error == EWOULDBLOCK ? Result::Taken : Result::Unopened;
  }
  fd_ = fd;
  return Result::Held;
}

void FileHold::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace kav
