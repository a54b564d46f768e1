// Reading every field of a 100,000-row table through the table-access
// server (by member name, through AutoRef::call) against the same reads
// through the plain SQLite API, in one run. Run from the build folder:
//   bench-bin/tableserver_bench
// The ratios of the "server" time to the "sqlite_by_name" time (the same
// look-up of each field by its name) and to the "sqlite_by_index" time (the
// least that SQLite itself takes) are the cost of the server's interface;
// they are printed at the end.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "automation/client.h"
#include "platform/dao/database.h"

namespace {

constexpr int kRows = 100000;

struct Column {
  const char* name;
  enum { Long, Double, Text } kind;
};
constexpr Column kColumns[] = {{"ID", Column::Long},      {"Anzahl", Column::Long},  {"Preis", Column::Double},
                               {"Faktor", Column::Double}, {"Caption", Column::Text}, {"Notiz", Column::Text}};

const std::string& databasePath() {
  static const std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() / ("kav_bench_" + std::to_string(::getpid()) + ".mdb"))
                        .string();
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

void serverReads(benchmark::State& state, bool readFields) {
  kav::automation::AutoRef server = kav::automation::CreateObject("KavNXDBSERVER");
  const std::string& path = databasePath();
  int64_t fields = 0;
  for (auto _ : state) {
    int h = server.call("Anounce").toInt();
    server.call("Open", {h, path, "Artikel", "MDB", int16_t{0}});
    for (bool more = server.call("MoveFirst", {h}).toBool(); more; more = server.call("MoveNext", {h}).toBool()) {
      for (const Column& c : kColumns) {
        if (!readFields) break;
        switch (c.kind) {
          case Column::Long: benchmark::DoNotOptimize(server.call("GetFieldLong", {h, c.name})); break;
          case Column::Double: benchmark::DoNotOptimize(server.call("GetFieldDouble", {h, c.name})); break;
          case Column::Text: benchmark::DoNotOptimize(server.call("GetFieldChar", {h, c.name, true})); break;
        }
        ++fields;
      }
    }
    server.call("DeleteHandle", {h});
  }
  state.counters["fields"] = benchmark::Counter(static_cast<double>(fields), benchmark::Counter::kIsRate);
}

// The same reads through SQLite: each field found by its name, its value
// taken in the type the server's getter returns.
void sqliteReads(benchmark::State& state, bool byName) {
  const std::string& path = databasePath();
  int64_t fields = 0;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Artikel", -1, &stmt, nullptr);
    const int count = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int k = 0; k < static_cast<int>(std::size(kColumns)); ++k) {
        const Column& c = kColumns[k];
        int i = k;
        if (byName)
          for (i = 0; i < count && strcasecmp(sqlite3_column_name(stmt, i), c.name) != 0; ++i) {
          }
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
    sqlite3_close(db);
  }
  state.counters["fields"] = benchmark::Counter(static_cast<double>(fields), benchmark::Counter::kIsRate);
}

void serverFields(benchmark::State& state) { serverReads(state, true); }
void serverWalk(benchmark::State& state) { serverReads(state, false); }
void sqliteByName(benchmark::State& state) { sqliteReads(state, true); }
void sqliteByIndex(benchmark::State& state) { sqliteReads(state, false); }

BENCHMARK(serverFields)->Name("server")->Unit(benchmark::kMillisecond);
// Opening and moving alone, for the share of the field reads.
BENCHMARK(serverWalk)->Name("server_open_and_moves")->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteByName)->Name("sqlite_by_name")->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteByIndex)->Name("sqlite_by_index")->Unit(benchmark::kMillisecond);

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
  size_t repetitions(const std::string& name) const {
    auto found = times.find(name);
    return found == times.end() ? 0 : found->second.size();
  }

 private:
  std::map<std::string, std::vector<double>> times;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("KAV_REGISTRY", KAV_PROGRAM_DIR "/kav-servers.reg", 0);
  benchmark::Initialize(&argc, argv);
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b) {
    const double x = reporter.median(a), y = reporter.median(b);
    if (x > 0 && y > 0)
      std::printf("ratio %s / %s (processor time, median of %zu and %zu runs): %.2f\n", a, b, reporter.repetitions(a),
                  reporter.repetitions(b), x / y);
  };
  ratio("server", "sqlite_by_name");
  ratio("server", "sqlite_by_index");
  ratio("server_open_and_moves", "sqlite_by_index");
  benchmark::Shutdown();
  std::filesystem::remove(databasePath());
  return 0;
}
