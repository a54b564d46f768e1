// Writing an xBase file through the table-access server, by member name as
// a client calls it: per record AddNew, five setters (a text, a real and a
// whole number into numeric fields, a date, a logical) and then CancelUpdate
// ("xbase_setters": the setters alone) or Update ("xbase_append": the
// setters and the append). Run from the build folder:
//   bench-bin/tableserver_write_bench [--benchmark_repetitions=N] [--benchmark_filter=REGEX] ...
// Every iteration writes kRecords records in writeRecords(), so that
// callgrind can count the instructions of the writing alone, one
// iteration's worth, and two builds of the server can be compared side by
// side (one command line):
//   valgrind --tool=callgrind --toggle-collect='*writeRecords*' bench-bin/tableserver_write_bench
//     --benchmark_filter=xbase_append --benchmark_min_time=0.000001 --benchmark_repetitions=1

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "automation/client.h"
#include "bench/common/benchmark_options.h"
#include "bench/tableserver/server_bench.h"
#include "platform/xbase/data_file.h"

namespace {

using kav::automation::Args;
using kav::automation::AutoRef;
using kav::automation::MemberName;
using kav::automation::Variant;

constexpr int kRecords = 1000;

// The file of the run, made anew for every benchmark.
const std::string& filePath() {
  static const std::string path = kav::bench::scratchFile(".dbf");
  return path;
}

void makeFile() {
  std::filesystem::remove(filePath());
  if (!kav::xbase::DataFile::create(filePath(), {{"NAME", 'C', 20, 0},
                                                 {"PREIS", 'N', 10, 2},
                                                 {"MENGE", 'N', 6, 0},
                                                 {"DATUM", 'D', 8, 0},
                                                 {"AKTIV", 'L', 1, 0}}))
    std::abort();
}

// One iteration's records; kept out of line so that callgrind can collect
// inside it alone.
[[gnu::noinline]] bool writeRecords(AutoRef& server, int h, bool append) {
  static const MemberName addNew("AddNew"), setChar("SetFieldChar"), setDouble("SetFieldDouble"),
      setInt("SetFieldInt"), update("Update"), cancelUpdate("CancelUpdate");
  Variant result;
  bool ok = true;
  auto run = [&](const MemberName& member, Args args) {
    ok = ok && !kav::automation::failed(server.invoke(member, args, &result)) && result.boolean();
  };
  const Variant handle[] = {h};
  Variant name[] = {h, "NAME", "Artikel"}, price[] = {h, "PREIS", 0.0}, count[] = {h, "MENGE", 0},
          date[] = {h, "DATUM", "20261231"}, active[] = {h, "AKTIV", "T"};
  for (int i = 0; i < kRecords; ++i) {
    price[2] = 12.25 + i;
    count[2] = i;
    run(addNew, Args(handle, 1));
    run(setChar, Args(name, 3));
    run(setDouble, Args(price, 3));
    run(setInt, Args(count, 3));
    run(setChar, Args(date, 3));
    run(setChar, Args(active, 3));
    run(append ? update : cancelUpdate, Args(handle, 1));
  }
  return ok;
}

void writes(benchmark::State& state, bool append) {
  makeFile();
  AutoRef server = kav::automation::CreateObject("KavNXDBSERVER");
  const int h = server.call("Anounce").toInt();
  if (!server.call("Open", {h, "", filePath(), "CBASE", int16_t{0}}).toBool()) state.SkipWithError("no file");
  int64_t records = 0;
  for (auto _ : state) {
    if (!writeRecords(server, h, append)) state.SkipWithError("a member answered False");
    records += kRecords;
  }
  server.call("DeleteHandle", {h});
  state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}

void setters(benchmark::State& state) { writes(state, false); }
void appends(benchmark::State& state) { writes(state, true); }

BENCHMARK(setters)->Name("xbase_setters")->Unit(benchmark::kMillisecond);
BENCHMARK(appends)->Name("xbase_append")->Unit(benchmark::kMillisecond);

constexpr const char* kUsage =
    "tableserver_write_bench [--benchmark_repetitions=N] [--benchmark_filter=REGEX] [--benchmark_min_time=SECONDS]\n"
    "                        [other --benchmark_... options of the benchmark library]\n"
    "    1,000 records set (xbase_setters) and appended (xbase_append) per iteration in an\n"
    "    xBase file through the table-access server\n";

}  // namespace

int main(int argc, char** argv) {
  kav::bench::useBuiltServers();
  const int status = kav::bench::runBenchmarks(argc, argv, kUsage);
  std::filesystem::remove(filePath());
  return status;
}
