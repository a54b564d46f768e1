// Reading every field of a 100,000-row table through the table-access
// server (by member name, through AutoRef::call) against the same reads
// through the plain SQLite API, in one run. Run from the build folder:
//   bench-bin/tableserver_bench [--benchmark_repetitions=N] [--benchmark_filter=REGEX] ...
// The ratios of the "server" time to the "sqlite_by_name" time (each field's
// column found by its name once per open, as a careful SQLite caller does)
// and to the "sqlite_by_index" time (the least that SQLite itself takes) are
// the cost of the server's interface; they are printed at the end.
// "sqlite_name_per_field" finds the column by a scan of the names for every
// field read: a caller that looks nothing up ahead, shown for comparison.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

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
#include "bench/common/arguments.h"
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

// How the SQLite reference finds a field's column.
enum class Lookup {
  Index,     // its position, known ahead
  Once,      // its name, looked up once per open
  PerField,  // its name, looked up by a scan of the names for every read
};

// The same reads through SQLite, each value taken in the type the server's
// getter returns.
void sqliteReads(benchmark::State& state, Lookup lookup) {
  const std::string& path = databasePath();
  int64_t fields = 0;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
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
    sqlite3_close(db);
  }
  state.counters["fields"] = benchmark::Counter(static_cast<double>(fields), benchmark::Counter::kIsRate);
}

void serverFields(benchmark::State& state) { serverReads(state, true); }
void serverWalk(benchmark::State& state) { serverReads(state, false); }
void sqliteByName(benchmark::State& state) { sqliteReads(state, Lookup::Once); }
void sqliteByIndex(benchmark::State& state) { sqliteReads(state, Lookup::Index); }
void sqliteNamePerField(benchmark::State& state) { sqliteReads(state, Lookup::PerField); }

BENCHMARK(serverFields)->Name("server")->Unit(benchmark::kMillisecond);
// Opening and moving alone, for the share of the field reads.
BENCHMARK(serverWalk)->Name("server_open_and_moves")->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteByName)->Name("sqlite_by_name")->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteByIndex)->Name("sqlite_by_index")->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteNamePerField)->Name("sqlite_name_per_field")->Unit(benchmark::kMillisecond);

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

constexpr const char* kUsage =
    "tableserver_bench [--benchmark_repetitions=N] [--benchmark_filter=REGEX] [--benchmark_min_time=SECONDS]\n"
    "                  [other --benchmark_... options of the benchmark library]\n"
    "    every field of a 100,000-row table read through the table-access server and\n"
    "    through SQLite; the ratios of the processor times (medians of the N\n"
    "    repetitions) at the end\n";

// The benchmark library's numeric options, whose values it takes without a
// check (a count of -2 stops it on an assertion, "abc" leaves the default):
// refused unless they are numbers it can use. Returns the refused argument.
const char* badNumber(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto valueOf = [&](std::string_view option) -> std::optional<std::string_view> {
      if (a.substr(0, option.size()) != option) return std::nullopt;
      return a.substr(option.size());
    };
    if (auto count = valueOf("--benchmark_repetitions=")) {
      const std::optional<long> n = kav::bench::positiveCount(*count);
      if (!n || *n > 1000) return argv[i];
    } else if (auto seconds = valueOf("--benchmark_min_time=")) {
      double s = -1;
      const auto [end, error] = std::from_chars(seconds->data(), seconds->data() + seconds->size(), s);
      if (error != std::errc() || end != seconds->data() + seconds->size() || !(s > 0 && s <= 3600)) return argv[i];
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  if (const char* bad = badNumber(argc, argv)) return kav::bench::refused(bad, kUsage);
  setenv("KAV_REGISTRY", KAV_PROGRAM_DIR "/kav-servers.reg", 0);
  benchmark::Initialize(&argc, argv);
  // What the library did not understand (a misspelt option, a value of the
  // wrong kind) is refused rather than run with the defaults.
  if (argc > 1) return kav::bench::refused(argv[1], kUsage);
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
