#include "platform/dao/sqlite_runtime.h"

#include <sqlite3.h>

#include <mutex>

namespace kav::dao {

void prepareSqliteRuntime() {
  static std::once_flag prepared;
  // Refused (SQLITE_MISUSE) where the engine was started before: it then
  // keeps its statistics, which costs time only.
  std::call_once(prepared, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace kav::dao
