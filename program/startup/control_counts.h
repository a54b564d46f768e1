#pragma once
// The sizes of the control pools: per control type of table Dialog the
// largest number of elements in one dialog, and the frame elements of table
// FrameworkButton by kind. Results go to app().counts.

namespace kav::program {

void CountDialogControls();
void CountFrameworkButtons();

}  // namespace kav::program
