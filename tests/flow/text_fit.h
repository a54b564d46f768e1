#pragma once
// What the user sees of a window's texts: every caption of a label, button,
// check box, option button, frame, panel, tab card, grid header, grid cell
// (with the data it holds) and combo-box entry measured
// with its control's font against the rectangle its control draws it in,
// and against what of that rectangle the window shows (a control cut by its
// container's edge shows only part of its text; a window that scrolls its
// canvas shows all of the canvas in turn).

#include <string>
#include <vector>

class QWidget;

namespace kav::flow {

// One line per text that does not fit, naming the control, the text and
// the room it needs and has (tree nodes included).
std::vector<std::string> textsThatDoNotFit(QWidget* window);

// One line per pair of visible controls of one container that lie over each
// other (frames and panels count only with the controls beside them), and
// per control of a frame that lies on the frame's caption or on (or right
// against) its border line.
std::vector<std::string> controlsOverEachOther(QWidget* window);

}  // namespace kav::flow
