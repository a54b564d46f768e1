// Writes through the full table server's ODBC back end (the SQLite ODBC
// driver on a data source of the run's own odbc.ini): 1,000 times Edit,
// SetFieldChar, Update and MoveNext over an open table of 6 and of 50
// columns ("writes-6", "writes-50"), and the open, the first read and a
// write of a result that leaves out a column holding a large BLOB
// ("left-out blob": the handle reads its row with the record it is compared
// by, compares it and reads it back). Printed
// are the seconds of each, without the table's making and the open of the
// writes' table; for instruction counts run it under callgrind with one
// case:
//   bench-bin/tableserver_odbc_write_bench [writes-6|writes-50|blob] [--blob MIB] [--writes N]

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "automation/client.h"
#include "bench/common/arguments.h"
#include "bench/tableserver/server_bench.h"
#include "platform/base/numbers.h"
#include "tests/odbc_sources.h"

namespace {

using kav::fixedNumberText;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "tableserver_odbc_write_bench [writes-6|writes-50|blob] [--blob MIB] [--writes N]\n"
    "    N writes (1000) of an open table of 6 and of 50 columns through the full table\n"
    "    server's ODBC back end, and the open, first read and a write of a result that\n"
    "    leaves out a BLOB of MIB MiB (16); one case alone when named\n";
constexpr const char* kDataSource = "kavwrites";

bool run(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool done = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

// A keyless table of `columns` columns (a number, texts after it) and `rows` rows.
bool makeTable(const std::string& path, int columns, long rows) {
  std::filesystem::remove(path);
  std::string create = "CREATE TABLE W (Menge INTEGER", values = "i";
  for (int c = 1; c < columns; ++c) {
    create += ", Text" + std::to_string(c) + " VARCHAR(40)";
    values += ", 'Wert " + std::to_string(c) + " von ' || i";
  }
  return run(path, create + ");WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       std::to_string(rows) + ") INSERT INTO W SELECT " + values + " FROM n;");
}

// Seconds of `writes` writes of the open table, or a negative number when one failed.
double writeAll(long writes) {
  kav::automation::AutoRef server = kav::automation::CreateObject("dalvex");
  const int h = server.call("Anounce").toInt();
  if (!server.call("OpenODBC", {h, kDataSource, "", "", false, false, "W", false}).toBool()) return -1;
  const Clock::time_point start = Clock::now();
  for (long w = 0; w < writes; ++w) {
    if (!server.call("Edit", {h}).toBool() ||
        !server.call("SetFieldChar", {h, "Text1", "geschrieben " + std::to_string(w)}).toBool() ||
        !server.call("Update", {h}).toBool())
      return -1;
    server.call("MoveNext", {h});
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds of the open of a result without the BLOB column, the read of its
// one row and a write of it.
double openWithoutBlob() {
  kav::automation::AutoRef server = kav::automation::CreateObject("dalvex");
  const int h = server.call("Anounce").toInt();
  const Clock::time_point start = Clock::now();
  if (!server.call("OpenODBC", {h, kDataSource, "", "", false, false, "SELECT ID, Name FROM B", true}).toBool() ||
      server.call("GetFieldChar", {h, "Name", true}).toString() != "Bild" || !server.call("Edit", {h}).toBool() ||
      !server.call("SetFieldChar", {h, "Name", "Foto"}).toBool() || !server.call("Update", {h}).toBool())
    return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  std::string only;
  long writes = 1000, blobMib = 16;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if ((argument == "--writes" || argument == "--blob") && i + 1 < argc && kav::bench::positiveCount(argv[i + 1])) {
      (argument == "--writes" ? writes : blobMib) = *kav::bench::positiveCount(argv[++i]);
    } else if (argument == "writes-6" || argument == "writes-50" || argument == "blob") {
      only = argument;
    } else {
      return kav::bench::refused(argv[i], kUsage);
    }
  }
  kav::bench::useBuiltServers();
  const std::string folder = kav::bench::scratchFile("_writes");
  std::filesystem::create_directories(folder);
  const std::string database = folder + "/daten.sqlite";
  kav::testing::useOdbcSources(folder, {{kDataSource, database}});
  int status = 0;
  for (const int columns : {6, 50}) {
    const std::string name = "writes-" + std::to_string(columns);
    if (!only.empty() && only != name) continue;
    const double seconds = makeTable(database, columns, writes + 1) ? writeAll(writes) : -1;
    if (seconds < 0) status = 1;
    std::printf("%-14s %ld writes  %s s\n", name.c_str(), writes,
                seconds < 0 ? "failed" : fixedNumberText(seconds, 3).c_str());
  }
  if (only.empty() || only == "blob") {
    std::filesystem::remove(database);
    const double seconds =
        run(database, "CREATE TABLE B (ID INTEGER, Name VARCHAR(20), Daten BLOB); INSERT INTO B VALUES (1, 'Bild', "
                      "zeroblob(" + std::to_string(blobMib * 1024 * 1024) + "));")
            ? openWithoutBlob()
            : -1;
    if (seconds < 0) status = 1;
    std::printf("left-out blob  %ld MiB  %s s\n", blobMib, seconds < 0 ? "failed" : fixedNumberText(seconds, 3).c_str());
  }
  std::filesystem::remove_all(folder);
  return status;
}
