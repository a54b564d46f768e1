#pragma once
// Prepared statements of each connection, kept by their text for the texts
// the program runs again and again (the same product's price for every wall
// of a list): preparing a statement costs more than running it. A statement
// taken is its taker's until given back; given back, it is reset and kept.

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace kav::dao {

// A kept statement of `db` with the text `sql`, or one prepared now; nullptr
// when the text does not prepare (sqlite3_errmsg tells why).
sqlite3_stmt* takeStatement(sqlite3* db, const std::string& sql);

// Resets `stmt` and keeps it for the next taker of its text.
void giveBackStatement(sqlite3_stmt* stmt);

// Whether `db` runs no statement but kept ones: nothing holds it busy.
bool onlyKeptStatements(sqlite3* db);

// Finalizes the statements kept for `db` and closes it.
void closeConnection(sqlite3* db);

}  // namespace kav::dao
