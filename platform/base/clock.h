#pragma once
// The current date and time, injectable so tests can pin it.

#include "platform/base/exports.h"
#include "platform/base/regional.h"

KAV_EXPORTS_BEGIN
namespace kav {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CivilDate now() const = 0;

  // The process-wide clock: the system's local time unless a test set another.
  static const Clock& current();
  static void setCurrent(const Clock* clock);  // nullptr restores the system clock
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(CivilDate at) : at_(at) {}
  CivilDate now() const override { return at_; }
  void set(CivilDate at) { at_ = at; }

 private:
  CivilDate at_;
};

}  // namespace kav
KAV_EXPORTS_END
