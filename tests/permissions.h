#pragma once
// Permission bits that hold for a test run as root: while a
// PermissionsApply lives, the process has dropped the capabilities that
// override them, and the kernel checks a file's bits as for any user.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kav::testing {

// While it lives, the process (run as root) is held to the permission bits
// of files and folders as other users are.
class PermissionsApply {
 public:
  PermissionsApply() {
    if (::geteuid() != 0) return;
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      dropped[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = ::syscall(SYS_capset, &header_, dropped) == 0;
  }
  ~PermissionsApply() {
    if (active_) ::syscall(SYS_capset, &header_, saved_);
  }
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;
  // False when the test cannot make permissions hold (root without the
  // right to change its own capabilities).
  bool holds() const { return ::geteuid() != 0 || active_; }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

}  // namespace kav::testing
