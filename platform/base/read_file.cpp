/*
 * Opens files by name only after checking that they are regular files, and reads them whole.
 * openRegularFile checks with stat first, then opens without blocking. It checks again with fstat
 * on the open descriptor before clearing O_NONBLOCK. readRegularFile builds on it and turns an
 * error number into German text through readErrorText, leaving the number in errno.
 */
#include "platform/base/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/file_error.h"

namespace kav {

int notRegularFileError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : ENXIO; }

bool isRegularFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if (S_ISREG(st.st_mode)) return true;
  // stat succeeded here, so errno is set explicitly to tell a folder from a pipe, device or
  // socket.
  errno = notRegularFileError(st.st_mode);
  return false;
}

int openRegularFile(const std::string& path, int flags) {
  // A device is not opened at all (its open alone may act); a pipe put
  // under the name after the look is opened without waiting and refused.
  if (!isRegularFile(path)) return -1;
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  // The second look, on the descriptor, catches a name swapped for something else between stat and
  // open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISREG(st.st_mode) ? errno : notRegularFileError(st.st_mode);
    ::close(fd);
    errno = error;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

Status readRegularFile(const std::string& path, std::string* bytes) {
  const int fd = openRegularFile(path, O_RDONLY);
  int error = fd < 0 ? errno : 0;
  std::string read;
  struct stat st {};
  // The size only reserves memory; the loop reads until end of file, so a file that grows or
  // shrinks meanwhile still reads what is there.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) read.reserve(static_cast<size_t>(st.st_size));
  char piece[65536];
  while (fd >= 0) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    // A read interrupted by a signal is retried instead of failing.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    read.append(piece, static_cast<size_t>(n));
  }
  if (fd >= 0) ::close(fd);
  if (error == 0) {
    *bytes = std::move(read);
    return Status::ok();
  }
  Status failed = Status::error(readErrorText(error));
  // errno is set only after the status is built, because building the text and the status may
  // change it.
  errno = error;
  return failed;
}

std::string readErrorText(int error) {
  switch (error) {
    case ENOENT: return "Die Datei wurde nicht gefunden.";
    case EACCES:
    case EPERM: return "Keine Leseberechtigung für diese Datei.";
    case ENOTDIR:
    case EISDIR:
    case ENXIO:
    case ELOOP:
    case ENAMETOOLONG:
    case EMFILE:
    case ENFILE:
    case EIO:
    case ENOMEM: return fileErrorText(error);
    default: return "Die Datei konnte nicht gelesen werden (Fehler " + std::to_string(error) + ").";
  }
}

}  // namespace kav
