// Start-up time: from process start until the main window of the demo
// edition is shown (offscreen), against a Qt program that shows an empty
// window, measured in the same run, the programs by turns: the time on the
// clock and the processor time of the process (steadier on a busy machine).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/common/arguments.h"

extern char** environ;

namespace {

constexpr const char* kUsage =
    "startup_bench [PROGRAM ...]\n"
    "    PROGRAM (../bin/kavPlanora beside this benchmark) started until its main\n"
    "    window shows, against a Qt program that shows an empty window and one that\n"
    "    shows a line of text, 9 times each by turns: the medians; several programs\n"
    "    (two builds, say) take their turns in the same run\n";

struct Times {
  double clock = -1, processor = -1;  // ms
};

Times runOnce(const std::string& program, const char* option) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("KAV_QUIT_AFTER_START", "1", 1);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option), nullptr};
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Times t;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return t;
  t.clock = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  auto ms = [](const timeval& v) { return v.tv_sec * 1e3 + v.tv_usec / 1e3; };
  t.processor = ms(usage.ru_utime) + ms(usage.ru_stime);
  return t;
}

Times checkedRun(const std::string& program, const char* option) {
  Times t = runOnce(program, option);
  if (t.clock < 0) {
    std::fprintf(stderr, "%s did not start cleanly\n", program.c_str());
    std::exit(1);
  }
  return t;
}

Times medianOf(std::vector<Times> runs) {
  std::vector<double> clock, processor;
  for (const Times& t : runs) clock.push_back(t.clock), processor.push_back(t.processor);
  std::sort(clock.begin(), clock.end());
  std::sort(processor.begin(), processor.end());
  return {clock[clock.size() / 2], processor[processor.size() / 2]};
}

// The programs run by turns, run after run, so that a change in the load of
// the machine meets them alike; the median of each one's runs.
struct Contestant {
  std::string program;
  const char* option;
  std::vector<Times> runs;
};
void runByTurns(std::vector<Contestant>& contestants, int runs) {
  for (int i = 0; i < runs; ++i)
    for (Contestant& c : contestants) c.runs.push_back(checkedRun(c.program, c.option));
}

}  // namespace

int main(int argc, char** argv) {
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  std::string self = argv[0];
  std::string folder = self.substr(0, self.rfind('/') + 1);
  std::vector<std::string> programs(argv + 1, argv + argc);
  if (programs.empty()) programs.push_back(folder + "../bin/kavPlanora");
  for (const std::string& p : programs)
    if (access(p.c_str(), X_OK) != 0) return kav::bench::refused(p.c_str(), kUsage);
  std::string reference = folder + "empty_window";
  std::vector<Contestant> contestants{{reference, nullptr, {}}, {reference, "--text", {}}};
  for (const std::string& p : programs) contestants.push_back({p, nullptr, {}});
  runByTurns(contestants, 1);  // warm the file cache
  for (Contestant& c : contestants) c.runs.clear();
  runByTurns(contestants, 9);
  const Times empty = medianOf(contestants[0].runs), text = medianOf(contestants[1].runs);
  std::printf("empty Qt window:                 %.1f ms, processor %.1f ms (medians of 9)\n", empty.clock,
              empty.processor);
  std::printf("Qt window with one line of text:  %.1f ms, processor %.1f ms (medians of 9)\n", text.clock,
              text.processor);
  for (size_t i = 2; i < contestants.size(); ++i) {
    const Times kav = medianOf(contestants[i].runs);
    std::printf("%s\n", contestants[i].program.c_str());
    std::printf("  start to main window: %.1f ms, processor %.1f ms (medians of 9)\n", kav.clock, kav.processor);
    std::printf("  ratio: %.2f, of processor time %.2f\n", kav.clock / empty.clock, kav.processor / empty.processor);
    std::printf("  ratio to the window with text: %.2f, of processor time %.2f\n", kav.clock / text.clock,
                kav.processor / text.processor);
  }
  return 0;
}
