/*
 * Keeps each connection's prepared statements in a map keyed by their text, under one mutex shared
 * by all connections. takeStatement lends out a kept statement, removing it from the map, or
 * prepares a new one. giveBackStatement resets the statement and stores it again with the note its
 * taker worked out. noteHolds checks a note against the statement's reprepare count.
 * closeConnection drops a connection's kept statements and table schemas before closing it.
 */
#include "platform/dao/statement_cache.h"

#include <sqlite3.h>

#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/dao/table_schema.h"

namespace kav::dao {

namespace {

// Enough for the lookups of a list; a connection that gathers more starts afresh.
constexpr size_t kKeptPerConnection = 64;

class StatementCache {
 public:
  // Taking removes the entry, so a kept statement is never lent to two takers at once; on a miss
  // the statement is prepared outside the lock.
  sqlite3_stmt* take(sqlite3* db, const std::string& sql, std::shared_ptr<const StatementNote>* note) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto connection = kept_.find(db);
      if (connection != kept_.end()) {
        auto it = connection->second.find(sql);
        if (it != connection->second.end()) {
          sqlite3_stmt* stmt = it->second.stmt;
          if (note) *note = std::move(it->second.note);
          connection->second.erase(it);
          return stmt;
        }
      }
    }
    if (note) note->reset();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return nullptr;
    }
    return stmt;
  }

  void giveBack(sqlite3_stmt* stmt, std::shared_ptr<const StatementNote> note) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    std::lock_guard<std::mutex> lock(mutex_);
    Statements& statements = kept_[sqlite3_db_handle(stmt)];
    // At the limit the connection's whole set is finalized, not a single entry: a give-back that
    // finds 64 kept leaves only itself.
    if (statements.size() >= kKeptPerConnection) {
      for (auto& [text, kept] : statements) sqlite3_finalize(kept.stmt);
      statements.clear();
    }
    // A twin appears when a second taker prepared the same text while the first still held it;
    // whichever is given back later is finalized.
    if (!statements.emplace(sqlite3_sql(stmt), Kept{stmt, std::move(note)}).second)
      sqlite3_finalize(stmt);  // a twin is kept already
  }

  bool onlyKept(sqlite3* db) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto connection = kept_.find(db);
    size_t kept = connection == kept_.end() ? 0 : connection->second.size();
    size_t open = 0;
    // Counts every statement of the connection, taken or kept: 4 open against 3 kept means one is
    // still out.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++open;
    return open == kept;
  }

  void drop(sqlite3* db) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto connection = kept_.find(db);
    if (connection == kept_.end()) return;
    for (auto& [text, kept] : connection->second) sqlite3_finalize(kept.stmt);
    kept_.erase(connection);
  }

 private:
  struct Kept {
    sqlite3_stmt* stmt;
    std::shared_ptr<const StatementNote> note;
  };
  using Statements = std::unordered_map<std::string, Kept>;
  std::mutex mutex_;
  std::unordered_map<sqlite3*, Statements> kept_;
};

// Never destroyed: connections may close while the program ends.
StatementCache& cache() {
  static StatementCache* statements = new StatementCache;
  return *statements;
}

}  // namespace

sqlite3_stmt* takeStatement(sqlite3* db, const std::string& sql, std::shared_ptr<const StatementNote>* note) {
  return cache().take(db, sql, note);
}

bool noteHolds(sqlite3_stmt* stmt, const StatementNote* note) {
  // A schema change makes the next step reprepare, raising the count from, say, 0 to 1, so a note
  // made at 0 no longer holds.
  return note && note->reprepared == sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

void giveBackStatement(sqlite3_stmt* stmt, std::shared_ptr<const StatementNote> note) {
  cache().giveBack(stmt, std::move(note));
}

bool onlyKeptStatements(sqlite3* db) { return cache().onlyKept(db); }

void closeConnection(sqlite3* db) {
  cache().drop(db);
  forgetTableSchemas(db);
  sqlite3_close_v2(db);
}

}  // namespace kav::dao
