#pragma once
// Stable numeric handles for windows and controls, given out as decimal text
// and resolvable back to the widget. The program stores them ("WindowHandle",
// "hWnd", "Handle") and re-parents controls through them. A handle is never
// reused within one run; it stops resolving when its widget is destroyed.

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace kav::forms {

int32_t handleNumber(QWidget* widget);   // 0 for nullptr
std::string handleText(QWidget* widget);  // "0" for nullptr
QWidget* widgetFromHandle(int32_t handle);
QWidget* widgetFromHandle(std::string_view text);  // leading decimal number

// Gives the child a new parent window, as the window system's SetParent
// does: the child keeps its position values, which are then measured in the
// new parent, and keeps its visibility. False when either handle names no
// widget or the new parent lies inside the child.
bool setParentByHandle(int32_t child, int32_t newParent);

}  // namespace kav::forms
