#pragma once
// The progress bar: minimum, maximum and value; a value outside the range
// is refused (false) and the bar keeps its state. Placed in pixels.

#include <QProgressBar>

namespace kav::controls {

class ProgressBar : public QProgressBar {
 public:
  explicit ProgressBar(QWidget* parent = nullptr);

  bool setMin(int min);  // false when it is above the value or the maximum
  bool setMax(int max);  // false when it is below the value or the minimum
  bool setBarValue(int value);
  int min() const { return minimum(); }
  int max() const { return maximum(); }
};

}  // namespace kav::controls
