#pragma once
// An Access database as handles hold it: the handle's own, or the one that
// every Open2 handle of the process shares. Reopening it on another file
// starts a new generation, which closes the recordsets opened before.

#include <memory>
#include <string_view>

#include "platform/dao/database.h"

namespace kav::tableserver {

struct AccessDatabase {
  dao::Database db;
  int generation = 0;

  Status reopen(std::string_view path) {
    db.close();
    ++generation;
    return db.open(path);
  }
  void close() {
    db.close();
    ++generation;
  }
};

// The database shared by Open2 handles; created by the first Open2, forgotten
// when an automation object of the process goes (handles that still use it
// keep it alive).
std::shared_ptr<AccessDatabase>& sharedDatabase();

}  // namespace kav::tableserver
