#pragma once
// The file that a save under a name writes: the name itself, or, for a
// symbolic link (or a chain of them), the file it points to, so that
// whoever opens the link or its target finds what was saved. Only a regular
// file, or a name that does not exist yet, can be written whole; a folder,
// a device, a pipe or a socket under the name is refused.

#include <sys/types.h>

#include <string>

#include "platform/base/exports.h"
#include "platform/base/status.h"

KAV_EXPORTS_BEGIN
namespace kav {

struct WriteTarget {
  std::string path;      // the file to replace or make
  bool exists = false;   // a regular file is there: the new one takes its
  mode_t mode = 0;       // permission bits,
  uid_t owner = 0;       // owner
  gid_t group = 0;       // and group
};

// The target of a write of `name`; a failure says, for the user, why it
// cannot be written.
Status findWriteTarget(const std::string& name, WriteTarget* target);

// Gives the new file `fd` what it takes of the file it replaces: its
// permission bits, and its owner and group where the system lets this
// process give them. Where the group cannot be kept, the group gets no
// more than everyone else may.
void keepOwnerAndPermissions(int fd, const WriteTarget& target);

}  // namespace kav
KAV_EXPORTS_END
