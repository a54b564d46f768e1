#pragma once
// A disk that fills up, for tests of what a writer leaves behind when the
// disk refuses its bytes. The case runs in a child process, in a folder that
// is a small file system of its own (a tmpfs mounted in a private mount
// namespace): fill() fills it, free() makes room again. Where no file system
// may be mounted, the child instead may write no file past a size the case
// names (RLIMIT_FSIZE), and writes are refused with that cause. The case
// reports its failures as any test does (EXPECT, ASSERT).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/child_process.h"

namespace kav::testfiles {

class FullDisk {
 public:
  FullDisk(std::string folder, bool mounted) : folder_(std::move(folder)), mounted_(mounted) {}

  std::string file(const std::string& name) const { return folder_ + "/" + name; }
  bool mounted() const { return mounted_; }
  // The error number of a refused write: the disk is full, or the file may
  // grow no further.
  int refusal() const { return mounted_ ? ENOSPC : EFBIG; }

  // From now on no file takes a block more (each may still fill the block
  // it ends in), or only `room` bytes more in all; without a file system of
  // its own, no file grows past `limit` (+ `room`) bytes.
  void fill(off_t limit, off_t room = 0) {
    if (!mounted_) {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit size {};
      ::getrlimit(RLIMIT_FSIZE, &size);
      size.rlim_cur = static_cast<rlim_t>(limit + room);
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &size), 0);
      return;
    }
    const int fd = ::open(file("voll").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'v');
    off_t filled = 0;
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) filled += n;
    if (room > 0) {
      ASSERT_EQ(::ftruncate(fd, filled > room ? filled - room : 0), 0);
    }
    ::close(fd);
  }

  void free() {
    if (!mounted_) {
      struct rlimit size {};
      ::getrlimit(RLIMIT_FSIZE, &size);
      size.rlim_cur = size.rlim_max;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &size), 0);
      return;
    }
    ASSERT_EQ(::unlink(file("voll").c_str()), 0);
  }

 private:
  std::string folder_;
  bool mounted_;
};

// Runs `body` in a child process on a disk of its own that it fills when it
// chooses; the test fails when the child reports a failure or ends otherwise.
inline void onFullDisk(const std::function<void(FullDisk&)>& body) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kavdiskXXXXXX").string();
  const std::string folder = ::mkdtemp(pattern.data());
  inChildProcess(
      [&] {
        const bool mounted = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             ::mount("kavdisk", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
        FullDisk disk(folder, mounted);
        body(disk);
      },
      "the case on the full disk");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace kav::testfiles
