#pragma once
// The wall sketch: front view of the frame with its uprights, rails and
// installation elements, drawn on a canvas of the program or into a bitmap
// file for the wall lists.

#include <string>
#include <vector>

#include "kav_action.h"
#include "project.h"

namespace ol {

void drawSketch(const kav_host* host, kav_canvas* canvas, const Wall& wall);

// The sketch as an 8-bit run-length compressed bitmap file of 240 x 200 pixels.
std::string sketchBitmap(const Wall& wall);
// Writes each wall's sketch as "<folder>/<wall number>.bmp", drawing walls
// that look alike once and leaving a file that holds the sketch already as
// it is; with `removeOthers` the sketches of other wall numbers in the
// folder go. False when any could not be written (its older file is gone),
// with the first cause in words when `cause` is given.
bool writeSketches(const std::string& folder, const std::vector<Wall>& walls, bool removeOthers,
                   std::string* cause = nullptr);

}  // namespace ol
