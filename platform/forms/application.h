#pragma once
// Process-wide services of the forms layer: the font every control draws
// with, letting pending window events run, the hourglass, and the screen's
// size.

namespace kav::forms {

class Form;

// Makes the dialog font the application font, which every control and the
// dialog base units use: Liberation Sans (the metric twin of Arial) at 9 pt.
// Call once the application object exists and before any window is built.
void useDialogFont();

// Runs the window events that are pending, then returns.
void doEvents();
// The same inside a procedure of `window`: false when one of the events
// closed the window (unloaded it, whether or not it was loaded again). The
// procedure then returns at once and touches nothing the window held: its
// controls are gone, and so may be what its unloading ended.
bool doEventsWithin(const Form& window);

// Shows the hourglass over every window until restored; nests.
void setHourglass(bool on);

class HourglassScope {
 public:
  HourglassScope() { setHourglass(true); }
  ~HourglassScope() { setHourglass(false); }
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;
};

// While it lives, Qt's shared thread pool runs on one helper thread. Qt
// splits large fills and image conversions over that pool; at start-up the
// first paint would otherwise start a thread for each piece and wait for
// all of them, which costs more than the pieces themselves.
class OneHelperThread {
 public:
  OneHelperThread();
  ~OneHelperThread();
  OneHelperThread(const OneHelperThread&) = delete;
  OneHelperThread& operator=(const OneHelperThread&) = delete;

 private:
  int before_;
};

// The primary screen's size in twips.
int screenWidth();
int screenHeight();

}  // namespace kav::forms
