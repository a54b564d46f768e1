/*
 * Wraps the system SQLite VFS in one named kav-faults that passes every call through, except that
 * it can make one chosen call fail on files under an armed folder. install registers the wrapper
 * once, as the default VFS. arm sets the folder, the count and the kind of fault under a mutex.
 * fails then counts each open, read, write, truncate, sync, size, delete or access on a watched
 * name, and the n-th of them fails. Under DiskFull only writes are counted, and after the first
 * failure every write that makes its file longer fails too. disarm stops watching and tells
 * whether the failure happened, and counted reports how many calls were counted.
 */
#include "tests/faults/sqlite_faults.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace kav::testfiles {
namespace {

// The default VFS that install finds. Every call that is not failed is forwarded to it.
sqlite3_vfs* systemVfs = nullptr;
// Lives at namespace scope because SQLite keeps the pointer given to sqlite3_vfs_register for as
// long as the VFS stays registered.
sqlite3_vfs faultyVfs;

// What arm() set, and what came since.
struct Arming {
  bool armed = false;
  std::string folder;  // with a "/" at its end
  // Counting is 1-based: the call whose count equals failAt fails. counted is at least 1 after its
  // first increment, so a failAt of zero or less never fires.
  long failAt = 0;
  SqliteFault fault = SqliteFault::DiskFull;
  // Only calls that reach the comparison in fails are counted. Under DiskFull these are writes
  // made before the failure fired.
  long counted = 0;
  bool fired = false;
};
// Guards arming for fails, failure and the public members, since SQLite may call the VFS from
// several threads.
std::mutex guard;
Arming arming;

enum class Call { Open, Read, Write, Truncate, Sync, Size, Delete, Access };

// The caller holds guard. Matching is by prefix on the folder with its trailing slash, so an armed
// /a/b does not also watch /a/bc. A null name is never watched.
bool watched(const char* name) {
  return name && arming.armed && std::strncmp(name, arming.folder.c_str(), arming.folder.size()) == 0;
}

// Whether a call on `name` fails; `grows` for a write that makes its file longer.
bool fails(const char* name, Call call, bool grows = false) {
  std::lock_guard<std::mutex> lock(guard);
  if (!watched(name)) return false;
  const bool write = call == Call::Write;
  if (arming.fault == SqliteFault::DiskFull) {
    // Under DiskFull, reads, syncs, opens and the other calls pass and are not counted.
    if (!write) return false;
    // Once it has fired, DiskFull fails each write that grows its file and lets overwrites inside
    // the file pass, without counting either.
    if (arming.fired) return grows;
  }
  // Example: failAt 3 lets two counted calls through and fails the third. Later calls pass because
  // counted has moved beyond failAt.
  if (++arming.counted != arming.failAt) return false;
  arming.fired = true;
  return true;
}

int ioError(Call call) {
  switch (call) {
    case Call::Open: return SQLITE_CANTOPEN;
    case Call::Read: return SQLITE_IOERR_READ;
    case Call::Write: return SQLITE_IOERR_WRITE;
    case Call::Truncate: return SQLITE_IOERR_TRUNCATE;
    case Call::Sync: return SQLITE_IOERR_FSYNC;
    case Call::Size: return SQLITE_IOERR_FSTAT;
    case Call::Delete: return SQLITE_IOERR_DELETE;
    case Call::Access: return SQLITE_IOERR_ACCESS;
  }
  return SQLITE_IOERR;
}

// Takes the lock again because fails has already released it. DiskFull always reports SQLITE_FULL,
// whatever the call.
int failure(Call call) {
  std::lock_guard<std::mutex> lock(guard);
  return arming.fault == SqliteFault::DiskFull ? SQLITE_FULL : ioError(call);
}

// A file opened through the VFS: its name (SQLite keeps it until the file
// is closed), then the system VFS's own file.
struct File {
  sqlite3_file base;
  const char* name;
  // The system VFS's file is placed right after this struct, inside the one block of szOsFile
  // bytes that SQLite allocates (see install).
  sqlite3_file* system() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// Keeps the system file that follows on an 8-byte boundary.
static_assert(sizeof(File) % 8 == 0);

File* fileOf(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* systemOf(sqlite3_file* file) { return fileOf(file)->system(); }

int closeFile(sqlite3_file* file) { return systemOf(file)->pMethods->xClose(systemOf(file)); }

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  if (fails(fileOf(file)->name, Call::Read)) return failure(Call::Read);
  return systemOf(file)->pMethods->xRead(systemOf(file), buffer, amount, offset);
}

int writeFile(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  sqlite3_file* system = systemOf(file);
  sqlite3_int64 size = 0;
  // A write grows its file when it reaches past the current end, for example size 4096, offset
  // 4096, amount 1024. If the size cannot be read, the write is treated as growing.
  const bool grows = system->pMethods->xFileSize(system, &size) != SQLITE_OK || offset + amount > size;
  if (fails(fileOf(file)->name, Call::Write, grows)) return failure(Call::Write);
  return system->pMethods->xWrite(system, buffer, amount, offset);
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size) {
  if (fails(fileOf(file)->name, Call::Truncate)) return failure(Call::Truncate);
  return systemOf(file)->pMethods->xTruncate(systemOf(file), size);
}

// A sync reaches no disk: no test loses power, and a test that writes
// often waits for none.
int syncFile(sqlite3_file* file, int) {
  // The fault is still counted and can still fire, even though no real sync happens.
  if (fails(fileOf(file)->name, Call::Sync)) return failure(Call::Sync);
  return SQLITE_OK;
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
  if (fails(fileOf(file)->name, Call::Size)) return failure(Call::Size);
  return systemOf(file)->pMethods->xFileSize(systemOf(file), size);
}

// Locking, file control, shared memory and page fetches are forwarded unchanged and never counted.
int lockFile(sqlite3_file* file, int level) { return systemOf(file)->pMethods->xLock(systemOf(file), level); }
int unlockFile(sqlite3_file* file, int level) { return systemOf(file)->pMethods->xUnlock(systemOf(file), level); }
int checkReservedLock(sqlite3_file* file, int* out) {
  return systemOf(file)->pMethods->xCheckReservedLock(systemOf(file), out);
}
int fileControl(sqlite3_file* file, int op, void* argument) {
  return systemOf(file)->pMethods->xFileControl(systemOf(file), op, argument);
}
int sectorSize(sqlite3_file* file) { return systemOf(file)->pMethods->xSectorSize(systemOf(file)); }
int deviceCharacteristics(sqlite3_file* file) {
  return systemOf(file)->pMethods->xDeviceCharacteristics(systemOf(file));
}
int shmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  return systemOf(file)->pMethods->xShmMap(systemOf(file), page, size, extend, out);
}
int shmLock(sqlite3_file* file, int offset, int n, int flags) {
  return systemOf(file)->pMethods->xShmLock(systemOf(file), offset, n, flags);
}
void shmBarrier(sqlite3_file* file) { systemOf(file)->pMethods->xShmBarrier(systemOf(file)); }
int shmUnmap(sqlite3_file* file, int deleteFlag) {
  return systemOf(file)->pMethods->xShmUnmap(systemOf(file), deleteFlag);
}
int fetchPage(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return systemOf(file)->pMethods->xFetch(systemOf(file), offset, amount, out);
}
int unfetchPage(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return systemOf(file)->pMethods->xUnfetch(systemOf(file), offset, page);
}

// Version 3 of the methods, as the system VFS of this SQLite has them.
const sqlite3_io_methods kMethods = {
    3,         closeFile,  readFile,   writeFile, truncateFile, syncFile,   fileSize,
    lockFile,  unlockFile, checkReservedLock,     fileControl,  sectorSize, deviceCharacteristics,
    shmMap,    shmLock,    shmBarrier, shmUnmap,  fetchPage,    unfetchPage};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  File* ours = fileOf(file);
  // SQLite calls xClose after a failed open only when pMethods is set. It stays null until the
  // system file has methods, so a failed open is never closed through this wrapper.
  ours->base.pMethods = nullptr;
  ours->name = name;
  if (fails(name, Call::Open)) return failure(Call::Open);
  const int rc = systemVfs->xOpen(systemVfs, name, ours->system(), flags, outFlags);
  // Takes the system open's result either way. Wrapper methods are installed only when the system
  // VFS gave its file some.
  if (ours->system()->pMethods) ours->base.pMethods = &kMethods;
  return rc;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncFolder) {
  if (fails(name, Call::Delete)) return failure(Call::Delete);
  return systemVfs->xDelete(systemVfs, name, syncFolder);
}

