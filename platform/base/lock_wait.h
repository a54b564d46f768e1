#pragma once
// How long a write waits for the lock another user or program holds on a
// database before it is refused as locked: one wait on every back end.

namespace kav {

inline constexpr int kLockWaitMilliseconds = 5000;

}  // namespace kav
