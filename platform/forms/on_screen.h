#pragma once
// A window opens inside the screen's available area (the screen without
// panels and docks): a window larger than that area is made as small as it
// allows (its minimum or fixed size), and a window that reaches past an
// edge is moved back in, its top left corner first. A window whose controls
// lie on a scroll canvas (scroll_canvas.h) allows the area's size: its
// smallest or fixed size is lowered to it, and the canvas scrolls. On a
// screen scaled by a fraction the area counts only the pixels that whole
// device pixels hold.

#include <QSize>

class QWidget;

namespace kav::forms {

void keepInsideAvailableArea(QWidget* window);

// The inner size a window of inner size `inner` takes on its screen: as it
// is where the available area holds it, else what the area leaves (a window
// of fixed size with a scroll canvas keeps room for the scroll bar along
// the side that is cut).
QSize sizeOnScreen(QWidget* window, QSize inner);

}  // namespace kav::forms
