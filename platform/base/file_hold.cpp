#include "platform/base/file_hold.h"

#include <fcntl.h>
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

namespace {

// SQLite locks the bytes from 0x40000000 on (pending, reserved and 510
// shared ones) in a database file: the hold takes the next.
constexpr off_t kHeldByte = 0x40000000 + 2 + 510;

}  // namespace

FileHold::Result FileHold::take(const std::string& path, Kind kind) {
  release();
  const bool shared = kind == Kind::Shared;
  const int fd = openRegularFile(path, shared ? O_RDONLY : O_RDWR);
  if (fd < 0) return Result::Unopened;
  struct flock lock {};
  lock.l_type = shared ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kHeldByte;
  lock.l_len = 1;
  int rc;
  do rc = ::fcntl(fd, F_OFD_SETLK, &lock);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return error == EAGAIN || error == EACCES ? Result::Taken : Result::Unopened;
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
