#pragma once
// A disk that fails at a chosen I/O call, for tests of what a writer on
// SQLite answers and leaves behind when the disk refuses it at any point of
// a write. A SQLite VFS that becomes the process's default: every
// connection opened after install() goes through it, those the program's
// own libraries open and those of the SQLite ODBC driver alike (it loads
// the same libsqlite3), and so does a VFS that wraps the default one (the
// Access layer's). It hands every call on to the system's own VFS, but a
// sync, which reaches no disk (no test loses power, and none waits for the
// disk); while armed, it counts the I/O calls on the files under one
// folder (a database and its journals) and fails the n-th:
//   DiskFull  the n-th write fails with SQLITE_FULL, and from then on every
//             write that would make a file longer, as on a disk that stays
//             full (a write within a file's length still succeeds, as it
//             does on a real disk), until the fault is disarmed;
//   IoError   the n-th call of any kind (open, read, write, sync, truncate,
//             size, delete, access) fails once with its I/O error.
// (DiskFull counts the writes alone.)
// A test runs a write for n = 1, 2, … until a run where the n-th call never
// came (the write needed fewer calls): then it has failed the write at
// every call it makes.

#include <string>

namespace kav::testfiles {

enum class SqliteFault { DiskFull, IoError };

class SqliteFaults {
 public:
  // Registers the VFS once, as the default: connections opened before keep
  // the VFS they opened with, so call it before the process opens its first.
  static void install();
  // From now on the calls on files under `folder` are counted from 1, and
  // the n-th fails with `fault`.
  static void arm(const std::string& folder, long n, SqliteFault fault);
  // Every call goes through again (the disk has room). Whether the n-th
  // call came since arm().
  static bool disarm();
  // The calls counted since arm(), the failed one too.
  static long counted();
};

// Armed for its life time.
class ArmedSqliteFault {
 public:
  ArmedSqliteFault(const std::string& folder, long n, SqliteFault fault) { SqliteFaults::arm(folder, n, fault); }
  ~ArmedSqliteFault() { SqliteFaults::disarm(); }
  ArmedSqliteFault(const ArmedSqliteFault&) = delete;
  ArmedSqliteFault& operator=(const ArmedSqliteFault&) = delete;
};

}  // namespace kav::testfiles
