#pragma once
// The files of an Access database on SQLite: the database file and, beside
// it (beside the file a link points to) under its name with a suffix, the journals SQLite opens ("-journal",
// "-wal", "-shm"). Each must be a regular file or not be there: SQLite opens
// a journal it finds to read it, and the open of a pipe waits until some
// other program writes to it; a folder or a device is no journal either.
//
// Every connection of the program opens its files through regularFilesVfs(),
// which refuses a name under which there is no regular file without opening
// it: a pipe put under a journal's name while a database is open cannot hold
// the program either.

#include <string>

namespace kav::dao {

// The name of the SQLite file system for sqlite3_open_v2 that opens only
// regular files (or makes new ones); registered on the first call.
const char* regularFilesVfs();

// Why the journals of the database `file` stand in the way of opening it,
// in words for the user, naming the journal ("Ihre Journaldatei …: Unter
// diesem Namen gibt es keine gewöhnliche Datei, …"); "" when each journal is
// a regular file or not there.
std::string journalProblem(const std::string& file);

// Why the database `file` cannot be opened for what stands under its name
// or its journals' names, for the user; "" when each is a regular file or
// not there (a database that is not there is no such problem).
std::string databaseFilesProblem(const std::string& file);

// Why the database `file` cannot be written, for the user: what stands
// under its journals' names, else what writeProblem (file_error.h) finds,
// else that it is read-only or in use by another program.
std::string databaseWriteProblem(const std::string& file);

}  // namespace kav::dao
