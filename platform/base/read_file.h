#pragma once
// Opening a file by name to read it. Only a regular file (also through
// symbolic links) is opened: a folder, a pipe, a device or a socket under the
// name is refused at once. The refusal never waits: the open of a pipe
// waits for a writer, its reads for data, and a device may never end.

#include <sys/types.h>

#include <string>

#include "platform/base/exports.h"
#include "platform/base/status.h"

KAV_EXPORTS_BEGIN
namespace kav {

// Opens the regular file `path` with `flags` (O_RDONLY, O_RDWR, or O_WRONLY
// with O_APPEND), closed on exec; -1 with errno on failure: ENOENT when
// nothing is there, EISDIR for a folder, ENXIO for a pipe, a device or a
// socket, which are not opened.
int openRegularFile(const std::string& path, int flags);

// The error number that tells what stands under a name that is no regular
// file, by its mode (st_mode): EISDIR for a folder, ENXIO for anything else
// (a pipe, a device, a socket).
int notRegularFileError(mode_t mode);

// Whether `path` names a regular file, for a library that opens the name
// itself (a database, a shared library); errno as above when it does not.
bool isRegularFile(const std::string& path);

// Reads the regular file `path` whole into `bytes`; the cause of a failure
// in words, for the user, and in errno as for openRegularFile.
Status readRegularFile(const std::string& path, std::string* bytes);

// Why a file could not be opened or read, for the user: the cause behind an
// error number of the system.
std::string readErrorText(int error);

}  // namespace kav
KAV_EXPORTS_END
