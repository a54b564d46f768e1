#include "platform/base/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/base/file_error.h"
#include "platform/base/read_file.h"
#include "platform/base/write_target.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kEarlierTemporaryMark = ".tmp";

Status failure(int error) { return Status::error(fileErrorText(error)); }

// The process of a temporary file's name after its mark, "<process>-<n>";
// 0 for any other text.
long processOf(std::string_view rest) {
  const char* end = rest.data() + rest.size();
  long process = 0;
  auto [at, error] = std::from_chars(rest.data(), end, process);
  if (error != std::errc() || process <= 0 || at == end || *at != '-') return 0;
  unsigned long serial = 0;
  auto [last, serialError] = std::from_chars(at + 1, end, serial);
  if (serialError != std::errc() || last != end) return 0;
  return process;
}

bool runs(long process) {
  return process == ::getpid() || ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

std::string folderOf(const std::string& path) {
  const fs::path target(path);
  return target.has_parent_path() ? target.parent_path().string() : ".";
}

// Creates a new temporary file beside `path`; -1 and errno on failure. One
// that is to replace a file is readable by its owner alone until it has
// been given the permissions of the file it replaces.
int createTemporary(const std::string& path, bool replaces, std::string* tempPath) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    *tempPath = path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

Status writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(errno);
    if (n == 0) return failure(ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return Status::ok();
}

// The rename is on the disk once the folder is.
void syncFolder(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Fills a new temporary file beside the file that `name` designates by
// `fill` and puts it in that file's place, with that file's permissions; a
// `durable` file is on the disk when it returns.
Status writeThroughTemporary(const std::string& name,
                             const std::function<Status(int fd, const std::string& temporary)>& fill,
                             bool durable = true) {
  WriteTarget target;
  if (Status found = findWriteTarget(name, &target); !found) return found;
  const std::string& path = target.path;
  if (durable) removeStaleTemporaries(path);
  std::string tempPath;
  const int fd = createTemporary(path, target.exists, &tempPath);
  if (fd < 0) return failure(errno);
  keepOwnerAndPermissions(fd, target);
  Status result = fill(fd, tempPath);
  if (result && durable && ::fsync(fd) != 0) result = failure(errno);
  if (::close(fd) != 0 && result) result = failure(errno);
  if (result && std::rename(tempPath.c_str(), path.c_str()) != 0) result = failure(errno);
  if (!result) {
    ::unlink(tempPath.c_str());
    return result;
  }
  if (durable) syncFolder(path);
  return Status::ok();
}

// Whether `entry` is a temporary file (of the file `name`, when given) that
// a program which has ended left.
bool isStale(const std::string& entry, const std::string& name) {
  for (std::string_view mark : {kTemporaryMark, kEarlierTemporaryMark}) {
    const size_t at = name.empty() ? entry.rfind(mark) : name.size();
    if (at == std::string::npos || at == 0 || entry.size() <= at + mark.size() ||
        entry.compare(at, mark.size(), mark) != 0 || (!name.empty() && entry.compare(0, at, name) != 0))
      continue;
    const long process = processOf(std::string_view(entry).substr(at + mark.size()));
    return process > 0 && !runs(process);
  }
  return false;
}

void removeStaleIn(const std::string& folder, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!isStale(it->path().filename().string(), name)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

}  // namespace

void removeStaleTemporaries(const std::string& path) { removeStaleIn(folderOf(path), fs::path(path).filename().string()); }

void removeStaleTemporariesIn(const std::string& folder) { removeStaleIn(folder, ""); }

Status writeFileAtomically(const std::string& path, std::string_view bytes) {
  return writeThroughTemporary(path, [&](int fd, const std::string&) { return writeAll(fd, bytes); });
}

Status writeFileAtomically(const std::string& path, const std::function<Status(int fd)>& fill) {
  return writeThroughTemporary(path, [&](int fd, const std::string&) { return fill(fd); });
}

Status makeFileAtomically(const std::string& path, const std::function<Status(const std::string& temporary)>& make) {
  return writeThroughTemporary(path, [&](int, const std::string& temporary) { return make(temporary); });
}

Status replaceFile(const std::string& path, std::string_view bytes) {
  return writeThroughTemporary(path, [&](int fd, const std::string&) { return writeAll(fd, bytes); }, false);
}

Status copyContent(int from, int to) {
  char piece[65536];
  while (true) {
    const ssize_t n = ::read(from, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(errno);
    if (n == 0) return Status::ok();
    if (Status written = writeAll(to, std::string_view(piece, static_cast<size_t>(n))); !written) return written;
  }
}

Status copyFileAtomically(const std::string& from, const std::string& path) {
  const int in = openRegularFile(from, O_RDONLY);
  if (in < 0) return failure(errno);
  Status copied = writeThroughTemporary(path, [&](int fd, const std::string&) { return copyContent(in, fd); });
  ::close(in);
  return copied;
}

}  // namespace kav
