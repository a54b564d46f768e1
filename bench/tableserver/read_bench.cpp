// Reading every field of a 100,000-row table through the table-access
// server (by member name, through AutoRef::call, the member ids kept by the
// caller) against the same reads
// through the plain SQLite API, in one run. Run from the build folder:
//   bench-bin/tableserver_bench [--benchmark_repetitions=N] [--benchmark_filter=REGEX] ...
// The ratios of the "server" time to the "sqlite_by_name" time (each field's
// column found by its name once per open, as a careful SQLite caller does)
// and to the "sqlite_by_index" time (the least that SQLite itself takes) are
// the cost of the server's interface; they are printed at the end.
// "sqlite_name_per_field" finds the column by a scan of the names for every
// field read: a caller that looks nothing up ahead, shown for comparison.
// Each of them opens the file anew, as a plain SQLite caller does; the
// server keeps its connection and the pages it read while the file is
// unchanged. "sqlite_kept_connection" keeps one connection with the same
// page cache across its passes (its columns found by name once per pass):
// against it the ratio is the cost of the interface alone.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/client.h"
#include "bench/common/benchmark_options.h"
#include "bench/tableserver/server_bench.h"
#include "platform/dao/database.h"

namespace {

constexpr int kRows = 100000;

struct Column {
  const char* name;
  enum Kind { Long, Double, Text } kind;
};
constexpr Column kColumns[] = {{"ID", Column::Long},      {"Anzahl", Column::Long},  {"Preis", Column::Double},
                               {"Faktor", Column::Double}, {"Caption", Column::Text}, {"Notiz", Column::Text}};

// Where the run keeps its table.
const std::string& databaseName() {
  static const std::string name = kav::bench::scratchFile(".mdb");
  return name;
}

// The table, made at the first benchmark that reads it.
const std::string& databasePath() {
  static const std::string path = [] {
    std::string p = databaseName();
    std::filesystem::remove(p);
    { std::ofstream create(p); }
    kav::dao::Database db;
    if (!db.open(p)) std::abort();
    db.execute(
        "CREATE TABLE Artikel (ID INTEGER, Anzahl SMALLINT, Preis DOUBLE, Faktor FLOAT,"
        " Caption VARCHAR(40) COLLATE NOCASE, Notiz LONGTEXT COLLATE NOCASE);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
        " INSERT INTO Artikel SELECT i, i % 1000, i * 1.25, i % 7 * 0.5, 'Artikel ' || i,"
        " 'Beschreibung des Artikels ' || i FROM n;");
    return p;
  }();
  return path;
}

// The server's members by name, as the program calls them: each caller
// keeps the ids of the members it calls (automation::MemberName), the
// arguments of each field's read made once per open and the value the
// results come in (AutoRef::invoke).
void serverReads(benchmark::State& state, bool readFields) {
  using kav::automation::MemberName;
  using kav::automation::Variant;
  static const MemberName anounce("Anounce"), open("Open"), moveFirst("MoveFirst"), moveNext("MoveNext"),
      getFieldLong("GetFieldLong"), getFieldDouble("GetFieldDouble"), getFieldChar("GetFieldChar"),
      deleteHandle("DeleteHandle");
  const MemberName* getterOf[] = {&getFieldLong, &getFieldDouble, &getFieldChar};
  kav::automation::AutoRef server = kav::automation::CreateObject("KavNXDBSERVER");
  const std::string& path = databasePath();
  int64_t fields = 0;
  Variant result;
  using kav::automation::Args;
  auto read = [&](const MemberName& member, Args args) {
    if (kav::automation::failed(server.invoke(member, args, &result))) state.SkipWithError("a read failed");
  };
  auto move = [&](const MemberName& member, Args args) {
    read(member, args);
    return result.boolean();
  };
  for (auto _ : state) {
    int h = server.call(anounce).toInt();
    server.call(open, {h, path, "Artikel", "MDB", int16_t{0}});
    const Variant handle[] = {h};
    Variant fieldArgs[std::size(kColumns)][3];
    for (size_t k = 0; k < std::size(kColumns); ++k) {
      fieldArgs[k][0] = h;
      fieldArgs[k][1] = kColumns[k].name;
      fieldArgs[k][2] = true;
    }
    for (bool more = move(moveFirst, Args(handle, 1)); more; more = move(moveNext, Args(handle, 1))) {
      for (size_t k = 0; k < std::size(kColumns) && readFields; ++k) {
        const Column::Kind kind = kColumns[k].kind;
        read(*getterOf[kind], Args(fieldArgs[k], kind == Column::Text ? 3 : 2));
        switch (kind) {
          case Column::Long: benchmark::DoNotOptimize(result.i4()); break;
          case Column::Double: benchmark::DoNotOptimize(result.r8()); break;
          case Column::Text: benchmark::DoNotOptimize(result.str()); break;
        }
        ++fields;
      }
    }
    server.call(deleteHandle, {h});
  }
  state.counters["fields"] = benchmark::Counter(static_cast<double>(fields), benchmark::Counter::kIsRate);
}

// How the SQLite reference finds a field's column.
enum class Lookup {
  Index,     // its position, known ahead
  Once,      // its name, looked up once per open
  PerField,  // its name, looked up by a scan of the names for every read
};

// The same reads through SQLite, each value taken in the type the server's
// getter returns.
void sqliteReads(benchmark::State& state, Lookup lookup, bool keptConnection = false) {
  const std::string& path = databasePath();
  int64_t fields = 0;
  sqlite3* kept = nullptr;
  if (keptConnection) {
    sqlite3_open_v2(path.c_str(), &kept, SQLITE_OPEN_READWRITE, nullptr);
    const std::string cacheSize = "PRAGMA cache_size = -" + std::to_string(kav::dao::Database::kPageCacheKiB);
    sqlite3_exec(kept, cacheSize.c_str(), nullptr, nullptr, nullptr);
  }
  for (auto _ : state) {
    sqlite3* db = kept;
    if (!keptConnection) sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Artikel", -1, &stmt, nullptr);
    const int count = sqlite3_column_count(stmt);
    auto columnOf = [&](const char* name) {
      int i = 0;
      while (i < count && strcasecmp(sqlite3_column_name(stmt, i), name) != 0) ++i;
      return i;
    };
    int found[std::size(kColumns)];
    for (size_t k = 0; k < std::size(kColumns); ++k)
      found[k] = lookup == Lookup::Once ? columnOf(kColumns[k].name) : static_cast<int>(k);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (size_t k = 0; k < std::size(kColumns); ++k) {
        const Column& c = kColumns[k];
        const int i = lookup == Lookup::PerField ? columnOf(c.name) : found[k];
        switch (c.kind) {
          case Column::Long: benchmark::DoNotOptimize(sqlite3_column_int(stmt, i)); break;
          case Column::Double: benchmark::DoNotOptimize(sqlite3_column_double(stmt, i)); break;
          case Column::Text: {
            std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            benchmark::DoNotOptimize(text);
            break;
          }
        }
        ++fields;
      }
    }
    sqlite3_finalize(stmt);
    if (!keptConnection) sqlite3_close(db);
  }
  sqlite3_close(kept);
  state.counters["fields"] = benchmark::Counter(static_cast<double>(fields), benchmark::Counter::kIsRate);
}

