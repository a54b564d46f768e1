#include "platform/dao/database_files.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

#include "platform/base/file_error.h"
#include "platform/base/read_file.h"

namespace kav::dao {
namespace {

constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

// The error number of what stands under `name` when it is no regular file;
// 0 for a regular file and for a name with nothing under it.
int notRegular(const std::string& name) {
  if (isRegularFile(name)) return 0;
  return errno == EISDIR || errno == ENXIO ? errno : 0;
}

// The file SQLite opens for `file`: through links the file they point to,
// beside which its journals go.
std::string linkTarget(const std::string& file) {
  char target[PATH_MAX];
  return ::realpath(file.c_str(), target) ? std::string(target) : file;
}

sqlite3_vfs* systemVfs = nullptr;

int openRegularOnly(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  // No name: a temporary file of SQLite's own.
  if (name) {
    if (const int error = notRegular(name)) {
      file->pMethods = nullptr;
      errno = error;
      return SQLITE_CANTOPEN;
    }
  }
  return systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
}

}  // namespace

const char* regularFilesVfs() {
  static sqlite3_vfs vfs;
  static std::once_flag registered;
  std::call_once(registered, [] {
    systemVfs = sqlite3_vfs_find(nullptr);
    // The system's file system in all but the open; its methods find what
    // they need of it in the copy.
    vfs = *systemVfs;
    vfs.pNext = nullptr;
    vfs.zName = "kav-regular-files";
    vfs.xOpen = openRegularOnly;
    sqlite3_vfs_register(&vfs, 0);
  });
  return vfs.zName;
}

std::string journalProblem(const std::string& file) {
  const std::string database = linkTarget(file);
  for (const char* suffix : kJournalSuffixes) {
    const std::string journal = database + suffix;
    if (const int error = notRegular(journal)) return "Ihre Journaldatei " + journal + ": " + fileErrorText(error);
  }
  return "";
}

std::string databaseFilesProblem(const std::string& file) {
  if (const int error = notRegular(file)) return fileErrorText(error);
  return journalProblem(file);
}

std::string databaseWriteProblem(const std::string& file) {
  std::string problem = journalProblem(file);
  if (problem.empty()) problem = writeProblem(file);
  // The system lets the file be written: SQLite found it locked or
  // read-only in itself.
  return problem.empty() ? "Die Datenbank ist schreibgeschützt oder wird von einem anderen Programm benutzt." : problem;
}

}  // namespace kav::dao