int accessFile(sqlite3_vfs*, const char* name, int flags, int* out) {
  if (fails(name, Call::Access)) return failure(Call::Access);
  return systemVfs->xAccess(systemVfs, name, flags, out);
}

}  // namespace

void SqliteFaults::install() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    // sqlite3_vfs_find with a null name returns the current default VFS, which the copy below is
    // based on.
    systemVfs = sqlite3_vfs_find(nullptr);
    // The system's VFS in all but the calls it counts; the others find
    // what they need of it in the copy.
    faultyVfs = *systemVfs;
    // sqlite3_vfs_register relinks pNext itself. Clearing it keeps the copy from starting out on
    // the system VFS's list entry.
    faultyVfs.pNext = nullptr;
    faultyVfs.zName = "kav-faults";
    // Room for the name-carrying header plus the system VFS's own file, as File::system expects.
    faultyVfs.szOsFile = static_cast<int>(sizeof(File)) + systemVfs->szOsFile;
    faultyVfs.xOpen = openFile;
    faultyVfs.xDelete = deleteFile;
    faultyVfs.xAccess = accessFile;
    // The second argument makes kav-faults the default VFS, so connections opened without a VFS
    // name use it.
    sqlite3_vfs_register(&faultyVfs, 1);
  });
}

void SqliteFaults::arm(const std::string& folder, long n, SqliteFault fault) {
  std::lock_guard<std::mutex> lock(guard);
  // Appends a slash when it is missing. An empty folder becomes "/", which watches every absolute
  // path. counted and fired start again from zero.
  arming = Arming{true, folder.empty() || folder.back() != '/' ? folder + "/" : folder, n, fault, 0, false};
}

bool SqliteFaults::disarm() {
  std::lock_guard<std::mutex> lock(guard);
  arming.armed = false;
  // Leaves counted untouched, so counted still reports the armed run afterwards.
  return arming.fired;
}

long SqliteFaults::counted() {
  std::lock_guard<std::mutex> lock(guard);
  return arming.counted;
}

}  // namespace kav::testfiles
