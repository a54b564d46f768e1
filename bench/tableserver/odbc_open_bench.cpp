// Opening a table of 100,000 and of 1,000,000 rows: through the full table
// server's ODBC back end (the SQLite ODBC driver on a data source of the
// run's own odbc.ini), through its Access back end on the same file, and,
// as the reference, reading every row's values through sqlite3 itself.
// Then 1,000 writes of an open table of 100,000 rows that has no key:
// Edit, SetFieldDouble and Update of rows spread over the table, through
// each back end ("odbc-writes", "access-writes": the seconds of the writes
// alone). Each open runs in a process of its own, several times; printed
// are the median seconds and the median peak memory of the process, of the
// whole and above what it held before the open. Run from the build folder:
//   bench-bin/tableserver_odbc_open_bench [ROWS ...] [--runs N] [--writes ROWS]

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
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
    "tableserver_odbc_open_bench [ROWS ...] [--runs N] [--writes ROWS]\n"
    "    opens a table of ROWS rows (100000 and 1000000) through the full table server's\n"
    "    ODBC back end, its Access back end and sqlite3, each open in a process of its\n"
    "    own, N times (3): the median seconds of the open and peak memory; then 1000 writes\n"
    "    of a table of ROWS rows (100000; 0: none) through each back end\n";
constexpr const char* kDataSource = "kavbench";
constexpr const char* kWays[] = {"odbc", "access", "sqlite3"};
constexpr const char* kWriteWays[] = {"odbc-writes", "access-writes"};
constexpr long kWrites = 1000;

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The table of the read benchmark: ID, Anzahl, Preis, Faktor, Caption, Notiz.
bool makeTable(const std::string& path, long rows) {
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  const std::string sql =
      "CREATE TABLE Artikel (ID INTEGER, Anzahl SMALLINT, Preis DOUBLE, Faktor FLOAT,"
      " Caption VARCHAR(40) COLLATE NOCASE, Notiz LONGTEXT COLLATE NOCASE);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(rows) +
      ") INSERT INTO Artikel SELECT i, i % 1000, i * 1.25, i % 7 * 0.5, 'Artikel ' || i,"
      " 'Beschreibung des Artikels ' || i FROM n;";
  const bool made = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return made;
}

