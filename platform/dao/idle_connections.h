#pragma once
// SQLite connections that closed databases left open, kept for the next open
// of the same file: opening a file anew reads and parses its whole schema,
// which costs more than most of the queries run on it. A connection is
// handed to one database at a time, so every open database still has a
// connection of its own (its transactions are its own).
//
// A kept connection serves the file only while it is the very file it was
// opened on, unchanged since: a file that was replaced, rewritten by another
// program or removed gets a fresh connection.

#include <string>

struct sqlite3;

namespace kav::dao {

// What tells one state of a file from another.
struct FileStamp {
  unsigned long long device = 0, inode = 0;
  long long size = 0, modified = 0, changed = 0;  // nanoseconds
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`; false when it cannot be read or is no
// regular file.
bool stampOf(const std::string& path, FileStamp* out);

// A kept connection to `path`, whose file has `stamp` now; nullptr when none fits.
sqlite3* takeIdleConnection(const std::string& path, const FileStamp& stamp);

// Keeps `db`, opened on the file `opened` at `path`, for the next open of
// `path`; or closes it when it is busy (an open transaction or statement) or
// `path` names that file no more. A connection that `wrote` nothing left the
// file as it was opened: it is kept without looking at the file again (a
// change by another program shows at the next open).
void keepIdleConnection(const std::string& path, const FileStamp& opened, bool wrote, sqlite3* db);

// Closes the connections kept for `path`: one that replaces the file wants
// no connection of its own left on it (nor the journals one keeps).
void closeIdleConnections(const std::string& path);

}  // namespace kav::dao
