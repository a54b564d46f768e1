#include "platform/base/write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/base/file_error.h"
#include "platform/base/read_file.h"

namespace kav {
namespace {

// As many links as the system follows in one name.
constexpr int kMostLinks = 40;

Status failure(int error) { return Status::error(fileErrorText(error)); }

// The text of the link `link`; false (errno set) when it cannot be read.
bool readLink(const std::string& link, size_t size, std::string* text) {
  text->assign(size > 0 ? size + 1 : 4096, '\0');
  while (true) {
    const ssize_t n = ::readlink(link.c_str(), text->data(), text->size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < text->size()) {
      text->resize(static_cast<size_t>(n));
      return true;
    }
    text->resize(text->size() * 2);  // the link changed while it was read
  }
}

}  // namespace

Status findWriteTarget(const std::string& name, WriteTarget* target) {
  namespace fs = std::filesystem;
  std::string current = name;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) return failure(errno);
      *target = WriteTarget{current};
      return Status::ok();
    }
    if (S_ISLNK(st.st_mode)) {
      if (links == kMostLinks) return failure(ELOOP);
      std::string to;
      if (!readLink(current, static_cast<size_t>(st.st_size), &to)) return failure(errno);
      // A relative link is read from the link's folder.
      const fs::path folder = fs::path(current).parent_path();
      current = to.empty() || to[0] == '/' || folder.empty() ? to : (folder / to).string();
      continue;
    }
    if (!S_ISREG(st.st_mode)) return failure(notRegularFileError(st.st_mode));
    *target = WriteTarget{current, true, st.st_mode & 0777, st.st_uid, st.st_gid};
    return Status::ok();
  }
}

void keepOwnerAndPermissions(int fd, const WriteTarget& target) {
  if (!target.exists) return;
  struct stat made {};
  if (::fstat(fd, &made) != 0) return;
  bool groupKept = made.st_gid == target.group;
  if (made.st_uid != target.owner || !groupKept)
    groupKept = ::fchown(fd, target.owner, target.group) == 0 || ::fchown(fd, static_cast<uid_t>(-1), target.group) == 0;
  mode_t mode = target.mode;
  if (!groupKept) mode = (mode & ~S_IRWXG) | ((mode & S_IRWXO) << 3);
  ::fchmod(fd, mode);
}

}  // namespace kav
