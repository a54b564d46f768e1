#pragma once
// The databases of the program folder that the program writes back into (the
// dialog database with the dialog defaults, the price-database choice and the
// clerk mark; the clerk register Bearbeiter.mdb). An installed program folder
// is often not writable by its users: then each such database gets a copy in
// the user's data folder, which the program reads and writes in its place
// from then on, as long as the installed database is not newer (an update of
// the installation brings its own values again).

#include <functional>
#include <string>

namespace kav::program {

// Where the user's copy of a program-folder database lives:
// <user data folder>/<edition>/<file name>.
std::string userCopyOf(const std::string& installed);

// The database to read for `installed`: the user's copy when there is one
// at least as new as the installed database, else `installed` itself.
std::string databaseToRead(const std::string& installed);

// Runs `write` on `*database` (the path in use). When it
// fails and `*database` is not yet the user's copy, the copy is made from
// it and `write` runs again on the copy, which is then the database in use.
// Where the user's folder cannot take it either, a copy in the temporary
// folder holds the values until the program ends. A failure is told to the
// user once per database and run of the program, naming the database and
// the cause. False when the values are not stored for good.
bool writeBack(std::string* database, const std::function<bool(const std::string&)>& write);

// Forgets which failures were told: a new run of the program (resetApp).
void forgetWriteBackMessages();

}  // namespace kav::program
