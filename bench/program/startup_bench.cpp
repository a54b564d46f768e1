// Start-up time: from process start until the main window of the demo
// edition is shown (offscreen), against a Qt program that shows an empty
// window, measured in the same run.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

double runOnce(const std::string& program) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("KAV_QUIT_AFTER_START", "1", 1);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(const std::string& program, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    double t = runOnce(program);
    if (t < 0) {
      std::fprintf(stderr, "%s did not start cleanly\n", program.c_str());
      std::exit(1);
    }
    times.push_back(t);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::string self = argv[0];
  std::string folder = self.substr(0, self.rfind('/') + 1);
  std::string program = argc > 1 ? argv[1] : folder + "../bin/kavPlanora";
  std::string reference = folder + "empty_window";
  median(program, 1);  // warm the file cache
  median(reference, 1);
  double kav = median(program, 9);
  double empty = median(reference, 9);
  std::printf("kavPlanora start to main window: %.1f ms (median of 9)\n", kav);
  std::printf("empty Qt window:                 %.1f ms (median of 9)\n", empty);
  std::printf("ratio: %.2f\n", kav / empty);
  return 0;
}