// One open in this process: "<seconds> <peak KB> <KB before>", or nothing.
int openOnce(std::string_view way, const std::string& path, long rows) {
  kav::bench::useBuiltServers();
  long before = 0;
  Clock::time_point start;
  long found = 0;
  if (way == "sqlite3") {
    before = peakKilobytes();
    start = Clock::now();
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT * FROM Artikel", -1, &statement, nullptr) != SQLITE_OK)
      return 1;
    size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        sqlite3_column_text(statement, c);
        bytes += static_cast<size_t>(sqlite3_column_bytes(statement, c));
      }
      ++found;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (bytes == 0) return 1;
  } else {
    kav::automation::AutoRef server = kav::automation::CreateObject("dalvex");
    const int h = server.call("Anounce").toInt();
    const bool writes = way.find("-writes") != std::string_view::npos;
    before = peakKilobytes();
    start = Clock::now();
    const bool opened =
        way.rfind("odbc", 0) == 0
            ? server.call("OpenODBC", {h, kDataSource, "", "", false, false, "Artikel", false}).toBool()
            : server.call("Open2", {h, path, "Artikel", "MDB", false}).toBool();
    if (!opened) return 1;
    found = server.call("GetRecordCount", {h, false}).toInt();
    if (writes) {
      start = Clock::now();
      for (long w = 0; w < kWrites; ++w) {
        const int row = static_cast<int>(w * 97 % rows + 1);
        if (!server.call("MoveTo", {h, row}).toBool() || !server.call("Edit", {h}).toBool() ||
            !server.call("SetFieldDouble", {h, "Preis", static_cast<double>(w) + 0.5}).toBool() ||
            !server.call("Update", {h}).toBool())
          return 1;
      }
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (found != rows) return 1;
  std::printf("%s %ld %ld\n", fixedNumberText(seconds, 4).c_str(), peakKilobytes(), before);
  return 0;
}

struct Figures {
  double seconds = 0;
  double peakMb = 0;
  double aboveMb = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs this program for one open `runs` times; the medians, or nothing when an open failed.
std::optional<Figures> measure(const std::string& self, const char* way, const std::string& path, long rows, long runs) {
  std::vector<double> seconds, peaks, above;
  for (long run = 0; run < runs; ++run) {
    const std::string command = "'" + self + "' --child " + way + " '" + path + "' " + std::to_string(rows);
    FILE* out = popen(command.c_str(), "r");
    if (!out) return std::nullopt;
    char line[256] = {0};
    const bool read = std::fgets(line, sizeof line, out) != nullptr;
    if (pclose(out) != 0 || !read) return std::nullopt;
    std::string_view text(line);
    const auto s = kav::leadingNumber(text);
    text.remove_prefix(std::min(text.size(), text.find(' ') + 1));
    const auto peak = kav::leadingNumber(text);
    text.remove_prefix(std::min(text.size(), text.find(' ') + 1));
    const auto before = kav::leadingNumber(text);
    seconds.push_back(s.value);
    peaks.push_back(peak.value / 1024.0);
    above.push_back((peak.value - before.value) / 1024.0);
  }
  return Figures{median(seconds), median(peaks), median(above)};
}

}  // namespace

int main(int argc, char** argv) {
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  const std::string folder = kav::bench::scratchFile("_odbc");
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
    // The data source of this process's own odbc.ini names the table's file.
    std::filesystem::create_directories(folder);
    kav::testing::useOdbcSources(folder, {{kDataSource, argv[3]}});
    const int status = openOnce(argv[2], argv[3], std::atol(argv[4]));
    std::filesystem::remove_all(folder);
    return status;
  }
  std::vector<long> counts;
  long runs = 3;
  long writeRows = 100000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && kav::bench::positiveCount(argv[i + 1])) {
      runs = *kav::bench::positiveCount(argv[++i]);
    } else if (std::strcmp(argv[i], "--writes") == 0 && i + 1 < argc &&
               (std::strcmp(argv[i + 1], "0") == 0 || kav::bench::positiveCount(argv[i + 1]))) {
      writeRows = std::strcmp(argv[++i], "0") == 0 ? 0 : *kav::bench::positiveCount(argv[i]);
    } else if (const std::optional<long> count = kav::bench::positiveCount(argv[i])) {
      counts.push_back(*count);
    } else {
      return kav::bench::refused(argv[i], kUsage);
    }
  }
  if (counts.empty()) counts = {100000, 1000000};
  std::filesystem::create_directories(folder);
  const std::string database = folder + "/artikel.mdb";
  int status = 0;
  struct Pass {
    long rows;
    std::vector<const char*> ways;
  };
  std::vector<Pass> passes;
  for (long rows : counts) passes.push_back({rows, {std::begin(kWays), std::end(kWays)}});
  if (writeRows > 0) passes.push_back({writeRows, {std::begin(kWriteWays), std::end(kWriteWays)}});
  for (const Pass& pass : passes) {
    const long rows = pass.rows;
    for (const char* way : pass.ways) {
      // The writes change the table: each way starts from the table made anew.
      if ((way == pass.ways.front() || std::string_view(way).find("-writes") != std::string_view::npos) &&
          !makeTable(database, rows)) {
        std::fprintf(stderr, "the table of %ld rows could not be made\n", rows);
        status = 1;
        break;
      }
      const std::optional<Figures> f = measure(argv[0], way, database, rows, runs);
      if (!f) {
        std::printf("%9ld rows  %-13s the open failed\n", rows, way);
        status = 1;
        continue;
      }
      std::printf("%9ld rows  %-13s %8s s   peak %7s MB   above the start %7s MB\n", rows, way,
                  fixedNumberText(f->seconds, 3).c_str(), fixedNumberText(f->peakMb, 1).c_str(),
                  fixedNumberText(f->aboveMb, 1).c_str());
    }
  }
  std::filesystem::remove_all(folder);
  return status;
}
