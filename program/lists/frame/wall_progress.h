#pragma once
// The main window's progress bar while a list is built wall by wall: from 1
// to 100, moved on after each wall.

#include <cstdint>

namespace kav::walllists {

// The bar's value once `done` of the project's `walls` walls are written:
// the step 100 / (walls + 1) - 1, rounded (halves to even), times `done`, at
// most 100. Where that step rounds below 1 (more than 66 walls) the value is
// the share of the walls written instead, from 1 to 99: the bar moves on to
// the last wall, where a step of 1 would fill it after a hundred walls and a
// step below 0 would leave it at its start.
int32_t wallProgress(int32_t walls, int32_t done);

}  // namespace kav::walllists
