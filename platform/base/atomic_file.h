#pragma once
// Writes a whole file so that readers see either the old content or the
// new one: the bytes go to a temporary file beside the target,
// "<name>.tmp-<process>-<n>", which then replaces it. The target is the file
// the name designates (write_target.h): through a symbolic link the file it
// points to, which keeps its permission bits (and its owner and group where
// the system lets the program give them); a name under which there is no
// regular file but a folder, a device or a pipe is refused. On failure no
// temporary file is left and the target is unchanged. A program killed
// while it writes leaves its temporary file behind: the next write of the
// same target removes the temporary files of programs that have ended.

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/exports.h"
#include "platform/base/status.h"

KAV_EXPORTS_BEGIN
namespace kav {

// The error message says what failed, for the user.
Status writeFileAtomically(const std::string& path, std::string_view bytes);
// The same with what `fill` writes to the temporary file's descriptor, for a
// file written while it is made; a failure of `fill` comes back as it is.
Status writeFileAtomically(const std::string& path, const std::function<Status(int fd)>& fill);
// The same where `make` writes the temporary file by its name itself (an
// empty file is there under that name), for a writer that opens its file
// on its own (the database engine's compaction).
Status makeFileAtomically(const std::string& path, const std::function<Status(const std::string& temporary)>& make);
// The same for a file the program can make again (a wall sketch): not
// waited for to reach the disk, and no look for stale temporaries, which a
// writer of many such files clears once with removeStaleTemporariesIn.
Status replaceFile(const std::string& path, std::string_view bytes);
// The same with the content of the file `from`, copied piece by piece.
Status copyFileAtomically(const std::string& from, const std::string& path);

// Copies what is left to read of `from` to `to`; the cause of a failure in
// words, for the user.
Status copyContent(int from, int to);

// Removes the temporary files of `path` that programs which have ended
// left: "<name>.tmp-<process>-<n>", and "<name>.tmp<process>-<n>" of
// earlier versions. Those of running programs stay.
void removeStaleTemporaries(const std::string& path);
// The same for every file in `folder`.
void removeStaleTemporariesIn(const std::string& folder);

}  // namespace kav
KAV_EXPORTS_END
