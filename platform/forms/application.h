#pragma once
// Process-wide services of the forms layer: the font every control draws
// with, letting pending window events run, the hourglass, and the screen's
// size.

namespace kav::forms {

// Makes the dialog font the application font, which every control and the
// dialog base units use: Liberation Sans (the metric twin of Arial) at 9 pt.
// Call once the application object exists and before any window is built.
void useDialogFont();

// Runs the window events that are pending, then returns.
void doEvents();

// Shows the hourglass over every window until restored; nests.
void setHourglass(bool on);

class HourglassScope {
 public:
  HourglassScope() { setHourglass(true); }
  ~HourglassScope() { setHourglass(false); }
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;
};

// The primary screen's size in twips.
int screenWidth();
int screenHeight();

}  // namespace kav::forms
