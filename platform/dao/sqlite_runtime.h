#pragma once
// How the process runs SQLite, settled once before its first use: the
// engine keeps no statistics of its memory (nothing of ours asks for them),
// which spares every allocation of a read a lock and a count. The ODBC
// driver's connections share the engine and run so too. Called again, or
// once the engine already runs, it changes nothing.

namespace kav::dao {

void prepareSqliteRuntime();

}  // namespace kav::dao