void serverFields(benchmark::State& state) { serverReads(state, true); }
void serverWalk(benchmark::State& state) { serverReads(state, false); }
void sqliteByName(benchmark::State& state) { sqliteReads(state, Lookup::Once); }
void sqliteByIndex(benchmark::State& state) { sqliteReads(state, Lookup::Index); }
void sqliteNamePerField(benchmark::State& state) { sqliteReads(state, Lookup::PerField); }
void sqliteKeptConnection(benchmark::State& state) { sqliteReads(state, Lookup::Once, true); }

BENCHMARK(serverFields)->Name("server")->Unit(benchmark::kMillisecond);
// Opening and moving alone, for the share of the field reads.
BENCHMARK(serverWalk)->Name("server_open_and_moves")->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteByName)->Name("sqlite_by_name")->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteByIndex)->Name("sqlite_by_index")->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteNamePerField)->Name("sqlite_name_per_field")->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteKeptConnection)->Name("sqlite_kept_connection")->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's processor time per iteration
// (steadier than the time on the clock on a busy machine), one for each
// repetition (--benchmark_repetitions).
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  KeepingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        times[r.run_name.function_name].push_back(r.cpu_accumulated_time / static_cast<double>(r.iterations));
    ConsoleReporter::ReportRuns(runs);
  }
  // The median of a benchmark's repetitions; 0 when it did not run.
  double median(const std::string& name) const {
    auto found = times.find(name);
    if (found == times.end() || found->second.empty()) return 0;
    std::vector<double> v = found->second;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  bool measuredAny() const { return !times.empty(); }
  size_t repetitions(const std::string& name) const {
    auto found = times.find(name);
    return found == times.end() ? 0 : found->second.size();
  }

 private:
  std::map<std::string, std::vector<double>> times;
};

constexpr const char* kUsage =
    "tableserver_bench [--benchmark_repetitions=N] [--benchmark_filter=REGEX] [--benchmark_min_time=SECONDS]\n"
    "                  [other --benchmark_... options of the benchmark library]\n"
    "    every field of a 100,000-row table read through the table-access server and\n"
    "    through SQLite, N times each (5), the repetitions of all of them shuffled\n"
    "    together so that a change in the load of the machine meets them alike; the\n"
    "    ratios of the processor times (medians of the N repetitions) at the end\n";

}  // namespace

int main(int argc, char** argv) {
  kav::bench::useBuiltServers();
  KeepingReporter reporter;
  // The table is made before the first benchmark, so that no benchmark's
  // first pass takes the time of making it.
  const int status = kav::bench::runBenchmarks(
      argc, argv, kUsage, &reporter, {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"},
      [] { databasePath(); });
  std::filesystem::remove(databaseName());
  if (status != 0) return status;
  int ratios = 0;
  auto ratio = [&](const char* a, const char* b) {
    const double x = reporter.median(a), y = reporter.median(b);
    if (x > 0 && y > 0) {
      std::printf("ratio %s / %s (processor time, median of %zu and %zu runs): %.2f\n", a, b, reporter.repetitions(a),
                  reporter.repetitions(b), x / y);
      ++ratios;
    }
  };
  ratio("server", "sqlite_by_name");
  ratio("server", "sqlite_by_index");
  ratio("server", "sqlite_kept_connection");
  ratio("server_open_and_moves", "sqlite_by_index");
  if (ratios == 0 && reporter.measuredAny()) {
    std::fprintf(stderr, "no ratio: the filter leaves out the server or its SQLite reference\n");
    return 1;
  }
  return 0;
}
