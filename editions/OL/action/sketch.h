#pragma once
// The wall sketch: front view of the frame with its uprights, rails and
// installation elements, drawn on a canvas of the program or into a bitmap
// file for the wall lists.

#include <string>

#include "kav_action.h"
#include "project.h"

namespace ol {

void drawSketch(const kav_host* host, kav_canvas* canvas, const Wall& wall);

// The sketch as a 24-bit bitmap file of 240 x 200 pixels.
std::string sketchBitmap(const Wall& wall);
// Writes it as "<folder>/<wall number>.bmp"; false on failure.
bool writeSketchBitmap(const std::string& folder, const Wall& wall, std::string* cause = nullptr);

}  // namespace ol
