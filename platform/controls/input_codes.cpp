/*
 * Translates Qt key codes, modifiers and mouse buttons into the program's numbering, and virtual
 * keys back to Qt keys.
 */
#include "platform/controls/input_codes.h"

#include <Qt>

namespace kav::controls {
namespace {

struct KeyPair {
  int qt;
  int vk;
};

// Keys whose codes differ between Qt and virtual keys; Return and Enter both give 13, so the
// reverse lookup, taking the first match, turns 13 into Key_Return.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},     {Qt::Key_Left, 37},    {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
};

}  // namespace

int virtualKeyFromQt(int qtKey) {
  for (const auto& k : kKeys)
    if (k.qt == qtKey) return k.vk;
  // Qt's codes for digits and capital letters equal their ASCII codes, which the virtual keys use
  // too.
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) return qtKey;
  // F1 to F24 are consecutive in both: F5 is 4 past F1, so 116.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  return 0;
}

int qtKeyFromVirtualKey(int virtualKey) {
  for (const auto& k : kKeys)
    if (k.vk == virtualKey) return k.qt;
  if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) return virtualKey;
  if (virtualKey >= 112 && virtualKey < 112 + 24) return Qt::Key_F1 + (virtualKey - 112);
  return 0;
}

// Each modifier sets its own bit, so Ctrl+Shift gives 3.
int shiftStateFromQt(int qtModifiers) {
  int state = 0;
  if (qtModifiers & Qt::ShiftModifier) state |= 1;
  if (qtModifiers & Qt::ControlModifier) state |= 2;
  if (qtModifiers & Qt::AltModifier) state |= 4;
  return state;
}

int mouseButtonFromQt(int qtButton) {
  switch (qtButton) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
  }
}

}  // namespace kav::controls
