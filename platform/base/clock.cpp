/*
 * Provides the process-wide clock, which reads the system's local time unless a test has installed
 * another one through setCurrent.
 */
#include "platform/base/clock.h"

#include <ctime>

namespace kav {
namespace {

class SystemClock : public Clock {
 public:
  CivilDate now() const override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return CivilDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
};

// Holds the installed clock by pointer without owning it, so the caller must keep that clock alive
// until setCurrent(nullptr).
const Clock*& slot() {
  static const Clock* clock = nullptr;
  return clock;
}

}  // namespace

const Clock& Clock::current() {
  static SystemClock system;
  return slot() ? *slot() : system;
}

void Clock::setCurrent(const Clock* clock) { slot() = clock; }

}  // namespace kav
