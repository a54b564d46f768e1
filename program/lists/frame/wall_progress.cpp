/*
 * Turns walls written into the progress bar's value; with 4 walls the step is round(100 / 5 - 1) =
 * 19, so 3 walls give 57.
 */
#include "program/lists/frame/wall_progress.h"

#include <algorithm>
#include <cmath>

namespace kav::walllists {

int32_t wallProgress(int32_t walls, int32_t done) {
  const double a = static_cast<double>(walls) + 1;
  const auto step = static_cast<int32_t>(std::nearbyint(100.0 / a - 1));
  if (step >= 1) return std::min<int32_t>(100, step * done);
  return std::clamp(static_cast<int32_t>(100.0 * done / a), 1, 99);
}

}  // namespace kav::walllists
