#pragma once
// A guard for a step that must not wait for good (an open of a pipe that no
// program writes to): should the step not end within its time, the test's
// process ends with a failure naming it, rather than hold the run.
//
//   { Watchdog watchdog("Projekt laden of a pipe", 20); open(...); }

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kav::testing {

class Watchdog {
 public:
  Watchdog(const std::string& step, unsigned seconds) {
    std::snprintf(waiting_, sizeof waiting_, "\nwaits for good: %s\n", step.c_str());
    ::signal(SIGALRM, [](int) {
      const ssize_t ignored = ::write(STDERR_FILENO, waiting_, std::strlen(waiting_));
      (void)ignored;
      ::_exit(EXIT_FAILURE);
    });
    ::alarm(seconds);
  }
  ~Watchdog() { ::alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  static inline char waiting_[512] = {};
};

}  // namespace kav::testing
