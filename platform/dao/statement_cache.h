#pragma once
// Prepared statements of each connection, kept by their text for the texts
// the program runs again and again (the same product's price for every wall
// of a list): preparing a statement costs more than running it. A statement
// taken is its taker's until given back; given back, it is reset and kept.

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace kav::dao {

// What a taker worked out about a statement (its result columns, say),
// kept with the statement for its next taker. It holds while the statement
// was not prepared anew for a changed schema: `reprepared` is the count of
// such preparations (SQLITE_STMTSTATUS_REPREPARE) when it was worked out.
struct StatementNote {
  virtual ~StatementNote() = default;
  int reprepared = 0;
};

// A kept statement of `db` with the text `sql`, or one prepared now; nullptr
// when the text does not prepare (sqlite3_errmsg tells why). `note`, when
// given, receives what the last taker noted about the statement (null for a
// statement prepared now); it may be outdated until the statement's first
// step.
sqlite3_stmt* takeStatement(sqlite3* db, const std::string& sql,
                            std::shared_ptr<const StatementNote>* note = nullptr);

// Whether `note` still describes `stmt` (after its first step).
bool noteHolds(sqlite3_stmt* stmt, const StatementNote* note);

// Resets `stmt` and keeps it, with `note`, for the next taker of its text.
void giveBackStatement(sqlite3_stmt* stmt, std::shared_ptr<const StatementNote> note = nullptr);

// Whether `db` runs no statement but kept ones: nothing holds it busy.
bool onlyKeptStatements(sqlite3* db);

// Finalizes the statements kept for `db` and closes it.
void closeConnection(sqlite3* db);

}  // namespace kav::dao
