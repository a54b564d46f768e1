// Start-up time: from the spawn of the process until it has shown the main
// window of the demo edition (offscreen) and left, against Qt programs that
// do the same with an empty window, a window with one line of text and a
// window of the main window's widget classes and counts, measured in the
// same run, the programs by turns: the time on the clock and the processor
// time of the process (steadier on a busy machine). A program counts only
// when it says that its window was shown.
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
    "    PROGRAM (../bin/kavPlanora beside this benchmark) started, its main window\n"
    "    shown and the program left, against Qt programs that do the same with an\n"
    "    empty window, a window with a line of text and a window of the main\n"
    "    window's widgets (its classes and counts), 9 times each by turns: the\n"
    "    medians; several programs (two builds, say) take their turns in the same\n"
    "    run. A program must say \"window shown\" on its output when it has shown\n"
    "    its window (kavPlanora does so when KAV_QUIT_AFTER_START is set)\n";

struct Times {
  double clock = -1, processor = -1;  // ms
};

// What a run came to: its times, or why it does not count.
struct Run {
  Times times;
  const char* failure = nullptr;
};

Run runOnce(const std::string& program, const char* option) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("KAV_QUIT_AFTER_START", "1", 1);
  int out[2];
  if (pipe(out) != 0) return {{}, "has no pipe for its output"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option), nullptr};
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;)
    if (n > 0) output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  if (spawned != 0) return {{}, "could not be started"};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run run;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {{}, "did not end cleanly"};
  if (("\n" + output).find("\nwindow shown\n") == std::string::npos)
    return {{}, "did not say that it showed its window"};
  Times& t = run.times;
  t.clock = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  auto ms = [](const timeval& v) { return v.tv_sec * 1e3 + v.tv_usec / 1e3; };
  t.processor = ms(usage.ru_utime) + ms(usage.ru_stime);
  return run;
}

Times checkedRun(const std::string& program, const char* option) {
  const Run run = runOnce(program, option);
  if (run.failure) {
    std::fprintf(stderr, "%s%s%s %s: nothing to measure\n", program.c_str(), option ? " " : "", option ? option : "",
                 run.failure);
    std::exit(1);
  }
  return run.times;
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
  // The programs measured first go first (a program that shows no window
  // is refused before the references take their time).
  std::vector<Contestant> contestants;
  for (const std::string& p : programs) contestants.push_back({p, nullptr, {}});
  const size_t references = contestants.size();
  contestants.push_back({reference, nullptr, {}});
  contestants.push_back({reference, "--text", {}});
  contestants.push_back({reference, "--main-window-widgets", {}});
  runByTurns(contestants, 1);  // warm the file cache
  for (Contestant& c : contestants) c.runs.clear();
  runByTurns(contestants, 9);
  const Times empty = medianOf(contestants[references].runs), text = medianOf(contestants[references + 1].runs),
              fair = medianOf(contestants[references + 2].runs);
  std::printf("spawn to exit, the window shown (medians of 9):\n");
  std::printf("  empty Qt window:                %.1f ms, processor %.1f ms\n", empty.clock, empty.processor);
  std::printf("  Qt window with one line of text: %.1f ms, processor %.1f ms\n", text.clock, text.processor);
  std::printf("  Qt window of the main window's widgets: %.1f ms, processor %.1f ms\n", fair.clock, fair.processor);
  for (size_t i = 0; i < references; ++i) {
    const Times kav = medianOf(contestants[i].runs);
    std::printf("%s\n", contestants[i].program.c_str());
    std::printf("  spawn to exit, the main window shown: %.1f ms, processor %.1f ms (medians of 9)\n", kav.clock,
                kav.processor);
    std::printf("  ratio to the window of the main window's widgets: %.2f, of processor time %.2f\n",
                kav.clock / fair.clock, kav.processor / fair.processor);
    std::printf("  ratio to the empty window: %.2f, of processor time %.2f\n", kav.clock / empty.clock,
                kav.processor / empty.processor);
    std::printf("  ratio to the window with text: %.2f, of processor time %.2f\n", kav.clock / text.clock,
                kav.processor / text.processor);
  }
  return 0;
}
