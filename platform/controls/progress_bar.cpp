/*
 * Wraps QProgressBar with setters that refuse, rather than clamp, values that would leave the
 * value outside the range.
 */
#include "platform/controls/progress_bar.h"

namespace kav::controls {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
}

bool ProgressBar::setMin(int min) {
  // Min stays below the maximum and at most the value, so the range never empties.
  if (min >= maximum() || min > value()) return false;
  setMinimum(min);
  return true;
}

bool ProgressBar::setMax(int max) {
  if (max <= minimum() || max < value()) return false;
  setMaximum(max);
  return true;
}

bool ProgressBar::setBarValue(int value) {
  if (value < minimum() || value > maximum()) return false;
  setValue(value);
  return true;
}

}  // namespace kav::controls
