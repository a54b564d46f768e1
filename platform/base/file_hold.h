#pragma once
// A hold on a file for as long as the program has it open: shared by every
// reader and writer (many at once, in any program of ours), exclusive by one
// that replaces the file and must have it alone. SQLite's own locks last
// only a transaction, so a database open between transactions shows in no
// lock of SQLite's: the hold shows it. A hold is a lock of its own open
// file (not of the program) on the one byte after those SQLite locks in a
// database file, so that neither disturbs the other, on a network share
// too; it ends with its object or with the program.

#include <string>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav {

class FileHold {
 public:
  enum class Kind { Shared, Exclusive };
  enum class Result {
    Held,      // the file is held
    Taken,     // held the other way (by this program or another): not held
    Unopened,  // the file could not be opened; errno says why
  };

  FileHold() = default;
  ~FileHold() { release(); }
  FileHold(FileHold&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHold& operator=(FileHold&& other) noexcept;
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;

  // Holds the regular file `path` (through symbolic links) the `kind` way,
  // without waiting; an earlier hold of this object ends first.
  Result take(const std::string& path, Kind kind);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace kav
KAV_EXPORTS_END
